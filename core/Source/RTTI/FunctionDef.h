#pragma once

#include "core/Source/RTTI/FunctionType.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CClassTypeInfo;
class CFunctionType;
class CRttiClass;
class CTrigger;
class CTypeInfo;
class IFunctionBase;

/// Bits of a type descriptor's qualifier word: how a return value or an argument is passed.
namespace TypeQualifier
{
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Const = 0x02;
inline constexpr uint32_t Reference = 0x04;
inline constexpr uint32_t Pointer = 0x10;
} // namespace TypeQualifier

/// Option bits of a function definition.
namespace FunctionFlag
{
inline constexpr uint32_t None = 0;
/// The function may be called through CFunctionDef::Call and CallWithTextArgs (the console and
/// static script functions); without it every such call is refused.
inline constexpr uint32_t Callable = 0x2;
} // namespace FunctionFlag

/// The definition of one script-callable function of a class: its name and texts, its resolved
/// return and argument types, its scope class, its interned signature and the link to the
/// previously registered definition of the same name (its next overload). The typed definitions
/// (CFunctionDefImpl) bind the function pointer and perform the calls.
///
/// Calls use one convention: an array of untyped pointers. Element 0 points at the call's
/// SEventCallInfo (read only by functions whose first parameter is a const SEventCallInfo&),
/// elements 1 to n at the n counted arguments; the element count includes element 0. Results
/// are returned, never written through the array.
class CFunctionDef
{
public:
    /// Copies the name and takes the next unique id (the first definition gets 1).
    CFunctionDef(const char* name, uint32_t flags);
    CFunctionDef(const CFunctionDef&) = delete;
    CFunctionDef& operator=(const CFunctionDef&) = delete;
    virtual ~CFunctionDef() = default;

    /// Makes a caller of this function on the object of that identifier and offers it to the
    /// delegate, which keeps it only when the signatures fit; the plain definition answers false.
    virtual bool BindCaller(IFunctionBase& delegate, const LOOM_GUID& target);
    /// Calls the function with count argument pointers (extra ones ignored) on object; the result,
    /// when the function has one and r_result is not null, is copied into *r_result (a value of
    /// the result type without reference and const). False without FunctionFlag::Callable, with
    /// too few arguments, or for an object not of the scope class.
    virtual bool Call(void* const* arguments, unsigned count, CRttiClass* object, void* r_result);
    /// As Call, with every argument read from its text (a const char* argument is the text
    /// itself); the result, when there is one and r_resultText is not null, as text. Also false
    /// when a text cannot be converted to its argument's type.
    virtual bool CallWithTextArgs(const char* const* texts, unsigned count, CRttiClass* object,
                                  std::string* r_resultText);
    /// Resolves the signature once; the plain definition cannot and answers false.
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
    /// The class the function is a member of; empty for a static function.
    std::shared_ptr<CClassTypeInfo> GetScopeClass() const { return m_scopeClass.lock(); }
    /// The class that added the definition.
    std::shared_ptr<CClassTypeInfo> GetOwner() const { return m_owner.lock(); }
    void SetOwner(const std::shared_ptr<CClassTypeInfo>& owner) { m_owner = owner; }

    /// The console's second, short name of the command.
    const std::string& GetShortName() const { return m_shortName; }
    void SetShortName(const char* text) { m_shortName = text != nullptr ? text : ""; }
    /// The one-line description the console prints after the command.
    const std::string& GetHelpText() const { return m_helpText; }
    void SetHelpText(const char* text) { m_helpText = text != nullptr ? text : ""; }

    /// The arguments a caller supplies (a leading const SEventCallInfo& is not one).
    int32_t GetArgumentCount() const { return m_argumentCount; }
    /// Null when index is negative or not below the argument count.
    const STypeDescriptor* GetArgument(int index) const;
    const STypeDescriptor& GetReturnDescriptor() const { return m_returnDescriptor; }
    bool IsStatic() const { return m_static; }
    bool IsConst() const { return m_const; }
    bool IsInitialised() const { return m_initialised; }

