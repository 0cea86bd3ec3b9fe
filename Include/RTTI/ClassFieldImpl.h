#pragma once

#include "Include/RTTI/Value.h"
#include "Include/RTTI/ValueTraits.h"
#include "Include/RTTI/VariantImpl.h"
#include "Include/RTTI/VectorElements.h"
#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The typed field descriptors. Every difference between value types goes through ValueTraits<T>;
// the templates below only know the three kinds of storage: one value, one bit of a flags word,
// and a vector of values. Fields are shared by all objects of their class and keep no per-object
// state: each operation takes the object's address. Game thread only.

namespace Talon
{

namespace FieldDetail
{

template <class T> inline constexpr bool kIsVector = false;
template <class E> inline constexpr bool kIsVector<std::vector<E>> = true;

/// A count read from a stream is trusted only when the bytes left could hold that many elements,
/// so damaged data cannot make a field allocate without bound.
inline bool CountFitsStream(IStreamReader& reader, uint32_t count, uint32_t minElementSize,
                            const std::string& fieldName)
{
    const std::shared_ptr<IStream> stream = reader.GetStream();
    uint64_t left = 0;
    if (stream && stream->GetLength() > stream->GetPosition())
        left = stream->GetLength() - stream->GetPosition();
    const uint64_t needed = static_cast<uint64_t>(count) * std::max<uint32_t>(minElementSize, 1);
    if (needed <= left)
        return true;
    TL_LOG_ERROR(0, "Field %s: %u elements cannot fit in the %llu bytes left", fieldName.c_str(), count,
                 static_cast<unsigned long long>(left));
    return false;
}

} // namespace FieldDetail

/// The part every typed field shares: where its value lies (A = 0 in the object at the offset,
/// A = 1 at the sub-offset inside the structure the pointer at the offset points to) and the type
/// check at registration. B = 1 marks the base of a flag field.
template <class T, int A, int B> class cClassSimpleFieldImplBase : public CClassField
{
    static_assert(A == 0 || A == 1, "a field is direct (A = 0) or indirect (A = 1)");

public:
    cClassSimpleFieldImplBase(const char* group, const char* name, uint16_t offset, uint16_t subOffset)
        : CClassField(group, name, offset, subOffset)
    {
    }

    bool InitField() override
    {
        // A flag field shows its bit as a bool; a vector reports its element type.
        if constexpr (B == 1)
            return InitTypedField(GetBuiltinType(BuiltinType::Bool), 0);
        else if constexpr (FieldDetail::kIsVector<T>)
            return InitTypedField(ValueTraits<typename T::value_type>::TypeRecord(), FieldQualifier::Vector);
        else
            return InitTypedField(ValueTraits<T>::TypeRecord(), 0);
    }

    void* GetMemberPtr(void* object) const override { return Member(object); }

protected:
    /// Null when the object is null or an indirect field's pointer is.
    T* Member(void* object) const { return static_cast<T*>(LocateValue(object, A == 1)); }
    const T* Member(const void* object) const { return static_cast<const T*>(LocateValue(object, A == 1)); }
};

/// One value of type T. An absent value (an indirect field whose pointer is null) counts as the
/// default and as equal to any variant, and can be neither read nor written.
template <class T, int A> class cClassSimpleFieldImpl : public cClassSimpleFieldImplBase<T, A, 0>
{
    using Traits = ValueTraits<T>;

public:
    cClassSimpleFieldImpl(const char* group, const char* name, uint16_t offset, uint16_t subOffset)
        : cClassSimpleFieldImplBase<T, A, 0>(group, name, offset, subOffset)
    {
        this->SetSizeCode(Traits::kSizeCode);
    }

    bool IsDefault(const void* object) const override
    {
        const T* value = this->Member(object);
        return value == nullptr || Traits::Equal(*value, m_default);
    }

    bool EqualsVariant(const void* object, const ICastInterface& variant) const override
    {
        const T* value = this->Member(object);
        if (value == nullptr)
            return true;
        T converted = Traits::Zero();
        return Traits::Cast(variant, converted) && Traits::Equal(*value, converted);
    }

    bool EqualsInstances(const void* first, const CClassField* field, const void* second) const override
    {
        if (field != this)
            return false;
        const T* firstValue = this->Member(first);
        const T* secondValue = this->Member(second);
        return firstValue != nullptr && secondValue != nullptr && Traits::Equal(*firstValue, *secondValue);
    }

    void* GetValuePtr(void* object) const override { return this->Member(object); }

    bool SetValue(void* object, const void* source, uint32_t copyWord) const override
    {
        T* value = this->Member(object);
        if (value == nullptr || source == nullptr)
            return false;
        *value = *static_cast<const T*>(source);
        Traits::SetCopyWord(*value, copyWord);
        return true;
    }

    void RemapIdentifiers(void* object, const GuidMap& map) const override
    {
        if (T* value = this->Member(object))
            Traits::Remap(*value, map);
    }

    bool SetFromVariant(void* object, const ICastInterface& variant, uint32_t copyWord) const override
    {
        T* value = this->Member(object);
        if (value == nullptr || !Traits::Cast(variant, *value))
            return false;
        Traits::SetCopyWord(*value, copyWord);
        return true;
    }

    bool FromStringRemapped(void* object, const std::string& text, uint32_t copyWord,
                            const GuidMap& map) const override
    {
        T* value = this->Member(object);
        if (value == nullptr || !Traits::FromText(text, *value))
            return false;
        // The map holds identifiers as the document wrote them, before the loader's copy word.
        Traits::Remap(*value, map);
        Traits::SetCopyWord(*value, copyWord);
        return true;
    }

    bool FromString(void* object, const std::string& text, uint32_t copyWord) const override
    {
        T* value = this->Member(object);
        if (value == nullptr || !Traits::FromText(text, *value))
            return false;
        Traits::SetCopyWord(*value, copyWord);
        return true;
    }

    IVariant* CreateVariant(void* object) const override
    {
        T* value = this->Member(object);
        return value == nullptr ? nullptr : new CVariantImpl<T>(value);
    }

    bool ToString(const void* object, std::string& r_out) const override
    {
        const T* value = this->Member(object);
        return value != nullptr && Traits::ToText(*value, r_out);
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CSimpleValue<T>>(); }

    bool CaptureDefault(const void* prototype) override
    {
        const T* value = this->Member(prototype);
        if (value == nullptr)
            return false;
        m_default = *value;
        return true;
    }

    uint32_t LoadBinary(void* object, IStreamReader& reader) const override
    {
        T* value = this->Member(object);
        if (value != nullptr)
            return Traits::Load(reader, *value);
        // The bytes belong to the record whether or not the structure exists: read and drop them.
        T scratch = Traits::Zero();
        return Traits::Load(reader, scratch);
    }

    uint32_t SaveBinary(const void* object, IStreamWriter& writer) const override
    {
        const T* value = this->Member(object);
        return Traits::Save(writer, value != nullptr ? *value : m_default);
    }

private:
    T m_default = Traits::Zero();
};

/// The bit (or bits) of the mask inside an unsigned word of type W, shown as a bool. The bit
/// travels in its word: a flag field has no binary form of its own.
template <class W, int A> class cClassFlagFieldImpl : public cClassSimpleFieldImplBase<W, A, 1>
{
    static_assert(std::is_unsigned_v<W> && !std::is_same_v<W, bool>, "a flags word is an unsigned integer");
    using BoolTraits = ValueTraits<bool>;

public:
    static constexpr int kRingSize = 16;

    cClassFlagFieldImpl(const char* group, const char* name, uint16_t offset, uint16_t subOffset)
        : cClassSimpleFieldImplBase<W, A, 1>(group, name, offset, subOffset)
    {
    }

    bool IsDefault(const void* object) const override
    {
        const W* word = this->Member(object);
        return word == nullptr || IsSet(*word) == m_default;
    }

    bool EqualsVariant(const void* object, const ICastInterface& variant) const override
    {
        const W* word = this->Member(object);
        if (word == nullptr)
            return true;
        bool converted = false;
        return BoolTraits::Cast(variant, converted) && IsSet(*word) == converted;
    }

    bool EqualsInstances(const void* first, const CClassField* field, const void* second) const override
    {
        if (field != this)
            return false;
        const W* firstWord = this->Member(first);
        const W* secondWord = this->Member(second);
        return firstWord != nullptr && secondWord != nullptr &&
               (*firstWord & Mask()) == (*secondWord & Mask());
    }

    /// A bit has no address: the state is copied into the next slot of a ring that every field of
    /// this instance shares, valid until kRingSize further calls.
    void* GetValuePtr(void* object) const override
    {
        const W* word = this->Member(object);
        if (word == nullptr)
            return nullptr;
        ++s_ringCounter;
        bool& slot = s_ring[s_ringCounter % kRingSize];
        slot = IsSet(*word);
        return &slot;
    }

    bool SetValue(void* object, const void* source, uint32_t /*copyWord*/) const override
    {
        W* word = this->Member(object);
        if (word == nullptr || source == nullptr)
            return false;
        // Read as a byte: callers pass flag bytes that need not hold exactly 0 or 1.
        Assign(*word, *static_cast<const uint8_t*>(source) != 0);
        return true;
    }

    bool SetFromVariant(void* object, const ICastInterface& variant, uint32_t /*copyWord*/) const override
    {
        W* word = this->Member(object);
        bool converted = false;
        if (word == nullptr || !BoolTraits::Cast(variant, converted))
            return false;
        Assign(*word, converted);
        return true;
    }

    bool FromStringRemapped(void* object, const std::string& text, uint32_t copyWord,
                            const GuidMap& /*map*/) const override
    {
        return FromString(object, text, copyWord);
    }

    bool FromString(void* object, const std::string& text, uint32_t /*copyWord*/) const override
    {
        W* word = this->Member(object);
        bool parsed = false;
        if (word == nullptr || !BoolTraits::FromText(text, parsed))
            return false;
        Assign(*word, parsed);
        return true;
    }

    IVariant* CreateVariant(void* object) const override
    {
        W* word = this->Member(object);
        return word == nullptr ? nullptr : new CFlagVariantImpl<W>(word, Mask());
    }

    bool ToString(const void* object, std::string& r_out) const override
    {
        const W* word = this->Member(object);
        return word != nullptr && BoolTraits::ToText(IsSet(*word), r_out);
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CSimpleValue<bool>>(); }

    bool CaptureDefault(const void* prototype) override
    {
        const W* word = this->Member(prototype);
        if (word == nullptr)
            return false;
        m_default = IsSet(*word);
        return true;
    }

private:
    W Mask() const { return static_cast<W>(this->GetBitMask()); }
    bool IsSet(W word) const { return (word & Mask()) != 0; }
    void Assign(W& r_word, bool on) const { r_word = on ? W(r_word | Mask()) : W(r_word & W(~Mask())); }

    static inline bool s_ring[kRingSize] = {};
    static inline uint8_t s_ringCounter = 0;

    bool m_default = false;
};

/// A std::vector of elements; its default is the empty vector.
template <class V, int A> class cClassVectorFieldImpl : public cClassSimpleFieldImplBase<V, A, 0>
{
    static_assert(FieldDetail::kIsVector<V>, "a vector field stores a std::vector");
    using E = typename V::value_type;
    using Traits = ValueTraits<E>;

public:
    cClassVectorFieldImpl(const char* group, const char* name, uint16_t offset, uint16_t subOffset)
        : cClassSimpleFieldImplBase<V, A, 0>(group, name, offset, subOffset)
    {
        this->SetSizeCode(kVariableSizeCode);
    }

    bool IsVector() const override { return true; }

    bool IsDefault(const void* object) const override
    {
        const V* vector = this->Member(object);
        return vector == nullptr || vector->empty();
    }

    void* GetValuePtr(void* object) const override { return this->Member(object); }

    bool SetValue(void* object, const void* source, uint32_t copyWord) const override
    {
        V* vector = this->Member(object);
        if (vector == nullptr || source == nullptr)
            return false;
        *vector = *static_cast<const V*>(source);
        VectorElements::SetCopyWords(*vector, copyWord);
        return true;
    }

    void RemapIdentifiers(void* object, const GuidMap& map) const override
    {
        if (V* vector = this->Member(object))
            VectorElements::Remap(*vector, map);
    }

    bool FromStringRemapped(void* object, const std::string& text, uint32_t copyWord,
                            const GuidMap& map) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::FromListText(text, copyWord, &map, *vector);
    }

