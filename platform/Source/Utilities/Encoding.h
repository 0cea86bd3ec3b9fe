#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Talon
{

class IStreamWriter;
class IStreamReader;

namespace Util
{

/// 32-bit FNV-1a of a zero-terminated text with every byte sign-extended before it is mixed in.
/// Stored name hashes (package file maps included) depend on the sign extension: keep it.
uint32_t HashString(const char* text);
/// Standard 32-bit FNV-1a (bytes taken as 0-255); agrees with HashString on ASCII only.
uint32_t HashBytes(const void* data, size_t length);

inline constexpr size_t kSha1DigestSize = 20;
/// Writes the SHA-1 digest of the data into r_digest (kSha1DigestSize bytes, standard order).
void Sha1(uint8_t* r_digest, const void* data, size_t length);

/// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
int HexDigitValue(char c);
/// Two upper-case hexadecimal digits per byte.
std::string HexEncode(const void* data, size_t length);
std::string HexEncode(const std::string& data);
/// Pairs of digits to bytes; a character that is not a hexadecimal digit counts as 0 and a final
/// unpaired character is ignored. Never fails.
std::string HexDecode(const char* text, size_t length);
std::string HexDecode(const std::string& text);

/// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(const void* data, size_t length);
std::string Base64Encode(const std::string& data);
/// Decodes padded Base64. A character outside the alphabet (white space included), a misplaced '='
/// or a last group of fewer than four characters is logged and gives an empty result, which an
/// empty text gives as well.
std::vector<uint8_t> Base64Decode(const char* text, size_t length);
std::string Base64DecodeToString(const char* text, size_t length);
std::string Base64DecodeToString(const std::string& text);

/// Each byte the test picks becomes "%" and two upper-case hexadecimal digits; the others stay.
std::string PercentEncode(std::string_view text, bool (*mustEncode)(char c));
/// Percent-encodes every byte except ASCII letters and digits, the unreserved marks and the
/// reserved characters, so a whole URL keeps its structure.
std::string UrlEncode(const char* text, size_t length);
std::string UrlEncode(const std::string& text);

/// Escapes UTF-8 text for HTML: markup characters become entities, control characters and
/// everything from 0x80 up become numeric references, invalid sequences become '?'.
std::string HtmlEscape(const char* text, size_t length);
std::string HtmlEscape(const std::string& text);
std::string HtmlEscape(const char* text);

// Packed unsigned integer: 1 to 5 bytes, most significant first, the length given by the leading
// one bits of the first byte (0xxxxxxx, 10xxxxxx, 110xxxxx, 1110xxxx, 11110000 + 4 bytes).

inline constexpr size_t kMaxPackedUIntSize = 5;
/// Returned by GetPackedUIntLength for a first byte of 0xF8 or above.
inline constexpr size_t kInvalidPackedUIntLength = 6;

/// Writes value into r_buffer (at least kMaxPackedUIntSize bytes) using at least minLength bytes
/// (0 and 1 give the shortest form, 5 forces the five-byte form); returns the bytes written.
size_t EncodePackedUInt(uint32_t value, uint8_t* r_buffer, unsigned minLength);
/// The whole length (1-5) announced by a first byte, kInvalidPackedUIntLength when it is invalid.
size_t GetPackedUIntLength(uint8_t firstByte);
/// Decodes the integer starting at bytes; returns the bytes consumed, or 0 (value 0) for an
/// invalid first byte. bytes must hold the whole encoding.
size_t DecodePackedUInt(uint32_t& r_value, const uint8_t* bytes);
/// Decodes an integer of a known length (1-5) from length bytes; 0 (value 0) for any other length.
size_t DecodePackedUIntWithLength(uint32_t& r_value, size_t length, const uint8_t* bytes);
/// Encodes and hands the bytes to the writer in one raw write; returns what that write reports.
size_t WritePackedUInt(uint32_t value, const std::shared_ptr<IStreamWriter>& writer, unsigned minLength);
/// Reads one byte, then the rest of the integer in one raw read; returns the sum of the counts
/// reported, or 0 (value 0) after an invalid first byte, which stays consumed.
size_t ReadPackedUInt(uint32_t& r_value, const std::shared_ptr<IStreamReader>& reader);

} // namespace Util
} // namespace Talon
