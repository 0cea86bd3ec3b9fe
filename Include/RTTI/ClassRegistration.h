#pragma once

#include "Include/RTTI/ClassDeclarer.h"
#include "Include/RTTI/ClassMacros.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace Talon
{

/// Everything the registration of one reflected class C consists of: the record made on first use,
/// the two routines of the record, the factory, the placement constructor and the counted
/// deallocation. TALON_REGISTER_CLASS only names the class; the work is here.
template <class C> struct ClassRecord
{
    static_assert(std::is_same_v<typename C::Self, C>, "a registered class opens its body with TALON_CLASS");
    static_assert(std::is_base_of_v<CRttiClass, C>, "a registered class derives from CRttiClass");
    // Kind-of tests follow the record's base and a reference's typed lock casts on their answer: a
    // wrong base would cast to a class the object is not, the class itself would never register.
    static_assert(std::is_void_v<typename C::Super> ||
                      (std::is_base_of_v<typename C::Super, C> && !std::is_same_v<typename C::Super, C>),
                  "TALON_CLASS names a base class of the class as its base");
    static_assert(std::is_default_constructible_v<C>,
                  "the factory and the prototype need a default constructor");
    static_assert(!std::is_abstract_v<C>, "the record constructs a prototype: the class cannot be abstract");
    // The prototype is placed at this alignment in the scratch block, and the class's operator
    // delete frees with the plain global one.
    static_assert(alignof(C) <= alignof(std::max_align_t),
                  "over-aligned reflected classes are not supported");

    static constexpr bool kChecked = true;

    template <uint32_t ClassFlags> static const std::shared_ptr<CClassTypeInfo>& Get()
    {
        static const StaticTypeRecord s_record(
            CClassTypeInfo::Create(C::kClassName, sizeof(C), &Make, &Construct, {&InitBase, &DeclareMembers},
                                   ClassFlags),
            &C::s_typeRecord);
        return s_record.Get();
    }

    static std::shared_ptr<CRttiClass> Make(const LOOM_GUID& guid, const std::string& name)
    {
        std::shared_ptr<C> object(new C());
        object->AttachToOwner(object, guid, name);
        return object;
    }

    static CRttiClass* Construct(void* memory) { return new (memory) C(); }

    static bool InitBase(const std::shared_ptr<CClassTypeInfo>& record)
    {
        if constexpr (!std::is_void_v<typename C::Super>)
            record->SetBase(C::Super::GetStaticTypeInfo());
        return true;
    }

    static bool DeclareMembers(const std::shared_ptr<CClassTypeInfo>& record)
    {
        ClassDeclarer<C> declare(record);
        return C::DeclareMembers(declare);
    }

    static void Deallocate(void* memory)
    {
        if (C::s_typeRecord != nullptr)
            C::s_typeRecord->DecInstanceCount();
        ::operator delete(memory);
    }
};

} // namespace Talon

#define TALON_REGISTRATION_CONCAT_INNER(first, second) first##second
#define TALON_REGISTRATION_CONCAT(first, second) TALON_REGISTRATION_CONCAT_INNER(first, second)

/// The registration of a reflected class, the last thing in its source file: defines the record
/// accessor, the counted deallocation and an object that creates the record during static
/// initialisation (so the class is listed before main), then opens the definition of the class's
/// member declarations, whose body follows the macro:
///     TALON_REGISTER_CLASS(CTestObject, ClassFlag::None)
///     {
///         declare.Field("Count", &CTestObject::m_count);
///         return true;
///     }
#define TALON_REGISTER_CLASS(ClassName, classFlags)                                                          \
    static_assert(::Talon::ClassRecord<ClassName>::kChecked);                                                \
    ::Talon::CClassTypeInfo* ClassName::s_typeRecord = nullptr;                                              \
    const std::shared_ptr<::Talon::CClassTypeInfo>& ClassName::GetStaticTypeInfo()                           \
    {                                                                                                        \
        return ::Talon::ClassRecord<ClassName>::Get<(classFlags)>();                                         \
    }                                                                                                        \
    void ClassName::operator delete(void* memory)                                                            \
    {                                                                                                        \
        ::Talon::ClassRecord<ClassName>::Deallocate(memory);                                                 \
    }                                                                                                        \
    namespace                                                                                                \
    {                                                                                                        \
    [[maybe_unused]] const bool                                                                              \
        TALON_REGISTRATION_CONCAT(s_talonClassListed, __COUNTER__) = (ClassName::GetStaticTypeInfo(), true); \
    }                                                                                                        \
    bool ClassName::DeclareMembers([[maybe_unused]] ::Talon::ClassDeclarer<ClassName>& declare)