    bool FromString(void* object, const std::string& text, uint32_t copyWord) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::FromListText(text, copyWord, nullptr, *vector);
    }

    bool ToString(const void* object, std::string& r_out) const override
    {
        const V* vector = this->Member(object);
        return vector != nullptr && VectorElements::ToListText(*vector, r_out);
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CVectorValue<E>>(); }

    uint32_t LoadBinary(void* object, IStreamReader& reader) const override
    {
        V* vector = this->Member(object);
        if (vector == nullptr)
            return 0;
        uint32_t count = 0;
        uint32_t bytes = reader.Read(count);
        if (bytes != sizeof(count) ||
            !FieldDetail::CountFitsStream(reader, count, Traits::kMinBinarySize, this->GetFullName()))
            return bytes;
        vector->assign(count, Traits::Zero());
        for (E& element : *vector)
            bytes += Traits::Load(reader, element);
        return bytes;
    }

    uint32_t LoadBinaryElement(void* object, IStreamReader& reader) const override
    {
        V* vector = this->Member(object);
        if (vector == nullptr)
            return 0;
        E element = Traits::Zero();
        const uint32_t bytes = Traits::Load(reader, element);
        if (bytes > 0)
            vector->push_back(std::move(element));
        return bytes;
    }

    uint32_t SaveBinary(const void* object, IStreamWriter& writer) const override
    {
        const V* vector = this->Member(object);
        if (vector == nullptr)
            return 0;
        uint32_t bytes = writer.Write(static_cast<uint32_t>(vector->size()));
        for (const E& element : *vector)
            bytes += Traits::Save(writer, element);
        return bytes;
    }

    bool InsertDefault(void* object, int index) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::InsertAt(*vector, index, Traits::Zero());
    }

    bool InsertFromString(void* object, int index, const std::string& text, uint32_t copyWord) const override
    {
        V* vector = this->Member(object);
        E element = Traits::Zero();
        return vector != nullptr && VectorElements::Parse(text, copyWord, element) &&
               VectorElements::InsertAt(*vector, index, std::move(element));
    }

    bool Insert(void* object, int index, const void* source, uint32_t copyWord) const override
    {
        V* vector = this->Member(object);
        E element = Traits::Zero();
        return vector != nullptr && VectorElements::Copy(source, copyWord, element) &&
               VectorElements::InsertAt(*vector, index, std::move(element));
    }

    bool PushBackFromString(void* object, const std::string& text, uint32_t copyWord) const override
    {
        return InsertFromString(object, GetCount(object), text, copyWord);
    }

    bool PushBack(void* object, const void* source, uint32_t copyWord) const override
    {
        return Insert(object, GetCount(object), source, copyWord);
    }

    bool SetElementFromString(void* object, int index, const std::string& text,
                              uint32_t copyWord) const override
    {
        E* target = ElementAt(object, index);
        return target != nullptr && VectorElements::Parse(text, copyWord, *target);
    }

    bool SetElement(void* object, int index, const void* source, uint32_t copyWord) const override
    {
        E* target = ElementAt(object, index);
        return target != nullptr && VectorElements::Copy(source, copyWord, *target);
    }

    bool ElementToString(const void* object, int index, std::string& r_out) const override
    {
        const E* element = ElementAt(const_cast<void*>(object), index);
        return element != nullptr && Traits::ToText(*element, r_out);
    }

    bool GetElement(const void* object, int index, void* r_element) const override
    {
        const E* element = ElementAt(const_cast<void*>(object), index);
        if (element == nullptr || r_element == nullptr)
            return false;
        *static_cast<E*>(r_element) = *element;
        return true;
    }

    bool PopBack(void* object) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::PopBack(*vector);
    }

    bool Resize(void* object, int count) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::Resize(*vector, count);
    }

    bool RemoveAt(void* object, int index) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::RemoveAt(*vector, index);
    }

    bool MoveElementDown(void* object, unsigned index) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::MoveDown(*vector, index);
    }

    bool MoveElementUp(void* object, unsigned index) const override
    {
        V* vector = this->Member(object);
        return vector != nullptr && VectorElements::MoveUp(*vector, index);
    }

    int GetCount(const void* object) const override
    {
        const V* vector = this->Member(object);
        return vector == nullptr ? 0 : static_cast<int>(vector->size());
    }

