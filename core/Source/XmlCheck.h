#pragma once

#include <string>

// Checks that a data file which must be XML parses, before it is loaded, and says where it breaks
// when it does not. Nothing of the parsed document is kept.

namespace Talon
{

/// Elements nested deeper than this are refused before parsing, with the error text "Line L,
/// Column C: elements nested too deeply" at the element that goes too deep: the parser descends
/// one call per element (some 150 bytes of stack each), and a deeper text could exhaust the
/// stack, the 64 KB of a background task's thread included.
inline constexpr int kXmlCheckMaxDepth = 256;

/// True when the length bytes of the text (not necessarily zero-terminated) are well-formed XML;
/// a UTF-8 byte-order mark at the start is skipped. On failure the error text, when given, becomes
/// "Line L, Column C: " and the parser's message (both 1-based; a carriage return, a line feed or
/// both together end a line), or the bare message when the parser could not say where; on success
/// it keeps what it held. A negative length, or a null text with a positive length, is logged and
/// fails without touching the error text.
bool CheckXmlText(const char* text, int length, std::string* r_error);

/// CheckXmlText over a zero-terminated text.
bool CheckXmlString(const char* text, std::string* r_error);

} // namespace Talon
