#pragma once

#include "Include/RTTI/ClassFieldImpl.h"
#include "Include/RTTI/FunctionTypeInfoImpl.h"
#include "Include/RTTI/TriggerDef.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "platform/Source/Utilities/Log.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Talon
{

namespace DeclarerDetail
{

template <class M> struct ReferenceKind
{
    static constexpr bool kMember = false;
    static constexpr bool kVector = false;
};

template <class T> struct ReferenceKind<reference_ptr<T>>
{
    static constexpr bool kMember = true;
    static constexpr bool kVector = false;
    using Target = T;
};

template <class T> inline constexpr bool kIsPlainReferenceVector = false;
template <class T> inline constexpr bool kIsPlainReferenceVector<std::vector<reference_ptr<T>>> = true;

template <class T> struct ReferenceKind<reference_vector<T>>
{
    static constexpr bool kMember = false;
    static constexpr bool kVector = true;
    using Target = T;
};

/// The byte offset a data member pointer stands for, taken from its representation (Itanium ABI:
/// the offset itself) so that no object, null or not, is ever touched.
template <class M, class Owner> std::ptrdiff_t MemberOffset(M Owner::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is a plain offset");
    return std::bit_cast<std::ptrdiff_t>(member);
}

/// Fields keep 16-bit offsets: a member further in cannot be declared.
inline bool FitsFieldOffset(std::ptrdiff_t offset, const char* name, const char* className)
{
    if (offset >= 0 && offset <= 0xFFFF)
        return true;
    TL_LOG_ERROR(0, "Field %s of class %s lies at offset %td, beyond the 16-bit offsets fields keep", name,
                 className, offset);
    return false;
}

} // namespace DeclarerDetail

/// One declaration line. Its options may be written in any order; the field is finished when the
/// line ends, always in the same order, so that AddField sees the bits it needs and the builder
/// steps that must follow it (the text editor kinds) come after it. A field the class refused (or
/// that could not be made) flows through as an empty pointer.
class FieldDeclarationLine
{
public:
    FieldDeclarationLine(std::shared_ptr<CClassTypeInfo> record, std::shared_ptr<CClassField> field)
        : m_record(std::move(record)), m_field(std::move(field))
    {
    }
    FieldDeclarationLine(const FieldDeclarationLine&) = delete;
    FieldDeclarationLine& operator=(const FieldDeclarationLine&) = delete;
    ~FieldDeclarationLine() { Commit(); }

    FieldDeclarationLine& Description(const char* text)
    {
        m_description = text;
        return *this;
    }
    FieldDeclarationLine& EditorByte(uint8_t value)
    {
        m_editorByte = value;
        return *this;
    }
    FieldDeclarationLine& EditStep(float step)
    {
        m_editStep = step;
        return *this;
    }
    FieldDeclarationLine& Flags(uint32_t bits)
    {
        m_flags |= bits;
        return *this;
    }
    FieldDeclarationLine& Category(const char* text)
    {
        m_category = text;
        return *this;
    }
    FieldDeclarationLine& EditorText(const char* text)
    {
        m_editorText = text;
        return *this;
    }
    FieldDeclarationLine& ExtraText(const char* text)
    {
        m_extraText = text;
        return *this;
    }
    FieldDeclarationLine& Creator(CClassField::Creator creator)
    {
        m_creator = creator;
        return *this;
    }
    FieldDeclarationLine& Handle(FieldHandle& handle)
    {
        m_handle = &handle;
        return *this;
    }

private:
    /// The bits CClassTypeInfo::AddField reads.
    static constexpr uint32_t kBeforeAdding = FieldFlag::NoValue | FieldFlag::FlagStore;

    void Commit()
    {
        std::shared_ptr<CClassField> field = SetFieldFlags(std::move(m_field), m_flags & kBeforeAdding);
        if (field)
            field = m_record->AddField(field);
        if (m_description != nullptr)
            field = SetFieldDescription(std::move(field), m_description);
        if (m_editorByte)
            field = SetFieldEditorByte(std::move(field), *m_editorByte);
        if (m_editStep)
            field = SetFieldEditStep(std::move(field), *m_editStep);
        if ((m_flags & ~kBeforeAdding) != 0)
            field = SetFieldFlags(std::move(field), m_flags & ~kBeforeAdding);
        if (m_category != nullptr)
            field = SetFieldCategory(std::move(field), m_category);
        if (m_editorText != nullptr)
            field = SetFieldEditorText(std::move(field), m_editorText);
        if (m_extraText != nullptr)
            field = SetFieldExtraText(std::move(field), m_extraText);
        if (m_creator != nullptr)
            field = SetFieldCreator(std::move(field), m_creator);
        if (m_handle != nullptr)
            m_handle->Assign(field);
    }

    std::shared_ptr<CClassTypeInfo> m_record;
    std::shared_ptr<CClassField> m_field;
    const char* m_description = nullptr;
    std::optional<uint8_t> m_editorByte;
    std::optional<float> m_editStep;
    uint32_t m_flags = 0;
    const char* m_category = nullptr;
    const char* m_editorText = nullptr;
    const char* m_extraText = nullptr;
    CClassField::Creator m_creator = nullptr;
    FieldHandle* m_handle = nullptr;
};

/// One function declaration line, with the options .Flags(bits), .ShortName(text) and
/// .HelpText(text) in any order. The definition is made with its flags and added to the class
/// when the line ends; the texts go on the definition the class kept (none when it refused it).
template <class P> class FunctionDeclarationLine
{
public:
    FunctionDeclarationLine(std::shared_ptr<CClassTypeInfo> record, const char* name, P function)
        : m_record(std::move(record)), m_name(name), m_function(function)
    {
    }
    FunctionDeclarationLine(const FunctionDeclarationLine&) = delete;
    FunctionDeclarationLine& operator=(const FunctionDeclarationLine&) = delete;
    ~FunctionDeclarationLine() { Commit(); }

    FunctionDeclarationLine& Flags(uint32_t bits)
    {
        m_flags |= bits;
        return *this;
    }
    FunctionDeclarationLine& ShortName(const char* text)
    {
        m_shortName = text;
        return *this;
    }
    FunctionDeclarationLine& HelpText(const char* text)
    {
        m_helpText = text;
        return *this;
    }

private:
    void Commit()
    {
        std::shared_ptr<CFunctionDef> definition =
            m_record->AddFunction(MakeFunctionDef(m_name, m_function, m_flags));
        if (m_shortName != nullptr)
            definition = SetFunctionShortName(std::move(definition), m_shortName);
        if (m_helpText != nullptr)
            SetFunctionHelpText(std::move(definition), m_helpText);
    }

    std::shared_ptr<CClassTypeInfo> m_record;
    const char* m_name = nullptr;
    P m_function;
    uint32_t m_flags = FunctionFlag::None;
    const char* m_shortName = nullptr;
    const char* m_helpText = nullptr;
};

/// What a class's registration block (TALON_REGISTER_CLASS) declares its members with: one line
/// per field, function or trigger; a field's kind is picked from the member's type.
template <class C> class ClassDeclarer
{
public:
    using Line = FieldDeclarationLine;

    explicit ClassDeclarer(std::shared_ptr<CClassTypeInfo> record) : m_record(std::move(record)) {}

    /// The default category of the fields declared after it (until the next Group).
    void Group(const char* text) { CClassTypeInfo::SetFieldGroup(text); }

    /// A member of C (or of a base of C): a value, a std::vector of values, a reference_ptr<T> or
    /// a reference_vector<T>.
    template <class M, class Base> Line Field(const char* name, M Base::*member)
    {
        return PrefixedField("", name, member);
    }

    /// As Field, with a group prefix in the field's full name ("prefix.name").
    template <class M, class Base> Line PrefixedField(const char* prefix, const char* name, M Base::*member)
    {
        const std::ptrdiff_t offset = OffsetInC(member);
        if (!DeclarerDetail::FitsFieldOffset(offset, name, C::kClassName))
            return Line(m_record, nullptr);
        return Line(m_record, MakeMemberField<M>(prefix, name, static_cast<uint16_t>(offset)));
    }

    /// A value inside the structure a pointer member of C points to; absent while the pointer is null.
    template <class P, class Base, class M, class Inner>
    Line Field(const char* name, P* Base::*pointer, M Inner::*member)
    {
        uint16_t offset = 0;
        uint16_t subOffset = 0;
        if (!IndirectOffsets(name, pointer, member, offset, subOffset))
            return Line(m_record, nullptr);
        return Line(m_record, MakeSimpleField<M, 1>("", name, offset, subOffset));
    }

    /// The bits of mask inside an unsigned word of C, shown as a bool.
    template <class W, class Base> Line Flag(const char* name, W Base::*word, std::type_identity_t<W> mask)
    {
        const std::ptrdiff_t offset = OffsetInC(word);
        if (!DeclarerDetail::FitsFieldOffset(offset, name, C::kClassName))
            return Line(m_record, nullptr);
        return Line(m_record, MakeFlagField<W, 0>("", name, static_cast<uint16_t>(offset), 0, mask));
    }

    /// The bits of mask inside a word of the structure a pointer member of C points to.
    template <class P, class Base, class W, class Inner>
    Line Flag(const char* name, P* Base::*pointer, W Inner::*word, std::type_identity_t<W> mask)
    {
        uint16_t offset = 0;
        uint16_t subOffset = 0;
        if (!IndirectOffsets(name, pointer, word, offset, subOffset))
            return Line(m_record, nullptr);
        return Line(m_record, MakeFlagField<W, 1>("", name, offset, subOffset, mask));
    }

    /// An editor entry without storage (give it FieldFlag::NoValue).
    Line Entry(const char* name) { return Line(m_record, ShareField<CClassField>("", name)); }

    /// A script-callable member function of C or of a base of C (virtual ones dispatch to the
    /// object's override). Name the signature to pick one of several overloads:
    /// declare.Function<void(const char*)>("log", &CRttiClass::log).
    template <class Sig, class Base>
    FunctionDeclarationLine<Sig C::*> Function(const char* name, Sig Base::*method)
    {
        static_assert(std::is_function_v<Sig>, "Function declares a member function");
        static_assert(std::is_base_of_v<Base, C>,
                      "the function must belong to the class or one of its bases");
        // The scope class is the declaring class: callers test their targets against it.
        Sig C::*own = method;
        return FunctionDeclarationLine<Sig C::*>(m_record, name, own);
    }

    /// A script-callable function without object (the console commands).
    template <class Sig> FunctionDeclarationLine<Sig*> StaticFunction(const char* name, Sig* function)
    {
        return FunctionDeclarationLine<Sig*>(m_record, name, function);
    }

    /// A trigger of signature Sig (void(), void(bool), void(vec2) or void(a gesture record
    /// pointer)); answers the definition the class kept, empty when it refused it.
    template <class Sig> std::shared_ptr<CTriggerDef> Trigger(const char* name)
    {
        return m_record->AddTrigger(MakeTriggerDef<Sig>(name));
    }

private:
    /// Members declared in a base are converted to members of C first, which also proves the base.
    template <class M, class Base> static std::ptrdiff_t OffsetInC(M Base::*member)
    {
        static_assert(std::is_base_of_v<Base, C>, "the member must belong to the class or one of its bases");
        M C::*own = member;
        return DeclarerDetail::MemberOffset(own);
    }

    template <class P, class Base, class M, class Inner>
    static bool IndirectOffsets(const char* name, P* Base::*pointer, M Inner::*member, uint16_t& r_offset,
                                uint16_t& r_subOffset)
    {
        static_assert(std::is_base_of_v<Inner, P>, "the value must belong to the pointed-to structure");
        const std::ptrdiff_t offset = OffsetInC(pointer);
        M P::*inner = member;
        const std::ptrdiff_t subOffset = DeclarerDetail::MemberOffset(inner);
        if (!DeclarerDetail::FitsFieldOffset(offset, name, C::kClassName) ||
            !DeclarerDetail::FitsFieldOffset(subOffset, name, C::kClassName))
            return false;
        r_offset = static_cast<uint16_t>(offset);
        r_subOffset = static_cast<uint16_t>(subOffset);
        return true;
    }

    template <class M>
    static std::shared_ptr<CClassField> MakeMemberField(const char* prefix, const char* name, uint16_t offset)
    {
        using Reference = DeclarerDetail::ReferenceKind<M>;
        static_assert(
            !DeclarerDetail::kIsPlainReferenceVector<M>,
            "declare a list of references as reference_vector<T>, not std::vector<reference_ptr<T>>");
        if constexpr (Reference::kMember)
            return MakeReferenceField(prefix, name, offset, &Reference::Target::GetStaticTypeInfo);
        else if constexpr (Reference::kVector)
            return MakeReferenceVectorField(prefix, name, offset, &Reference::Target::GetStaticTypeInfo);
        else if constexpr (FieldDetail::kIsVector<M>)
            return MakeVectorField<typename M::value_type>(prefix, name, offset);
        else
            return MakeSimpleField<M, 0>(prefix, name, offset);
    }

    std::shared_ptr<CClassTypeInfo> m_record;
};

} // namespace Talon
