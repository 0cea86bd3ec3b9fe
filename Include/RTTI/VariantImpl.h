#pragma once

#include "Include/RTTI/Variant.h"
#include "Include/RTTI/VariantConversions.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Talon
{

template <class T> class CVariantValImpl;

/// The conversions of every variant, written once: each answers the table of VariantConversions.h
/// for the value Self::Source() gives at the time of the call.
template <class Self> class CConvertingVariant : public CVariant
{
public:
    bool ToReference(base_reference_ptr& r_target) const override { return Convert(Source(), r_target); }
    bool ToGuid(LOOM_GUID& r_target) const override { return Convert(Source(), r_target); }
    bool ToColor(color& r_target) const override { return Convert(Source(), r_target); }
    bool ToQuaternion(quaternion& r_target) const override { return Convert(Source(), r_target); }
    bool ToMatrix4(matrix4& r_target) const override { return Convert(Source(), r_target); }
    bool ToMatrix3(matrix3& r_target) const override { return Convert(Source(), r_target); }
    bool ToVec3(vec3& r_target) const override { return Convert(Source(), r_target); }
    bool ToVec2(vec2& r_target) const override { return Convert(Source(), r_target); }
    bool ToChar(char& r_target) const override { return Convert(Source(), r_target); }
    bool ToString(std::string& r_target) const override { return Convert(Source(), r_target); }
    bool ToBool(bool& r_target) const override { return Convert(Source(), r_target); }
    bool ToDouble(double& r_target) const override { return Convert(Source(), r_target); }
    bool ToFloat(float& r_target) const override { return Convert(Source(), r_target); }
    bool ToUInt(unsigned int& r_target) const override { return Convert(Source(), r_target); }
    bool ToInt(int& r_target) const override { return Convert(Source(), r_target); }

    // Beyond the interfaces; the two 64-bit conversions give the same bits.
    bool ToInt64(int64_t& r_target) const { return Convert(Source(), r_target); }
    bool ToUInt64(uint64_t& r_target) const { return Convert(Source(), r_target); }
    bool ToUChar(unsigned char& r_target) const { return Convert(Source(), r_target); }

private:
    decltype(auto) Source() const { return static_cast<const Self*>(this)->Source(); }
};

/// A view of a T the variant does not own; the T must outlive it. Every conversion reads the T at
/// the time of the call, so the view follows later changes of its storage; Clone freezes the value.
template <class T> class CVariantImpl : public CConvertingVariant<CVariantImpl<T>>
{
public:
    explicit CVariantImpl(const T* value) : m_value(value) {}

    std::shared_ptr<IVariant> Clone() const override
    {
        return std::make_shared<CVariantValImpl<T>>(*m_value);
    }
    const T& Source() const { return *m_value; }

private:
    const T* m_value;
};

/// A variant that owns its T. Not copyable: the view it inherits points into itself.
template <class T> class CVariantValImpl : public CVariantImpl<T>
{
public:
    // Only the member's address is taken before the member is constructed.
    explicit CVariantValImpl(const T& value) : CVariantImpl<T>(&m_ownValue), m_ownValue(value) {}
    CVariantValImpl(const CVariantValImpl&) = delete;
    CVariantValImpl& operator=(const CVariantValImpl&) = delete;

private:
    T m_ownValue;
};

/// One bit group of a flags word seen as a bool: set when the word ANDed with the mask is not 0.
/// It converts to every number as 0 or 1 and to the text "1" or "0"; Clone freezes the state into a
/// bool variant.
template <class W> class CFlagVariantImpl : public CConvertingVariant<CFlagVariantImpl<W>>
{
    static_assert(std::is_same_v<W, unsigned char> || std::is_same_v<W, unsigned short> ||
                  std::is_same_v<W, unsigned int>);

public:
    CFlagVariantImpl(const W* word, W mask) : m_word(word), m_mask(mask) {}

    std::shared_ptr<IVariant> Clone() const override
    {
        return std::make_shared<CVariantValImpl<bool>>(Source().isSet);
    }
    FlagState Source() const { return FlagState{(*m_word & m_mask) != 0}; }

    // Beyond the interfaces: a flag also gives 16-bit integers.
    bool ToInt16(int16_t& r_target) const { return Convert(Source(), r_target); }
    bool ToUInt16(uint16_t& r_target) const { return Convert(Source(), r_target); }

private:
    const W* m_word;
    W m_mask;
};

} // namespace Talon
