#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CClassTypeInfo;
class CFunctionType;

/// The definition of one script-callable function of a class: its name, its interned signature
/// and the link to the previously registered definition of the same name (its next overload).
/// The typed definitions that bind and call a function derive from it.
class CFunctionDef
{
public:
    /// Copies the name and takes the next unique id (the first definition gets 1).
    CFunctionDef(const char* name, uint32_t flags);
    CFunctionDef(const CFunctionDef&) = delete;
    CFunctionDef& operator=(const CFunctionDef&) = delete;
    virtual ~CFunctionDef() = default;

    /// Resolves the signature; the plain definition cannot and answers false.
    virtual bool InitDef();

    const std::string& GetName() const { return m_name; }
    uint32_t GetFlags() const { return m_flags; }
    int32_t GetUniqueId() const { return m_uniqueId; }
    std::shared_ptr<CFunctionType> GetFunctionType() const { return m_functionType; }
    /// The text "ret name(args)" the class's by-signature map is keyed by.
    const std::string& GetDeclaration() const { return m_declaration; }
    std::shared_ptr<CFunctionDef> GetSelf() const { return m_self.lock(); }
    void SetSelf(const std::shared_ptr<CFunctionDef>& self) { m_self = self; }
    std::shared_ptr<CFunctionDef> GetNextOverload() const { return m_nextOverload.lock(); }
    void SetNextOverload(const std::shared_ptr<CFunctionDef>& overload) { m_nextOverload = overload; }

protected:
    void SetFunctionType(const std::shared_ptr<CFunctionType>& type) { m_functionType = type; }
    void SetDeclaration(std::string declaration) { m_declaration = std::move(declaration); }

private:
    uint32_t m_flags = 0;
    std::shared_ptr<CFunctionType> m_functionType;
    std::weak_ptr<CFunctionDef> m_nextOverload;
    std::string m_declaration;
    std::string m_name;
    std::weak_ptr<CFunctionDef> m_self;
    int32_t m_uniqueId = 0;
};

/// The definition of one trigger of a class: its name and the signature of the functions that
/// can be connected to it.
class CTriggerDef
{
public:
    /// Copies the name and takes the next unique id (the first definition gets 1).
    explicit CTriggerDef(const char* name);
    CTriggerDef(const CTriggerDef&) = delete;
    CTriggerDef& operator=(const CTriggerDef&) = delete;
    virtual ~CTriggerDef() = default;

    /// Resolves the signature; the plain definition cannot and answers false.
    virtual bool InitType();

    const std::string& GetName() const { return m_name; }
    int32_t GetUniqueId() const { return m_uniqueId; }
    std::shared_ptr<CFunctionType> GetFunctionType() const { return m_functionType; }
    std::shared_ptr<CClassTypeInfo> GetOwner() const { return m_owner.lock(); }
    CClassTypeInfo* GetOwnerPointer() const { return m_ownerPointer; }
    void SetOwner(const std::shared_ptr<CClassTypeInfo>& owner);

protected:
    void SetFunctionType(const std::shared_ptr<CFunctionType>& type) { m_functionType = type; }

private:
    std::string m_name;
    std::shared_ptr<CFunctionType> m_functionType;
    std::weak_ptr<CClassTypeInfo> m_owner;
    CClassTypeInfo* m_ownerPointer = nullptr;
    int32_t m_uniqueId = 0;
};

} // namespace Talon