private:
    E* ElementAt(void* object, int index) const
    {
        V* vector = this->Member(object);
        return vector == nullptr ? nullptr : VectorElements::At(*vector, index);
    }
};

/// The record getter every reflected class has (T::GetStaticTypeInfo).
using TargetRecordGetter = const std::shared_ptr<CClassTypeInfo>& (*)();

namespace FieldDetail
{

inline std::shared_ptr<CTypeInfo> TargetRecord(TargetRecordGetter target)
{
    if (target == nullptr)
        return nullptr;
    return target();
}

} // namespace FieldDetail

/// A reference_ptr<T> member, for any target class T: reference_ptr adds no data to
/// base_reference_ptr, so one field type serves them all and keeps only the target's record.
class cClassReferenceFieldImpl final : public cClassSimpleFieldImpl<base_reference_ptr, 0>
{
public:
    cClassReferenceFieldImpl(const char* group, const char* name, uint16_t offset, TargetRecordGetter target)
        : cClassSimpleFieldImpl<base_reference_ptr, 0>(group, name, offset, 0), m_target(target)
    {
    }

    bool InitField() override
    {
        return InitTypedField(FieldDetail::TargetRecord(m_target), FieldQualifier::Reference);
    }

    /// The default of a reference is always the null reference.
    bool CaptureDefault(const void* /*prototype*/) override { return true; }

private:
    TargetRecordGetter m_target;
};

