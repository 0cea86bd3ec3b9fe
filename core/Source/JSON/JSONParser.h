#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CJSONNode;

/// Reads a settings document into a CJSONNode tree. The reader is deliberately lenient: it knows
/// objects, string members and arrays of objects and steps over everything else, so documents
/// written for it carry every scalar (numbers and flags too) as a string. It scans by index and
/// never reads outside the document, whatever the bytes are. One parser serves one parse at a
/// time; the tree it returns is shared and never changed afterwards.
class CJSONParser
{
public:
    /// Null when the file cannot be opened or holds no "{". The path goes to the platform file
    /// layer as it is, not through the game's file system.
    std::shared_ptr<CJSONNode> ParseFile(const std::string& path);
    /// Null when the text is null, empty or holds no "{"; the text ends at its first zero byte.
    std::shared_ptr<CJSONNode> ParseText(const char* text);

private:
    std::shared_ptr<CJSONNode> ParseBuffer();
    std::shared_ptr<CJSONNode> ParseDocument();
    void ParseNode(int32_t first, int32_t last, CJSONNode& node, int depth);
    /// The closing quote of the string opened at `open`, or -1 when the document ends first.
    int32_t FindStringEnd(int32_t open) const;
    /// The byte closing the brace or bracket opened at `open`, or `open` itself when none does.
    /// Braces and brackets count alike, and quotes are not looked at.
    int32_t FindMatchingBrace(int32_t open) const;
    /// Whether the object opened at first is closed, strings taken into account.
    bool IsClosed(size_t first) const;
    static std::string UnescapeQuotes(const std::string& text);

    std::string m_buffer;
    int32_t m_length = 0;
};

} // namespace Talon
