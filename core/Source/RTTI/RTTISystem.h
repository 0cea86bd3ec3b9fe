#pragma once

#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/FunctionType.h"

#include <map>
#include <memory>
#include <sparsehash/dense_hash_set>
#include <string>
#include <vector>

namespace Talon
{

/// The process-wide directory of reflected classes: registers class records base first, numbers
/// the inheritance tree, finds classes by name (old names included), interns function signatures
/// and reports instance statistics. One static instance exists from static initialisation to
/// exit; every global operation does nothing (false or empty) once it is gone.
class CRTTISystem
{
public:
    CRTTISystem();
    CRTTISystem(const CRTTISystem&) = delete;
    CRTTISystem& operator=(const CRTTISystem&) = delete;
    virtual ~CRTTISystem();

    /// The registry, or null before its construction and after its destruction.
    static CRTTISystem* GetInstance();

    virtual bool IsValid() const = 0;

    /// Registers every listed, unregistered record, numbers the tree once, then builds the member
    /// lists leaf classes first. Logs "%d types registered in RTTI system".
    static bool _RegisterStaticTypes();
    /// Registers one record, its unregistered bases first. With renumber, the indices of the
    /// registered records shift to make room and the member lists are built at once.
    static bool _RegisterType(const std::shared_ptr<CTypeInfo>& record, bool renumber);
    static bool UnregisterType(const std::shared_ptr<CTypeInfo>& record);
    static void UnregisterAll();

    /// The class of that name; else the class an old name was renamed to; else the alias's class.
    static std::shared_ptr<CClassTypeInfo> FindClass(const std::string& name);
    /// The class registered under exactly that name (no renames, no aliases).
    static std::shared_ptr<CClassTypeInfo> FindClassExact(const std::string& name);
    /// Any registered record of that name, class or not.
    static std::shared_ptr<CTypeInfo> FindType(const std::string& name);
    /// Adds the pair when the old name has no alias yet.
    static bool AddAlias(const std::string& oldName, const std::string& newName);

    /// The one shared record of a signature; empty when a type is gone or count exceeds 10.
    static std::shared_ptr<CFunctionType> ResolveType(const STypeDescriptor& returnType,
                                                      const STypeDescriptor* arguments, int count);

    static unsigned GetTypeCount();
    static std::shared_ptr<CTypeInfo> GetType(unsigned index);

    static void LogCreatedInfo();
    static void LogInstancesInfo();

private:
    struct FunctionTypeHash
    {
        size_t operator()(const std::shared_ptr<CFunctionType>& type) const;
    };
    struct FunctionTypeEqual
    {
        bool operator()(const std::shared_ptr<CFunctionType>& first,
                        const std::shared_ptr<CFunctionType>& second) const;
    };

    bool RegisterType(const std::shared_ptr<CTypeInfo>& record, bool renumber);
    void LinkUnderBase(CTypeInfo& record, CTypeInfo& base, bool renumber);
    bool Unregister(CTypeInfo& record);
    void UnlinkFromBase(CTypeInfo& record);
    void ReleaseAll();
    void NumberTree();
    static void NumberSubtree(CTypeInfo& record, int32_t& r_counter);
    std::shared_ptr<CTypeInfo> FindRegisteredType(const std::string& name) const;
    std::shared_ptr<CClassTypeInfo> FindRegisteredClass(const std::string& name) const;
    /// The shared record equal to the signature, made from it when there is none yet.
    std::shared_ptr<CFunctionType> Intern(CFunctionTypeImpl& signature);
    /// The current name of a class renamed since older data was written; null for any other name.
    static const char* FindRenamedClass(const std::string& oldName);

    NameMap<CTypeInfo> m_classesByName;
    std::vector<std::shared_ptr<CTypeInfo>> m_registeredTypes;
    google::dense_hash_set<std::shared_ptr<CFunctionType>, FunctionTypeHash, FunctionTypeEqual>
        m_functionTypes;
    std::map<std::string, std::string> m_aliases;
};

/// The registry's one implementation.
class cRTTISystemImpl final : public CRTTISystem
{
public:
    bool IsValid() const override { return true; }
};

} // namespace Talon