/// A reference_vector<T> member, for any target class T: its storage is a vector of plain
/// base references.
class cClassReferenceVectorFieldImpl final : public cClassVectorFieldImpl<std::vector<base_reference_ptr>, 0>
{
public:
    cClassReferenceVectorFieldImpl(const char* group, const char* name, uint16_t offset,
                                   TargetRecordGetter target)
        : cClassVectorFieldImpl<std::vector<base_reference_ptr>, 0>(group, name, offset, 0), m_target(target)
    {
    }

    bool InitField() override
    {
        return InitTypedField(FieldDetail::TargetRecord(m_target),
                              FieldQualifier::Vector | FieldQualifier::Reference);
    }

private:
    TargetRecordGetter m_target;
};

// The makers: construct the field, share it and give it its self reference. Registration goes on
// with the builder steps and CClassTypeInfo::AddField.

template <class F, class... Args> std::shared_ptr<CClassField> ShareField(Args&&... args)
{
    auto field = std::make_shared<F>(std::forward<Args>(args)...);
    field->SetSelf(field);
    return field;
}

template <class T, int A = 0>
std::shared_ptr<CClassField> MakeSimpleField(const char* group, const char* name, uint16_t offset,
                                             uint16_t subOffset = 0)
{
    return ShareField<cClassSimpleFieldImpl<T, A>>(group, name, offset, subOffset);
}

