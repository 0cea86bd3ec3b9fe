#pragma once

#include "Include/RTTI/ValueTraits.h"
#include "Include/RTTI/VectorElements.h"
#include "core/Source/RTTI/GuidMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Talon
{

/// A free-standing, type-tagged holder of one datum of a field's type (CSimpleValue<T>) or of a
/// vector of them (CVectorValue<T>), apart from any object. Fields make empty ones (CreateValue);
/// property overrides keep them. An operation an implementation does not support answers false
/// (the element count 0) and changes nothing. Game thread only.
class IValue
{
public:
    virtual ~IValue() = default;

    /// Copies the T (for vectors: the whole vector of T) at source. The copy word becomes the last
    /// word of every identifier a reference value stores.
    virtual bool SetValue(const void* /*source*/, uint32_t /*copyWord*/) { return false; }
    virtual void* GetValuePtr() { return nullptr; }
    virtual std::shared_ptr<IValue> Clone() const = 0;
    /// References follow the map (an identifier it lacks stays); the cache is dropped either way.
    virtual bool RemapGuids(const GuidMap& /*map*/) { return false; }
    virtual bool FromString(const std::string& /*text*/, uint32_t /*copyWord*/) { return false; }
    virtual bool ToString(std::string& /*r_out*/) const { return false; }
    virtual bool GetElementString(int /*index*/, std::string& /*r_out*/) const { return false; }
    virtual bool AddElementFromString(const std::string& /*text*/) { return false; }
    virtual bool RemoveLastElement() { return false; }
    virtual bool InsertDefaultElement(int /*index*/) { return false; }
    virtual bool InsertElementFromString(int /*index*/, const std::string& /*text*/) { return false; }
    virtual bool SetElementFromString(int /*index*/, const std::string& /*text*/) { return false; }
    virtual bool Resize(int /*count*/) { return false; }
    virtual bool RemoveElement(int /*index*/) { return false; }
    virtual bool MoveElementDown(unsigned /*index*/) { return false; }
    virtual bool MoveElementUp(unsigned /*index*/) { return false; }
    virtual int GetElementCount() const { return 0; }
    virtual bool GetElement(int /*index*/, void* /*r_out*/) const { return false; }
    virtual bool AddElement(const void* /*value*/) { return false; }
    virtual bool InsertElement(int /*index*/, const void* /*value*/) { return false; }
    virtual bool SetElement(int /*index*/, const void* /*value*/) { return false; }
};

/// One T. The element operations keep IValue's refusals.
template <class T> class CSimpleValue : public IValue
{
public:
    bool SetValue(const void* source, uint32_t copyWord) override
    {
        if (source == nullptr)
            return false;
        m_value = *static_cast<const T*>(source);
        Traits::SetCopyWord(m_value, copyWord);
        return true;
    }
    void* GetValuePtr() override { return &m_value; }
    std::shared_ptr<IValue> Clone() const override { return std::make_shared<CSimpleValue>(*this); }
    bool RemapGuids(const GuidMap& map) override
    {
        // Plain identifiers are data: only references follow the objects they name.
        if constexpr (!kHoldsReferences)
            return false;
        Traits::Remap(m_value, map);
        return true;
    }
    bool FromString(const std::string& text, uint32_t copyWord) override
    {
        if (!Traits::FromText(text, m_value))
            return false;
        Traits::SetCopyWord(m_value, copyWord);
        return true;
    }
    bool ToString(std::string& r_out) const override { return Traits::ToText(m_value, r_out); }

private:
    using Traits = ValueTraits<T>;
    static constexpr bool kHoldsReferences = std::is_same_v<T, base_reference_ptr>;

    T m_value = Traits::Zero();
};

/// A vector of T, with the element operations of VectorElements.h (checked indices, '|' lists).
template <class T> class CVectorValue : public IValue
{
public:
    bool SetValue(const void* source, uint32_t copyWord) override
    {
        if (source == nullptr)
            return false;
        m_values = *static_cast<const std::vector<T>*>(source);
        VectorElements::SetCopyWords(m_values, copyWord);
        return true;
    }
    void* GetValuePtr() override { return &m_values; }
    std::shared_ptr<IValue> Clone() const override { return std::make_shared<CVectorValue>(*this); }
    bool RemapGuids(const GuidMap& map) override
    {
        if constexpr (!kHoldsReferences)
            return false;
        VectorElements::Remap(m_values, map);
        return true;
    }
    bool FromString(const std::string& text, uint32_t copyWord) override
    {
        return VectorElements::FromListText(text, copyWord, nullptr, m_values);
    }
    bool ToString(std::string& r_out) const override { return VectorElements::ToListText(m_values, r_out); }
    bool GetElementString(int index, std::string& r_out) const override
    {
        const T* element = VectorElements::At(m_values, index);
        return element != nullptr && Traits::ToText(*element, r_out);
    }
    // Elements read one by one from text keep the text's own copy word (0).
    bool AddElementFromString(const std::string& text) override
    {
        return InsertElementFromString(GetElementCount(), text);
    }
    bool RemoveLastElement() override { return VectorElements::PopBack(m_values); }
    bool InsertDefaultElement(int index) override
    {
        return VectorElements::InsertAt(m_values, index, Traits::Zero());
    }
    bool InsertElementFromString(int index, const std::string& text) override
    {
        T element = Traits::Zero();
        return VectorElements::Parse(text, 0, element) &&
               VectorElements::InsertAt(m_values, index, std::move(element));
    }
    bool SetElementFromString(int index, const std::string& text) override
    {
        T* element = VectorElements::At(m_values, index);
        return element != nullptr && VectorElements::Parse(text, 0, *element);
    }
    bool Resize(int count) override { return VectorElements::Resize(m_values, count); }
    bool RemoveElement(int index) override { return VectorElements::RemoveAt(m_values, index); }
    bool MoveElementDown(unsigned index) override { return VectorElements::MoveDown(m_values, index); }
    bool MoveElementUp(unsigned index) override { return VectorElements::MoveUp(m_values, index); }
    int GetElementCount() const override { return static_cast<int>(m_values.size()); }
    bool GetElement(int index, void* r_out) const override
    {
        const T* element = VectorElements::At(m_values, index);
        if (element == nullptr || r_out == nullptr)
            return false;
        *static_cast<T*>(r_out) = *element;
        return true;
    }
    bool AddElement(const void* value) override { return InsertElement(GetElementCount(), value); }
    bool InsertElement(int index, const void* value) override
    {
        return value != nullptr && VectorElements::InsertAt(m_values, index, *static_cast<const T*>(value));
    }
    bool SetElement(int index, const void* value) override
    {
        T* element = VectorElements::At(m_values, index);
        if (element == nullptr || value == nullptr)
            return false;
        *element = *static_cast<const T*>(value);
        return true;
    }

private:
    using Traits = ValueTraits<T>;
    static constexpr bool kHoldsReferences = std::is_same_v<T, base_reference_ptr>;

    std::vector<T> m_values;
};

} // namespace Talon
