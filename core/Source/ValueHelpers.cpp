#include "core/Source/ValueHelpers.h"

#include "platform/Source/IO/StreamWriter.h"

namespace Talon
{

namespace
{

uint32_t ChannelByte(float channel)
{
    return static_cast<uint32_t>(static_cast<int>(static_cast<double>(channel) * 255.0));
}

} // namespace

uint32_t Color::ToARGB(const color& value)
{
    uint32_t word = ChannelByte(value.a);
    word = (word << 8) | ChannelByte(value.r);
    word = (word << 8) | ChannelByte(value.g);
    word = (word << 8) | ChannelByte(value.b);
    return word;
}

matrix4& InitIdentityMatrix(matrix4& r_matrix)
{
    r_matrix = matrix4();
    return r_matrix;
}

int32_t WriteStringList(IStreamWriter& writer, const std::vector<std::string>& list)
{
    uint32_t written = writer.Write(static_cast<int>(list.size()));
    for (const std::string& text : list)
        written += writer.Write(text);
    return static_cast<int32_t>(written);
}

} // namespace Talon
