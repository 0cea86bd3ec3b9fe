#pragma once

#include "core/Source/RTTI/FunctionType.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CallerBase;
class CFunctionDef;
class IHierarchy;
class IStreamReader;
class IStreamWriter;
class IXMLNode;

/// A stored function (a delegate): refers to a function of some object by the object's identifier
/// and the function's definition, through a shared caller. Every trigger connection is one.
class IFunctionBase
{
public:
    virtual ~IFunctionBase() = default;

    /// The caller has a definition and its target can be found now.
    virtual bool IsValid() const = 0;
    /// The definition's name; empty when the caller has no definition.
    virtual std::string GetFunctionName() const = 0;
    /// The caller's target; the null identifier when the caller has no definition.
    virtual const LOOM_GUID& GetTargetGuid() const = 0;
    /// Back to the empty delegate.
    virtual void Reset() = 0;
    /// The delegate's own signature.
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const = 0;
    /// With wantAny false, the caller only when it has a definition; with true, as held.
    virtual CallerBase* GetCaller(bool wantAny) const = 0;
    /// Hands the argument array (count elements, element 0 included) to the caller, without a
    /// validity test of its own; a result is dropped.
    virtual void Call(int count, void* const* arguments) = 0;
    /// Takes one use of caller (a new empty caller for null) and drops its old one; refuses
    /// (false, nothing changes) a caller whose signature the delegate's cannot call.
    virtual bool SetCaller(CallerBase* caller) = 0;

protected:
    IFunctionBase() = default;
    IFunctionBase(const IFunctionBase&) = default;
    IFunctionBase& operator=(const IFunctionBase&) = default;
};

/// What every delegate shares whatever its signature: the caller it holds one use of, the queries
/// on it, and the stored forms (a binary chunk and an XML node) with their text helpers.
class FunctionBase : public IFunctionBase
{
public:
    /// The parts of a function identifier text ("FunID").
    struct SFunctionId
    {
        std::shared_ptr<CFunctionType> type;
        /// Empty for a static function.
        std::string className;
        std::string functionName;
    };

    /// Chunk id and version of the binary form.
    static constexpr uint8_t kChunkId = 5;
    static constexpr uint8_t kChunkVersion = 2;
    /// The first form: an empty byte, then a function identifier text and the target. Read only.
    static constexpr uint8_t kFunctionIdVersion = 1;

    bool IsValid() const override;
    std::string GetFunctionName() const override;
    const LOOM_GUID& GetTargetGuid() const override;
    void Reset() override;
    CallerBase* GetCaller(bool wantAny) const override;
    bool SetCaller(CallerBase* caller) override;

    /// The definition of the caller; empty when it has none.
    std::shared_ptr<CFunctionDef> GetFunctionDef() const;

    /// One chunk: id, version, 32-bit size (the whole chunk), the empty byte, then the
    /// declaration, the scope class's name and the 20-byte target. Returns the bytes written.
    uint32_t SaveToStream(IStreamWriter& writer) const;
    /// Resets, then reads one chunk and binds what it names; a chunk of another id or version is
    /// skipped by its size, a damaged one is refused. The fifth word of the target comes from the
    /// loading hierarchy (0 without one). Returns the bytes consumed.
    uint32_t LoadFromStream(IStreamReader& reader, IHierarchy* hierarchy);
    /// As LoadFromStream, for a chunk nested in a container with limit bytes left: a chunk whose
    /// size exceeds them is refused as damaged.
    uint32_t LoadFromStream(IStreamReader& reader, IHierarchy* hierarchy, uint32_t limit);
    /// A "FUNCTION" node: "empty", and for a bound delegate "FunID" and "GUID".
    void SaveToXml(IXMLNode& node) const;
    /// Resets, then binds what the "FUNCTION" node names; true for an empty delegate or a binding.
    bool LoadFromXml(IXMLNode& node, IHierarchy* hierarchy);

    /// "const " for a const type, the type's name, "*" for a pointer and "&" for a reference.
    static std::string FormatTypeName(const STypeDescriptor& descriptor);
    /// "ret Class::name(arg,arg,)", "const" after it for a const member; no class part for a
    /// static function.
    static std::string FormatFunctionId(const CFunctionDef& definition);
    /// Reads one type text from position on; on success r_position stands after it (and one blank).
    static bool ParseTypeName(const std::string& text, size_t& r_position, STypeDescriptor& r_type);
    static bool ParseFunctionId(const std::string& text, SFunctionId& r_id);

protected:
    /// Takes one use of the empty caller the delegate starts with.
    explicit FunctionBase(CallerBase* emptyCaller);
    /// Shares the other's caller.
    FunctionBase(const FunctionBase& other);
    FunctionBase& operator=(const FunctionBase& other);
    ~FunctionBase() override;

    /// A new caller that names nothing, of the delegate's own result type.
    virtual CallerBase* MakeEmptyCaller() const = 0;
    CallerBase* HeldCaller() const { return m_caller; }

private:
    /// One use of caller is taken before the old one is dropped, so holding the same caller again
    /// never deletes it.
    void Hold(CallerBase* caller);
    bool BindFromDeclaration(const std::string& declaration, const std::string& className,
                             const LOOM_GUID& target);
    bool BindFromFunctionId(const std::string& functionId, const LOOM_GUID& target);

    CallerBase* m_caller = nullptr;
};

} // namespace Talon
