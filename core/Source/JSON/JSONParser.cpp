#include "core/Source/JSON/JSONParser.h"

#include "core/Source/JSON/JSONNode.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/Utilities/ErrorMacros.h"

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Talon
{

namespace
{

// Deeper objects than any settings document holds; the limit keeps a hostile document from
// exhausting the stack.
constexpr int kMaxDepth = 512;

constexpr uint32_t kMaxLength = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

} // namespace

std::shared_ptr<CJSONNode> CJSONParser::ParseFile(const std::string& path)
{
    const std::shared_ptr<IStream> stream = FileStream::OpenRead(path);
    if (!stream)
        return nullptr;
    const uint32_t size = stream->GetLength();
    TL_FAIL_COND_MSG(size > kMaxLength, nullptr, "JSON file %s is too large: %u bytes.", path.c_str(), size);
    m_buffer.resize(size);
    m_buffer.resize(stream->Read(m_buffer.data(), size));
    return ParseBuffer();
}

std::shared_ptr<CJSONNode> CJSONParser::ParseText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text);
    TL_FAIL_COND_MSG(size > kMaxLength, nullptr, "JSON text is too large: %zu bytes.", size);
    m_buffer.assign(text, size);
    return ParseBuffer();
}

std::shared_ptr<CJSONNode> CJSONParser::ParseBuffer()
{
    m_length = static_cast<int32_t>(m_buffer.size());
    std::shared_ptr<CJSONNode> root = ParseDocument();
    std::string().swap(m_buffer);
    m_length = 0;
    return root;
}

std::shared_ptr<CJSONNode> CJSONParser::ParseDocument()
{
    if (m_length <= 0)
        return nullptr;
    const size_t first = m_buffer.find('{');
    if (first == std::string::npos)
        return nullptr;
    // A document with no "}" at all reads as an empty object, as an unmatched brace does inside.
    const size_t closing = m_buffer.rfind('}');
    const size_t last = closing != std::string::npos ? closing : first;
    // Reading is lenient and takes the last "}" for the end, so a document cut short still reads in
    // part; it must not pass for a whole one.
    if (!IsClosed(first))
        TL_LOG_ERROR(0,
                     "Error in JSON file! The '{' in position: %d is never closed. The document is damaged.",
                     static_cast<int32_t>(first));

    auto root = std::make_shared<CJSONNode>();
    ParseNode(static_cast<int32_t>(first), static_cast<int32_t>(last), *root, 0);
    return root;
}

void CJSONParser::ParseNode(int32_t first, int32_t last, CJSONNode& node, int depth)
{
    TL_FAIL_COND_MSG(depth >= kMaxDepth, ,
                     "Error in JSON file! Objects nested deeper than %d levels in position: %d. Unable to "
                     "read node.",
                     kMaxDepth, first);

    std::string key;
    bool pending = false;
    // The byte just before the closing brace is never visited: a well-formed document has a quote
    // or white space there, both already consumed or meaningless.
    for (int32_t i = first + 1; i < last - 1; ++i)
    {
        switch (m_buffer[i])
        {
        case '"':
        {
            const int32_t end = FindStringEnd(i);
            if (end < 0)
                return;
            std::string text = m_buffer.substr(i + 1, end - i - 1);
            if (pending)
            {
                node.AddValue(key, UnescapeQuotes(text));
                pending = false;
            }
            else
            {
                key = std::move(text);
            }
            i = end;
            break;
        }
        case ':':
            pending = true;
            break;
        case '{':
        {
            const int32_t end = FindMatchingBrace(i);
            if (pending)
            {
                auto child = std::make_shared<CJSONNode>();
                ParseNode(i, end, *child, depth + 1);
                node.AddChild(key, child);
                pending = false;
            }
            i = end;
            break;
        }
        case '[':
        {
            const int32_t end = FindMatchingBrace(i);
            auto array = std::make_shared<CJSONNode>();
            node.AddChild(key, array);
            if (pending)
            {
                // Only object items are read; strings, numbers and nested arrays are stepped over.
                std::vector<std::pair<int32_t, int32_t>> items;
                for (int32_t j = i + 1; j < end; ++j)
                {
                    if (m_buffer[j] != '{')
                        continue;
                    const int32_t itemEnd = FindMatchingBrace(j);
                    items.emplace_back(j, itemEnd);
                    j = itemEnd;
                }
                for (const auto& [itemFirst, itemLast] : items)
                {
                    auto element = std::make_shared<CJSONNode>();
                    ParseNode(itemFirst, itemLast, *element, depth + 1);
                    array->AddElement(element);
                }
                pending = false;
            }
            i = end;
            break;
        }
        case '}':
        case ']':
            TL_LOG_ERROR(
                0, "Error in JSON file! Unexpected character '%c' in position: %d. Unable to read node.",
                m_buffer[i], i);
            return;
        default:
            break;
        }
    }
}

int32_t CJSONParser::FindStringEnd(int32_t open) const
{
    for (int32_t i = open + 1; i < m_length - 1; ++i)
    {
        if (m_buffer[i] == '\\')
            ++i;
        else if (m_buffer[i] == '"')
            return i;
    }
    return -1;
}

int32_t CJSONParser::FindMatchingBrace(int32_t open) const
{
    int depth = 1;
    for (int32_t i = open + 1; i < m_length - 1; ++i)
    {
        const char c = m_buffer[i];
        if (c == '{' || c == '[')
        {
            ++depth;
        }
        else if (c == '}' || c == ']')
        {
            if (depth == 1)
                return i;
            --depth;
        }
    }
    return open;
}

bool CJSONParser::IsClosed(size_t first) const
{
    int depth = 0;
    for (size_t i = first; i < m_buffer.size(); ++i)
    {
        switch (m_buffer[i])
        {
        case '"':
            for (++i; i < m_buffer.size() && m_buffer[i] != '"'; ++i)
                i += m_buffer[i] == '\\' ? 1 : 0;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

std::string CJSONParser::UnescapeQuotes(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"')
            continue;
        result += text[i];
    }
    return result;
}

} // namespace Talon
