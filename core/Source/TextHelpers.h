#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Talon
{

class IStreamReader;

/// The path with the suffix put before its last "." (wherever that is, even in a folder name),
/// or appended when there is none: "dir/name.ext" with "_hd" gives "dir/name_hd.ext".
std::string InsertNameSuffix(const std::string& path, const std::string& suffix);

/// Copies the text into the output (a null text as empty); always true.
bool ParseStringValue(std::string& r_value, const char* text);

/// Appends the pieces of the text between separators, in order. Every separator ends a piece, so
/// adjacent separators and a trailing one give empty pieces; an empty text adds nothing. Nothing
/// is trimmed.
void SplitString(std::vector<std::string>& r_pieces, char separator, const std::string& text);

/// Replaces the list by a 32-bit count followed by that many texts, each a 32-bit length and its
/// characters. Returns the bytes read. A count the stream cannot hold, or texts that end early,
/// are logged as errors; the list then keeps the texts that were read whole or in part.
uint32_t ReadTextList(IStreamReader& reader, std::vector<std::string>& r_texts);

} // namespace Talon
