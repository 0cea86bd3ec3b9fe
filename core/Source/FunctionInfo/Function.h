#pragma once

#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "core/Source/FunctionInfo/Caller.h"
#include "core/Source/FunctionInfo/EventCallInfo.h"
#include "core/Source/FunctionInfo/FunctionBase.h"

#include <memory>

namespace Talon
{

class IHierarchyObject;

template <class Sig> class Function;

/// The delegate of one signature. It always holds a caller, an empty one when it is bound to
/// nothing, so calling an empty delegate is harmless. Copies share the caller (one use each);
/// nothing is allocated on copy.
template <class R, class... Arguments> class Function<R(Arguments...)> final : public FunctionBase
{
public:
    using Signature = R(Arguments...);

    Function() : FunctionBase(new NullCaller<Signature>()) {}
    Function(const Function& other) = default;
    Function& operator=(const Function& other) = default;
    ~Function() override = default;

    std::shared_ptr<CFunctionType> GetFunctionType() const override { return SignatureOf<Signature>(); }

    void Call(int count, void* const* arguments) override { CallHeld(count, arguments); }

    /// Calls the bound function with the sender (what a function taking the call information
    /// receives) and the arguments; no validity test: a caller whose target cannot be found calls
    /// nothing and answers NoResult<R>().
    R operator()(const std::shared_ptr<IHierarchyObject>& sender, Arguments... arguments) const
    {
        SEventCallInfo callInfo{sender};
        void* invocation[] = {&callInfo,
                              const_cast<void*>(static_cast<const void*>(std::addressof(arguments)))...};
        return CallHeld(static_cast<int>(sizeof...(Arguments) + 1), invocation);
    }

protected:
    CallerBase* MakeEmptyCaller() const override { return new NullCaller<Signature>(); }

private:
    R CallHeld(int count, void* const* arguments) const
    {
        // SetCaller admits only callers of the same result type; the test keeps a stray one harmless.
        auto* caller = dynamic_cast<CallerTmp<R>*>(HeldCaller());
        if (caller == nullptr)
            return NoResult<R>();
        return caller->Call(count, arguments);
    }
};

} // namespace Talon