template <class E>
std::shared_ptr<CClassField> MakeVectorField(const char* group, const char* name, uint16_t offset)
{
    return ShareField<cClassVectorFieldImpl<std::vector<E>, 0>>(group, name, offset, uint16_t{0});
}

/// A flag field never loads from binary: its bit arrives with the whole word.
template <class W, int A = 0>
std::shared_ptr<CClassField> MakeFlagField(const char* group, const char* name, uint16_t offset,
                                           uint16_t subOffset, W mask)
{
    std::shared_ptr<CClassField> field =
        ShareField<cClassFlagFieldImpl<W, A>>(group, name, offset, subOffset);
    field->AddFlags(FieldFlag::NotFromBinary);
    field->SetBitMask(mask);
    return field;
}

inline std::shared_ptr<CClassField> MakeReferenceField(const char* group, const char* name, uint16_t offset,
                                                       TargetRecordGetter target)
{
    return ShareField<cClassReferenceFieldImpl>(group, name, offset, target);
}

inline std::shared_ptr<CClassField> MakeReferenceVectorField(const char* group, const char* name,
                                                             uint16_t offset, TargetRecordGetter target)
{
    return ShareField<cClassReferenceVectorFieldImpl>(group, name, offset, target);
}

/// A flag field on a flag store already added to its class: same storage, a flags word as wide as
/// the store's value type. CClassTypeInfo::AddField gives it the next bit of the store's group.
/// Empty (logged) when the store has no value type of a flags word's width.
template <int A = 0>
std::shared_ptr<CClassField> MakeStoreFlagField(const char* group, const char* name,
                                                const std::shared_ptr<CClassField>& store)
{
    const std::shared_ptr<CTypeInfo> type = store ? store->GetValueType() : nullptr;
    const uint32_t width = type ? type->GetSize() : 0;
    std::shared_ptr<CClassField> field;
    if (width == sizeof(uint8_t))
        field = MakeFlagField<uint8_t, A>(group, name, store->GetOffset(), store->GetSubOffset(), 0);
    else if (width == sizeof(uint16_t))
        field = MakeFlagField<uint16_t, A>(group, name, store->GetOffset(), store->GetSubOffset(), 0);
    else if (width == sizeof(uint32_t))
        field = MakeFlagField<uint32_t, A>(group, name, store->GetOffset(), store->GetSubOffset(), 0);
    if (!field)
    {
        TL_LOG_ERROR(0, "Flag %s has no flag store of 1, 2 or 4 bytes", name);
        return nullptr;
    }
    field->SetFlagStore(store);
    return field;
}

} // namespace Talon
