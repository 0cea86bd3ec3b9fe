#pragma once

#include "Include/RTTI/Variant.h"
#include "Include/RTTI/VariantConversions.h"
#include "core/Source/RTTI/BuiltinTypes.h"
#include "core/Source/RTTI/ClassField.h"
#include "core/Source/RTTI/GuidMap.h"
#include "core/Source/RTTI/ReferencePtr.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CTypeInfo;

/// Everything that differs between the value types a reflected property can hold, in one place:
/// values, variants and typed fields are written once over it. One specialisation per type:
/// int, unsigned int, bool, float, double, char, std::string, vec2, vec3, color, quaternion,
/// LOOM_GUID and base_reference_ptr (every reference_ptr<T> is one).
///
/// Each specialisation has:
///   static std::shared_ptr<CTypeInfo> TypeRecord();  the built-in record (references: none)
///   static constexpr uint32_t kSizeCode;              the binary size code of a field of the type
///   static constexpr uint32_t kMinBinarySize;         fewest bytes one element's binary form takes
///   static constexpr bool kReadsText;                 false when FromText always refuses (char,
///                                                     quaternion), so lists refuse before clearing
///   static T Zero();                                   the zero value fields and values start from
///   static bool Equal(const T&, const T&);             floats as floats, compounds member-wise
///   static bool ToText(const T&, std::string& r_out);  false (r_out untouched) without a text form
///   static bool FromText(const std::string&, T& r_value);  false (unchanged) when it cannot be read
///   static uint32_t Save(IStreamWriter&, const T&);    bytes written (0 without a binary form)
///   static uint32_t Load(IStreamReader&, T& r_value);  bytes read
///   static bool Cast(const ICastInterface&, T& r_value);   the variant conversion into T
///   static void SetCopyWord(T&, uint32_t copyWord);    references: set the copy word, drop cache
///   static void Remap(T&, const GuidMap&);             references: follow the map, drop cache
/// SetCopyWord and Remap do nothing for the other types, so generic code calls them unconditionally.
template <class T> struct ValueTraits;

/// What the value types share: the value-initialised zero, text through the conversion table's
/// rows to and from std::string, no identifiers.
template <class T, uint32_t SizeCode, uint32_t MinBinarySize> struct CommonValueTraits
{
    static constexpr uint32_t kSizeCode = SizeCode;
    static constexpr uint32_t kMinBinarySize = MinBinarySize;
    static constexpr bool kReadsText = true;

    static std::shared_ptr<CTypeInfo> TypeRecord() { return TypeRecordOf<T>(); }
    static T Zero() { return T{}; }
    static bool Equal(const T& first, const T& second) { return first == second; }
    static bool ToText(const T& value, std::string& r_out) { return Convert(value, r_out); }
    static bool FromText(const std::string& text, T& r_value) { return Convert(text, r_value); }
    static void SetCopyWord(T& /*value*/, uint32_t /*copyWord*/) {}
    static void Remap(T& /*value*/, const GuidMap& /*map*/) {}
};

/// Types the stream reader and writer handle as one value of Size bytes.
template <class T, uint32_t Size> struct StreamedValueTraits : CommonValueTraits<T, Size, Size>
{
    static uint32_t Save(IStreamWriter& writer, const T& value) { return writer.Write(value); }
    static uint32_t Load(IStreamReader& reader, T& r_value) { return reader.Read(r_value); }
};

template <> struct ValueTraits<int> : StreamedValueTraits<int, 4>
{
    static bool Cast(const ICastInterface& variant, int& r_value) { return variant.ToInt(r_value); }
};

template <> struct ValueTraits<unsigned int> : StreamedValueTraits<unsigned int, 4>
{
    static bool Cast(const ICastInterface& variant, unsigned int& r_value) { return variant.ToUInt(r_value); }
};

template <> struct ValueTraits<bool> : StreamedValueTraits<bool, 1>
{
    static bool Cast(const ICastInterface& variant, bool& r_value) { return variant.ToBool(r_value); }
};

template <> struct ValueTraits<float> : StreamedValueTraits<float, 4>
{
    static bool Cast(const ICastInterface& variant, float& r_value) { return variant.ToFloat(r_value); }
};

/// Written as a signed number; never read from text.
template <> struct ValueTraits<char> : StreamedValueTraits<char, 1>
{
    static constexpr bool kReadsText = false;

    static bool Cast(const ICastInterface& variant, char& r_value) { return variant.ToChar(r_value); }
};

/// The eight bytes of the IEEE value, least significant first.
template <> struct ValueTraits<double> : CommonValueTraits<double, 8, 8>
{
    static uint32_t Save(IStreamWriter& writer, const double& value)
    {
        return writer.Write(std::bit_cast<int64_t>(value));
    }
    static uint32_t Load(IStreamReader& reader, double& r_value)
    {
        // Bytes that do not arrive keep the value's own, as with every other typed read.
        int64_t bits = std::bit_cast<int64_t>(r_value);
        const uint32_t count = reader.Read(bits);
        r_value = std::bit_cast<double>(bits);
        return count;
    }
    static bool Cast(const ICastInterface& variant, double& r_value) { return variant.ToDouble(r_value); }
};

/// The packed length, then the characters.
template <> struct ValueTraits<std::string> : CommonValueTraits<std::string, kVariableSizeCode, 1>
{
    static uint32_t Save(IStreamWriter& writer, const std::string& value)
    {
        return writer.WritePacked(value);
    }
    static uint32_t Load(IStreamReader& reader, std::string& r_value) { return reader.ReadPacked(r_value); }
    static bool Cast(const ICastInterface& variant, std::string& r_value)
    {
        return variant.ToString(r_value);
    }
};

