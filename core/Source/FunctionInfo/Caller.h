#pragma once

#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Talon
{

/// The answer of a typed call that could call nothing: the zero value, or for a reference result
/// a reference to a zeroed value of its own (reset on every such answer).
template <class R> R NoResult()
{
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_reference_v<R>)
    {
        static std::remove_cvref_t<R> s_none{};
        s_none = std::remove_cvref_t<R>{};
        return s_none;
    }
    else
        return R{};
}

/// The identifier of nothing, which the callers without a target answer.
inline const LOOM_GUID& NullTargetGuid()
{
    static const LOOM_GUID s_null;
    return s_null;
}

/// One bound callee: a function definition and the identifier of the object to call it on.
/// Delegates share callers by an intrusive use count (not atomic: game thread only); the
/// delegate that drops the last use deletes the caller. A caller never keeps its target alive.
class CallerBase
{
public:
    CallerBase() = default;
    CallerBase(const CallerBase&) = delete;
    CallerBase& operator=(const CallerBase&) = delete;
    virtual ~CallerBase() = default;

    /// Empty when there is no definition.
    virtual std::shared_ptr<CFunctionDef> GetFunctionDef() const = 0;
    /// The definition's signature; empty when there is no definition.
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const = 0;
    virtual const LOOM_GUID& GetTargetGuid() const = 0;
    /// Ignored by callers without a target.
    virtual void SetTargetGuid(const LOOM_GUID& /*target*/) {}
    /// There is a definition and the target can be found now.
    virtual bool IsValid() const = 0;
    virtual bool HasFunction() const = 0;

    int32_t GetUseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    /// Drops one use; the last one deletes the caller.
    void ReleaseUse()
    {
        if (--m_useCount <= 0)
            delete this;
    }

private:
    int32_t m_useCount = 0;
};

/// The callers of functions returning R.
template <class R> class CallerTmp : public CallerBase
{
public:
    /// Invokes the definition with the argument array (count elements, element 0 included). A
    /// caller whose target cannot be found calls nothing and answers NoResult<R>().
    virtual R Call(int count, void* const* arguments) = 0;
};

/// The caller of a member function on the object of one identifier, which must be of class C.
/// The target is looked up afresh on every IsValid and Call, so an object unloaded and loaded
/// again under the same identifier is found again.
template <class R, class C> class cCallerMid final : public CallerTmp<R>
{
public:
    cCallerMid(CFunctionDefImplBase<R>& definition, const LOOM_GUID& target)
        : m_target(target), m_definitionOwner(definition.GetSelf()), m_definition(&definition)
    {
    }

    std::shared_ptr<CFunctionDef> GetFunctionDef() const override { return m_definitionOwner.lock(); }
    std::shared_ptr<CFunctionType> GetFunctionType() const override
    {
        const std::shared_ptr<CFunctionDef> definition = GetFunctionDef();
        return definition ? definition->GetFunctionType() : nullptr;
    }
    const LOOM_GUID& GetTargetGuid() const override { return m_target; }
    void SetTargetGuid(const LOOM_GUID& target) override { m_target = target; }
    bool IsValid() const override { return HasFunction() && ResolveTarget() != nullptr; }
    bool HasFunction() const override { return !m_definitionOwner.expired(); }

    R Call(int count, void* const* arguments) override
    {
        // The target is held for the call: a callee that releases it must not pull the object
        // from under its own running function.
        const std::shared_ptr<C> target = ResolveTarget();
        if (!target || !HasFunction())
            return NoResult<R>();
        return m_definition->Invoke(static_cast<uint64_t>(count), arguments, target.get());
    }

private:
    /// Through the engine root's object lookup, silently empty when there is none.
    std::shared_ptr<C> ResolveTarget() const
    {
        base_reference_ptr reference;
        reference.SetGuid(m_target);
        return reference.LockAs<C>();
    }

    LOOM_GUID m_target;
    std::weak_ptr<CFunctionDef> m_definitionOwner;
    CFunctionDefImplBase<R>* m_definition = nullptr;
};

/// The caller of a static function: no target.
template <class R> class cCallerMid<R, TNone> final : public CallerTmp<R>
{
public:
    explicit cCallerMid(CFunctionDefImplBase<R>& definition)
        : m_definitionOwner(definition.GetSelf()), m_definition(&definition)
    {
    }

    std::shared_ptr<CFunctionDef> GetFunctionDef() const override { return m_definitionOwner.lock(); }
    std::shared_ptr<CFunctionType> GetFunctionType() const override
    {
        const std::shared_ptr<CFunctionDef> definition = GetFunctionDef();
        return definition ? definition->GetFunctionType() : nullptr;
    }
    const LOOM_GUID& GetTargetGuid() const override { return NullTargetGuid(); }
    bool IsValid() const override { return HasFunction(); }
    bool HasFunction() const override { return !m_definitionOwner.expired(); }

    R Call(int count, void* const* arguments) override
    {
        if (!HasFunction())
            return NoResult<R>();
        return m_definition->Invoke(static_cast<uint64_t>(count), arguments, nullptr);
    }

private:
    std::weak_ptr<CFunctionDef> m_definitionOwner;
    CFunctionDefImplBase<R>* m_definition = nullptr;
};

template <class Sig> class NullCaller;

/// The callee of a delegate bound to nothing: never valid, calls nothing.
template <class R, class... Arguments> class NullCaller<R(Arguments...)> final : public CallerTmp<R>
{
public:
    std::shared_ptr<CFunctionDef> GetFunctionDef() const override { return nullptr; }
    std::shared_ptr<CFunctionType> GetFunctionType() const override { return nullptr; }
    const LOOM_GUID& GetTargetGuid() const override { return NullTargetGuid(); }
    bool IsValid() const override { return false; }
    bool HasFunction() const override { return false; }
    R Call(int /*count*/, void* const* /*arguments*/) override { return NoResult<R>(); }
};

} // namespace Talon