    /// "%d.%s": the qualifier and the type's name; empty when the descriptor does not resolve.
    static std::string FormatArgumentName(const STypeDescriptor& descriptor);

protected:
    /// What the typed definitions resolved, for the shared second half of InitDef.
    struct SResolvedSignature
    {
        STypeDescriptor returnType;
        const STypeDescriptor* arguments = nullptr;
        int32_t argumentCount = 0;
        bool isStatic = false;
        bool isConst = false;
        /// The record of the member function's class; ignored for static functions.
        std::shared_ptr<CTypeInfo> scope;
    };

    /// Checks the descriptors and the scope (logging what does not resolve), interns the
    /// signature, builds the declaration and marks the definition initialised.
    bool InitDef(const SResolvedSignature& signature);
    void SetFunctionType(const std::shared_ptr<CFunctionType>& type) { m_functionType = type; }
    void SetDeclaration(std::string declaration) { m_declaration = std::move(declaration); }

private:
    uint32_t m_flags = 0;
    const STypeDescriptor* m_arguments = nullptr;
    STypeDescriptor m_returnDescriptor;
    std::weak_ptr<CClassTypeInfo> m_scopeClass;
    std::shared_ptr<CFunctionType> m_functionType;
    std::weak_ptr<CFunctionDef> m_nextOverload;
    std::weak_ptr<CClassTypeInfo> m_owner;
    std::string m_declaration;
    std::string m_name;
    std::string m_shortName;
    std::string m_helpText;
    int32_t m_argumentCount = 0;
    bool m_static = false;
    bool m_const = false;
    bool m_initialised = false;
    std::weak_ptr<CFunctionDef> m_self;
    int32_t m_uniqueId = 0;
};

/// The definitions of one result type: they add the typed call over the pointer array.
template <class R> class CFunctionDefImplBase : public CFunctionDef
{
public:
    using CFunctionDef::CFunctionDef;

    /// Calls the function on object (ignored by static functions) with the arguments the array
    /// points at; count is the number of elements, element 0 included. The caller has checked the
    /// object's class and that the array holds every argument of the signature.
    virtual R Invoke(uint64_t count, void* const* arguments, CRttiClass* object) = 0;
};

/// The interface of a trigger definition: the name and signature of one event of a class, and
/// the maker of the per-object trigger instances.
class ITriggerDef
{
public:
    ITriggerDef() = default;
    ITriggerDef(const ITriggerDef&) = delete;
    ITriggerDef& operator=(const ITriggerDef&) = delete;
    virtual ~ITriggerDef() = default;

    virtual const std::string& GetName() const = 0;
    /// The event's interned signature; empty before InitType.
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const = 0;
    /// The class that declares the trigger.
    virtual std::shared_ptr<CClassTypeInfo> GetOwner() const = 0;
    /// A new instance of this trigger, without connections.
    virtual std::shared_ptr<CTrigger> CreateTrigger() = 0;
    virtual bool InitType() = 0;
};

/// The definition of one trigger of a class. The plain definition has no signature: it cannot be
/// initialised and makes no instances; cTriggerDefImpl<Sig> can.
class CTriggerDef : public ITriggerDef
{
public:
    /// Copies the name and takes the next unique id (the first definition gets 1).
    explicit CTriggerDef(const char* name);

    const std::string& GetName() const override { return m_name; }
    std::shared_ptr<CFunctionType> GetFunctionType() const override { return m_functionType; }
    std::shared_ptr<CClassTypeInfo> GetOwner() const override { return m_owner.lock(); }
    std::shared_ptr<CTrigger> CreateTrigger() override;
    /// Resolves the signature; the plain definition cannot and answers false.
    bool InitType() override;

    int32_t GetUniqueId() const { return m_uniqueId; }
    CClassTypeInfo* GetOwnerPointer() const { return m_ownerPointer; }
    void SetOwner(const std::shared_ptr<CClassTypeInfo>& owner);
    std::shared_ptr<CTriggerDef> GetSelf() const { return m_self.lock(); }
    void SetSelf(const std::shared_ptr<CTriggerDef>& self) { m_self = self; }

protected:
    void SetFunctionType(const std::shared_ptr<CFunctionType>& type) { m_functionType = type; }

private:
    std::weak_ptr<CTriggerDef> m_self;
    std::shared_ptr<CFunctionType> m_functionType;
    std::weak_ptr<CClassTypeInfo> m_owner;
    CClassTypeInfo* m_ownerPointer = nullptr;
    std::string m_name;
    int32_t m_uniqueId = 0;
};

} // namespace Talon
