#pragma once

#include "core/Source/RTTI/ReferencePtr.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/ValueText.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "platform/Source/Utilities/Math.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

// The conversion table between the engine's value types, as one overload set:
// Convert(source, r_target) writes the target and answers true, or answers false and leaves the
// target untouched when the table has no entry. Variants answer every To... with one call, and the
// text forms of values are the rows from and to std::string, so both families read and write text
// the same way. Overloads are picked on the exact types: a source that only converts implicitly to
// a listed type falls through to the refusal.

namespace Talon
{

/// Truncates toward zero. NaN and values outside the 64-bit range give INT64_MIN (what the
/// processor's truncating conversion gives), so narrower integer targets keep defined low bits.
inline int64_t TruncateToInt64(double value)
{
    // -2^63 and 2^63 are exact doubles; every double in [-2^63, 2^63) converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value >= -kLimit && value < kLimit))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

/// The state of one flag bit group: unlike a plain bool it converts to every number, as 0 or 1.
struct FlagState
{
    bool isSet = false;
};

/// The number types a variant can hold.
template <class T>
concept VariantNumber = std::same_as<T, int> || std::same_as<T, unsigned int> || std::same_as<T, float> ||
    std::same_as<T, double>;

template <class T>
concept VariantInteger = std::same_as<T, char> || std::same_as<T, unsigned char> ||
    std::same_as<T, int16_t> || std::same_as<T, uint16_t> || std::same_as<T, int> ||
    std::same_as<T, unsigned int> || std::same_as<T, int64_t> || std::same_as<T, uint64_t>;

template <class T>
concept VariantFloating = std::same_as<T, float> || std::same_as<T, double>;

/// Not in the table: refused.
template <class Source, class Target> bool Convert(const Source& /*source*/, Target& /*r_target*/)
{
    return false;
}

/// Same type: copied unchanged (a reference keeps its cached object).
template <class T> bool Convert(const T& source, T& r_target)
{
    r_target = source;
    return true;
}

// ---- Numbers ---------------------------------------------------------------------------------------

/// Integers keep the low bits (int sign-extends, unsigned int zero-extends into 64 bits); floating
/// values truncate to 64 bits first.
template <VariantNumber Source, VariantInteger Target> bool Convert(const Source& source, Target& r_target)
{
    if constexpr (VariantFloating<Source>)
        r_target = static_cast<Target>(TruncateToInt64(source));
    else
        r_target = static_cast<Target>(source);
    return true;
}

template <VariantNumber Source, VariantFloating Target> bool Convert(const Source& source, Target& r_target)
{
    r_target = static_cast<Target>(source);
    return true;
}

/// Not zero; a NaN counts as not zero.
template <VariantNumber Source> bool Convert(const Source& source, bool& r_target)
{
    r_target = source != 0;
    return true;
}

inline bool Convert(const int& source, std::string& r_target)
{
    IntToString(source, r_target);
    return true;
}

/// Written as the signed number of the same bits, which atoi reads back to them.
inline bool Convert(const unsigned int& source, std::string& r_target)
{
    IntToString(static_cast<int>(source), r_target);
    return true;
}

inline bool Convert(const float& source, std::string& r_target)
{
    r_target = FloatToString(source);
    return true;
}

inline bool Convert(const double& source, std::string& r_target)
{
    DoubleToString(source, r_target);
    return true;
}

/// The text of a char vector's element; no variant holds a char, and text never reads back into one.
inline bool Convert(const char& source, std::string& r_target)
{
    IntToString(source, r_target);
    return true;
}

inline bool Convert(const bool& source, std::string& r_target)
{
    BoolToString(source, r_target);
    return true;
}

// ---- Text ------------------------------------------------------------------------------------------

/// A reference to the identifier read from the text, without cached object.
inline bool Convert(const std::string& source, base_reference_ptr& r_target)
{
    r_target.SetGuid(StringToLoomGuid(source));
    return true;
}

inline bool Convert(const std::string& source, LOOM_GUID& r_target)
{
    r_target = StringToLoomGuid(source);
    return true;
}

inline bool Convert(const std::string& source, color& r_target)
{
    r_target = StringToColor(source);
    return true;
}

inline bool Convert(const std::string& source, matrix4& r_target)
{
    r_target = StringToMatrix4(source);
    return true;
}

inline bool Convert(const std::string& source, matrix3& r_target)
{
    r_target = StringToMatrix3(source);
    return true;
}

inline bool Convert(const std::string& source, vec3& r_target)
{
    r_target = StringToVec3(source);
    return true;
}

inline bool Convert(const std::string& source, vec2& r_target)
{
    r_target = StringToVec2(source);
    return true;
}

inline bool Convert(const std::string& source, bool& r_target)
{
    r_target = StringToBool(source);
    return true;
}

inline bool Convert(const std::string& source, double& r_target)
{
    r_target = StringToDouble(source);
    return true;
}

inline bool Convert(const std::string& source, float& r_target)
{
    r_target = StringToFloat(source);
    return true;
}

inline bool Convert(const std::string& source, unsigned int& r_target)
{
    r_target = static_cast<unsigned int>(StringToInt(source));
    return true;
}

inline bool Convert(const std::string& source, int& r_target)
{
    r_target = StringToInt(source);
    return true;
}

/// Read as a 32-bit number and widened, so never beyond the 32-bit range.
inline bool Convert(const std::string& source, int64_t& r_target)
{
    r_target = StringToInt64(source);
    return true;
}

inline bool Convert(const std::string& source, uint64_t& r_target)
{
    r_target = static_cast<uint64_t>(StringToInt64(source));
    return true;
}

// ---- Compound values -------------------------------------------------------------------------------

inline bool Convert(const vec2& source, std::string& r_target)
{
    Vec2ToString(source, r_target);
    return true;
}

inline bool Convert(const vec3& source, std::string& r_target)
{
    Vec3ToString(source, r_target);
    return true;
}

inline bool Convert(const color& source, std::string& r_target)
{
    Float4ToString(source, r_target);
    return true;
}

// ---- Identifiers and references --------------------------------------------------------------------

/// The whole identifier, copy word included, without cached object.
inline bool Convert(const LOOM_GUID& source, base_reference_ptr& r_target)
{
    r_target.SetGuid(source);
    return true;
}

inline bool Convert(const LOOM_GUID& source, std::string& r_target)
{
    LoomGuidToString(source, r_target);
    return true;
}

/// The target's identifier, copy word included.
inline bool Convert(const base_reference_ptr& source, LOOM_GUID& r_target)
{
    r_target = source.GetGuid();
    return true;
}

inline bool Convert(const base_reference_ptr& source, std::string& r_target)
{
    LoomGuidToString(source.GetGuid(), r_target);
    return true;
}

// ---- Flags -----------------------------------------------------------------------------------------

template <class Target>
requires VariantInteger<Target> || VariantFloating<Target> || std::same_as<Target, bool>
bool Convert(const FlagState& source, Target& r_target)
{
    r_target = static_cast<Target>(source.isSet);
    return true;
}

inline bool Convert(const FlagState& source, std::string& r_target)
{
    BoolToString(source.isSet, r_target);
    return true;
}

} // namespace Talon
