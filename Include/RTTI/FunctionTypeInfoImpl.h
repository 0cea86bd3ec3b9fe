#pragma once

#include "Include/RTTI/VariantConversions.h"
#include "core/Source/FunctionInfo/Caller.h"
#include "core/Source/FunctionInfo/EventCallInfo.h"
#include "core/Source/FunctionInfo/FunctionBase.h"
#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/FunctionDef.h"
#include "core/Source/RTTI/FunctionType.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/RTTI/RttiClass.h"
#include "core/Source/ValueText.h"
#include "platform/Source/Utilities/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Talon
{

namespace FunctionDetail
{

template <class T> struct SharedTarget
{
    static constexpr bool kShared = false;
};

template <class T> struct SharedTarget<std::shared_ptr<T>>
{
    static constexpr bool kShared = true;
    using Target = T;
};

/// The record of a bare type: a reflected class's own (also for a shared pointer to one, the form
/// objects are passed in), a built-in value type's, or none (the definition then fails to resolve).
template <class U> std::shared_ptr<CTypeInfo> RecordOf()
{
    if constexpr (SharedTarget<U>::kShared)
        return RecordOf<typename SharedTarget<U>::Target>();
    else if constexpr (requires { U::GetStaticTypeInfo(); })
        return U::GetStaticTypeInfo();
    else if constexpr (requires { BuiltinTypeOf<U>::value; })
        return GetBuiltinType(BuiltinTypeOf<U>::value);
    else
        return nullptr;
}

template <class T> inline constexpr bool kIsCallInfo = std::is_same_v<std::remove_cvref_t<T>, SEventCallInfo>;

/// The arguments a caller supplies: all of them, less a leading const SEventCallInfo&, which the
/// call fills from element 0 of the argument array.
template <class... Arguments> struct CountedArguments
{
    static constexpr bool kTakesCallInfo = false;
    using Tuple = std::tuple<Arguments...>;
};

template <class... Rest> struct CountedArguments<const SEventCallInfo&, Rest...>
{
    static constexpr bool kTakesCallInfo = true;
    using Tuple = std::tuple<Rest...>;
};

template <class R, class C, bool Const, class... Arguments> struct MemberTraits
{
    using Result = R;
    using Class = C;
    using Counted = CountedArguments<Arguments...>;
    static constexpr bool kStatic = false;
    static constexpr bool kConst = Const;
    static constexpr bool kCallInfoOnlyFirst =
        (static_cast<int>(kIsCallInfo<Arguments>) + ... + 0) <= (Counted::kTakesCallInfo ? 1 : 0);
    static constexpr bool kNoMovedArguments = (!std::is_rvalue_reference_v<Arguments> && ...);
};

template <class R, class... Arguments> struct StaticTraits : MemberTraits<R, TNone, false, Arguments...>
{
    static constexpr bool kStatic = true;
};

template <class P> struct PointerTraits;
template <class R, class C, class... A> struct PointerTraits<R (C::*)(A...)> : MemberTraits<R, C, false, A...>
{
};
template <class R, class C, class... A>
struct PointerTraits<R (C::*)(A...) const> : MemberTraits<R, C, true, A...>
{
};
template <class R, class C, class... A>
struct PointerTraits<R (C::*)(A...) noexcept> : MemberTraits<R, C, false, A...>
{
};
template <class R, class C, class... A>
struct PointerTraits<R (C::*)(A...) const noexcept> : MemberTraits<R, C, true, A...>
{
};
template <class R, class... A> struct PointerTraits<R (*)(A...)> : StaticTraits<R, A...>
{
};
template <class R, class... A> struct PointerTraits<R (*)(A...) noexcept> : StaticTraits<R, A...>
{
};

/// Where a call with texts keeps one converted argument: the value itself (a const char* is the
/// text itself).
template <class T> using TextStorage = std::remove_cvref_t<T>;

template <class T> bool ReadText(const char* text, T& r_value)
{
    if constexpr (std::is_same_v<T, const char*>)
    {
        r_value = text;
        return true;
    }
    else
        return Convert(std::string(text != nullptr ? text : ""), r_value);
}

template <class T> void WriteText(const T& value, std::string& r_text)
{
    if constexpr (std::is_same_v<T, matrix4>)
        r_text = Matrix4ToString(value);
    else if constexpr (std::is_same_v<T, matrix3>)
        r_text = Matrix3ToString(value);
    else if constexpr (std::is_same_v<T, quaternion>)
        Float4ToString(value, r_text);
    else
        Convert(value, r_text);
}

} // namespace FunctionDetail

/// The descriptor of one return or argument type: const, reference and pointer bits, and the
/// record of the bare type (empty when it has none).
template <class T> STypeDescriptor DescribeType()
{
    using Bare = std::remove_reference_t<T>;
    uint32_t qualifier = std::is_lvalue_reference_v<T> ? TypeQualifier::Reference : TypeQualifier::None;
    if constexpr (std::is_pointer_v<Bare>)
    {
        using Pointee = std::remove_pointer_t<Bare>;
        qualifier |=
            TypeQualifier::Pointer | (std::is_const_v<Pointee> ? TypeQualifier::Const : TypeQualifier::None);
        return STypeDescriptor{qualifier, FunctionDetail::RecordOf<std::remove_cv_t<Pointee>>()};
    }
    else
    {
        qualifier |= std::is_const_v<Bare> ? TypeQualifier::Const : TypeQualifier::None;
        return STypeDescriptor{qualifier, FunctionDetail::RecordOf<std::remove_cv_t<Bare>>()};
    }
}

template <class Sig> struct SignatureRecord;

template <class R, class... Arguments> struct SignatureRecord<R(Arguments...)>
{
    /// The registry's one record of the signature, kept here while it lives.
    static std::shared_ptr<CFunctionType> Get()
    {
        static std::weak_ptr<CFunctionType> s_record;
        if (std::shared_ptr<CFunctionType> record = s_record.lock())
            return record;
        const STypeDescriptor arguments[] = {DescribeType<Arguments>()..., STypeDescriptor{}};
        std::shared_ptr<CFunctionType> record =
            CRTTISystem::ResolveType(DescribeType<R>(), arguments, static_cast<int>(sizeof...(Arguments)));
        s_record = record;
        return record;
    }
};

/// The interned signature of Sig, a function type such as void(bool).
template <class Sig> std::shared_ptr<CFunctionType> SignatureOf()
{
    return SignatureRecord<Sig>::Get();
}

/// The definition of one function, by the type P of its pointer: a member function of a reflected
/// class (const or not) or a static function, of up to ten arguments besides a leading
/// const SEventCallInfo&.
template <class P>
class CFunctionDefImpl final : public CFunctionDefImplBase<typename FunctionDetail::PointerTraits<P>::Result>
{
    using Traits = FunctionDetail::PointerTraits<P>;
    using R = typename Traits::Result;
    using C = typename Traits::Class;
    using Counted = typename Traits::Counted::Tuple;
    static constexpr bool kTakesCallInfo = Traits::Counted::kTakesCallInfo;
    static constexpr size_t kCount = std::tuple_size_v<Counted>;

    static_assert(kCount <= static_cast<size_t>(CFunctionType::kMaxArguments), "at most ten arguments");
    static_assert(Traits::kCallInfoOnlyFirst, "the call information can only be the first argument");
    static_assert(!kTakesCallInfo || std::is_void_v<R>,
                  "a function that takes the call information returns nothing");
    static_assert(Traits::kNoMovedArguments, "arguments are read through pointers: no rvalue references");
    static_assert(Traits::kStatic || std::is_base_of_v<CRttiClass, C>, "a member of a reflected class");

public:
    CFunctionDefImpl(const char* name, P function, uint32_t flags)
        : CFunctionDefImplBase<R>(name, flags), m_function(function)
    {
    }

    bool InitDef() override
    {
        if (this->IsInitialised())
            return true;
        DescribeArguments(std::make_index_sequence<kCount>{});
        typename CFunctionDef::SResolvedSignature signature;
        signature.returnType = DescribeType<R>();
        signature.arguments = m_argumentTypes.data();
        signature.argumentCount = static_cast<int32_t>(kCount);
        signature.isStatic = Traits::kStatic;
        signature.isConst = Traits::kConst;
        if constexpr (!Traits::kStatic)
            signature.scope = C::GetStaticTypeInfo();
        return CFunctionDef::InitDef(signature);
    }

    R Invoke(uint64_t /*count*/, void* const* arguments, CRttiClass* object) override
    {
        return InvokeWith(arguments, object, std::make_index_sequence<kCount>{});
    }

    bool BindCaller(IFunctionBase& delegate, const LOOM_GUID& target) override
    {
        std::unique_ptr<CallerBase> caller = MakeCaller(target);
        if (!delegate.SetCaller(caller.get()))
            return false;
        caller.release();
        return true;
    }

    bool Call(void* const* arguments, unsigned count, CRttiClass* object, void* r_result) override
    {
        if (!Accepts(count, object))
            return false;
        SEventCallInfo callInfo;
        void* invocation[kCount + 1] = {&callInfo};
        for (size_t position = 0; position < kCount; ++position)
            invocation[position + 1] = arguments[position];
        Deliver(invocation, object, r_result);
        return true;
    }

    bool CallWithTextArgs(const char* const* texts, unsigned count, CRttiClass* object,
                          std::string* r_resultText) override
    {
        if (!Accepts(count, object))
            return false;
        return CallWithTexts(texts, count, object, r_resultText, std::make_index_sequence<kCount>{});
    }

private:
    template <size_t... I> void DescribeArguments(std::index_sequence<I...>)
    {
        ((m_argumentTypes[I] = DescribeType<std::tuple_element_t<I, Counted>>()), ...);
    }

    std::unique_ptr<CallerBase> MakeCaller(const LOOM_GUID& target)
    {
        if constexpr (Traits::kStatic)
            return std::make_unique<cCallerMid<R, TNone>>(*this);
        else
            return std::make_unique<cCallerMid<R, C>>(*this, target);
    }

    bool Accepts(unsigned count, CRttiClass* object) const
    {
        if ((this->GetFlags() & FunctionFlag::Callable) == 0 || !this->IsInitialised() || count < kCount)
            return false;
        return Traits::kStatic || (object != nullptr && object->IsKindOf(this->GetScopeClass()));
    }

    template <size_t... I>
    bool CallWithTexts([[maybe_unused]] const char* const* texts, unsigned count, CRttiClass* object,
                       std::string* r_resultText, std::index_sequence<I...>)
    {
        std::tuple<FunctionDetail::TextStorage<std::tuple_element_t<I, Counted>>...> values;
        if (!(FunctionDetail::ReadText(texts[I], std::get<I>(values)) && ...))
            return false;
        SEventCallInfo callInfo;
        void* invocation[kCount + 1] = {&callInfo, &std::get<I>(values)...};
        const uint64_t elements = static_cast<uint64_t>(count) + 1;
        if constexpr (std::is_void_v<R>)
            Invoke(elements, invocation, object);
        else
        {
            decltype(auto) result = Invoke(elements, invocation, object);
            if (r_resultText != nullptr)
                FunctionDetail::WriteText(result, *r_resultText);
        }
        return true;
    }

    void Deliver(void* const* invocation, CRttiClass* object, void* r_result)
    {
        const uint64_t elements = kCount + 1;
        if constexpr (std::is_void_v<R>)
            Invoke(elements, invocation, object);
        else
        {
            decltype(auto) result = Invoke(elements, invocation, object);
            if (r_result != nullptr)
                *static_cast<std::remove_cvref_t<R>*>(r_result) = result;
        }
    }

    template <size_t I> static decltype(auto) ArgumentAt(void* const* arguments)
    {
        using Argument = std::tuple_element_t<I, Counted>;
        return *static_cast<std::remove_cvref_t<Argument>*>(arguments[I + 1]);
    }

    template <size_t... I>
    R InvokeWith([[maybe_unused]] void* const* arguments, [[maybe_unused]] CRttiClass* object,
                 std::index_sequence<I...>)
    {
        if constexpr (kTakesCallInfo)
            return Dispatch(object, *static_cast<const SEventCallInfo*>(arguments[0]),
                            ArgumentAt<I>(arguments)...);
        else
            return Dispatch(object, ArgumentAt<I>(arguments)...);
    }

    template <class... Values> R Dispatch([[maybe_unused]] CRttiClass* object, Values&&... values)
    {
        if constexpr (Traits::kStatic)
            return m_function(std::forward<Values>(values)...);
        else
            return (static_cast<C*>(object)->*m_function)(std::forward<Values>(values)...);
    }

    P m_function;
    std::array<STypeDescriptor, (kCount > 0 ? kCount : 1)> m_argumentTypes;
};

/// A new definition of the function behind the pointer, its self reference set; the class that
/// adds it (CClassTypeInfo::AddFunction) initialises it.
template <class P> std::shared_ptr<CFunctionDef> MakeFunctionDef(const char* name, P function, uint32_t flags)
{
    auto definition = std::make_shared<CFunctionDefImpl<P>>(name, function, flags);
    definition->SetSelf(definition);
    return definition;
}

/// Builder steps: set the text on the definition (none for an empty pointer) and pass it on.
inline std::shared_ptr<CFunctionDef> SetFunctionShortName(std::shared_ptr<CFunctionDef> definition,
                                                          const char* text)
{
    if (definition)
        definition->SetShortName(text);
    return definition;
}

inline std::shared_ptr<CFunctionDef> SetFunctionHelpText(std::shared_ptr<CFunctionDef> definition,
                                                         const char* text)
{
    if (definition)
        definition->SetHelpText(text);
    return definition;
}

} // namespace Talon