template <> struct ValueTraits<vec2> : CommonValueTraits<vec2, 8, 8>
{
    static bool Equal(const vec2& first, const vec2& second)
    {
        return first.x == second.x && first.y == second.y;
    }
    static uint32_t Save(IStreamWriter& writer, const vec2& value)
    {
        return writer.Write(value.x) + writer.Write(value.y);
    }
    static uint32_t Load(IStreamReader& reader, vec2& r_value)
    {
        return reader.Read(r_value.x) + reader.Read(r_value.y);
    }
    static bool Cast(const ICastInterface& variant, vec2& r_value) { return variant.ToVec2(r_value); }
};

template <> struct ValueTraits<vec3> : CommonValueTraits<vec3, 12, 12>
{
    static bool Equal(const vec3& first, const vec3& second)
    {
        return first.x == second.x && first.y == second.y && first.z == second.z;
    }
    static uint32_t Save(IStreamWriter& writer, const vec3& value)
    {
        return writer.Write(value.x) + writer.Write(value.y) + writer.Write(value.z);
    }
    static uint32_t Load(IStreamReader& reader, vec3& r_value)
    {
        return reader.Read(r_value.x) + reader.Read(r_value.y) + reader.Read(r_value.z);
    }
    static bool Cast(const ICastInterface& variant, vec3& r_value) { return variant.ToVec3(r_value); }
};

/// One 32-bit word: alpha in bits 24-31, then red, green and blue, each channel times 255.
template <> struct ValueTraits<color> : CommonValueTraits<color, 4, 4>
{
    static uint32_t Save(IStreamWriter& writer, const color& value)
    {
        const uint32_t word = (ChannelByte(value.a) << 24) | (ChannelByte(value.r) << 16) |
                              (ChannelByte(value.g) << 8) | ChannelByte(value.b);
        return writer.Write(word);
    }
    static uint32_t Load(IStreamReader& reader, color& r_value)
    {
        uint32_t word = 0;
        const uint32_t count = reader.Read(word);
        if (count != sizeof(word))
            return count;
        r_value.a = ByteChannel(word >> 24);
        r_value.r = ByteChannel(word >> 16);
        r_value.g = ByteChannel(word >> 8);
        r_value.b = ByteChannel(word);
        return count;
    }
    static bool Cast(const ICastInterface& variant, color& r_value) { return variant.ToColor(r_value); }

private:
    /// The channel times 255, truncated. Channels are not clamped: one outside 0 to 1 (or NaN)
    /// keeps the low 8 bits of its defined truncation and never spills into its neighbours.
    static uint32_t ChannelByte(float channel)
    {
        return static_cast<uint32_t>(TruncateToInt64(channel * 255.0f)) & 0xFFu;
    }
    static float ByteChannel(uint32_t bits) { return static_cast<float>(bits & 0xFFu) * 0.003921569f; }
};

/// No text and no binary form.
template <> struct ValueTraits<quaternion> : CommonValueTraits<quaternion, 0, 0>
{
    static constexpr bool kReadsText = false;

    static bool Equal(const quaternion& first, const quaternion& second)
    {
        return first.x == second.x && first.y == second.y && first.z == second.z && first.w == second.w;
    }
    static uint32_t Save(IStreamWriter& /*writer*/, const quaternion& /*value*/) { return 0; }
    static uint32_t Load(IStreamReader& /*reader*/, quaternion& /*r_value*/) { return 0; }
    static bool Cast(const ICastInterface& variant, quaternion& r_value)
    {
        return variant.ToQuaternion(r_value);
    }
};

/// All 20 bytes, copy word included.
template <> struct ValueTraits<LOOM_GUID> : CommonValueTraits<LOOM_GUID, 20, 20>
{
    static uint32_t Save(IStreamWriter& writer, const LOOM_GUID& value) { return writer.Write(value); }
    static uint32_t Load(IStreamReader& reader, LOOM_GUID& r_value) { return reader.Read(r_value); }
    static bool Cast(const ICastInterface& variant, LOOM_GUID& r_value) { return variant.ToGuid(r_value); }
};

/// The target's 20-byte identifier; every write of one drops the cached object, so the next lock
/// looks the identifier up again.
template <> struct ValueTraits<base_reference_ptr> : CommonValueTraits<base_reference_ptr, 20, 20>
{
    /// A reference field binds its target class's record instead.
    static std::shared_ptr<CTypeInfo> TypeRecord() { return nullptr; }
    static uint32_t Save(IStreamWriter& writer, const base_reference_ptr& value)
    {
        return writer.Write(value.GetGuid());
    }
    static uint32_t Load(IStreamReader& reader, base_reference_ptr& r_value)
    {
        LOOM_GUID guid = r_value.GetGuid();
        const uint32_t count = reader.Read(guid);
        r_value.SetGuid(guid);
        return count;
    }
    static bool Cast(const ICastInterface& variant, base_reference_ptr& r_value)
    {
        return variant.ToReference(r_value);
    }
    static void SetCopyWord(base_reference_ptr& r_value, uint32_t copyWord) { r_value.SetCopyWord(copyWord); }
    /// The map's whole entry (its copy word included); an identifier it lacks stays.
    static void Remap(base_reference_ptr& r_value, const GuidMap& map)
    {
        r_value.SetGuid(CClassField::GetContextGuid(map, r_value.GetGuid()));
    }
};

} // namespace Talon
