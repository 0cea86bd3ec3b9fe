#include "core/Source/TextHelpers.h"

#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <iterator>
#include <optional>

namespace Talon
{

namespace
{

/// Every text of a list takes at least its 32-bit length.
constexpr uint32_t kTextLengthSize = sizeof(uint32_t);

const char* StreamName(IStreamReader& reader)
{
    const std::shared_ptr<IStream> stream = reader.GetStream();
    return stream ? stream->GetName() : "";
}

/// How many texts the rest of the stream could hold at most; unknown for a stream that cannot
/// tell its length.
std::optional<uint32_t> TextsThatFit(IStreamReader& reader)
{
    const std::shared_ptr<IStream> stream = reader.GetStream();
    if (!stream || !stream->CanSeek())
        return std::nullopt;
    const uint32_t length = stream->GetLength();
    const uint32_t position = stream->GetPosition();
    return length > position ? (length - position) / kTextLengthSize : 0;
}

} // namespace

std::string InsertNameSuffix(const std::string& path, const std::string& suffix)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path + suffix;
    std::string result = path;
    result.insert(dot, suffix);
    return result;
}

bool ParseStringValue(std::string& r_value, const char* text)
{
    r_value = text != nullptr ? text : "";
    return true;
}

void SplitString(std::vector<std::string>& r_pieces, char separator, const std::string& text)
{
    std::vector<std::string> pieces;
    Util::Split(text, pieces, std::string(1, separator), false, false);
    r_pieces.insert(r_pieces.end(), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
}

uint32_t ReadTextList(IStreamReader& reader, std::vector<std::string>& r_texts)
{
    r_texts.clear();
    uint32_t count = 0;
    uint32_t total = reader.Read(count);
    if (total < sizeof(count))
    {
        TL_LOG_ERROR(0, "Failed to read text list count from %s stream.", StreamName(reader));
        return total;
    }

    // A damaged count must not size the list: check it against what the stream still holds.
    const std::optional<uint32_t> fit = TextsThatFit(reader);
    if (fit && count > *fit)
    {
        TL_LOG_ERROR(0, "Text list of %u entries does not fit in the rest of %s stream.", count,
                     StreamName(reader));
        return total;
    }
    if (fit)
        r_texts.reserve(count);

    for (uint32_t i = 0; i < count; ++i)
    {
        std::string text;
        const uint32_t read = reader.Read(text);
        total += read;
        if (read < kTextLengthSize)
        {
            TL_LOG_ERROR(0, "Text list of %s stream ends after %u of %u entries.", StreamName(reader), i,
                         count);
            return total;
        }
        r_texts.push_back(std::move(text));
    }
    return total;
}

} // namespace Talon
