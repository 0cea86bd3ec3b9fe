#include "platform/Source/IO/Stream.h"

#include "platform/Source/Utilities/Log.h"

#include <algorithm>

namespace Talon
{

namespace
{

// One fixed buffer on the stack: copies run between any two stream classes without allocating.
constexpr uint32_t kCopyBufferSize = 4096;

} // namespace

uint8_t* BaseStream::GetData()
{
    return nullptr;
}

void BaseStream::Close() {}

uint32_t BaseStream::Read(void*, uint32_t)
{
    return 0;
}

uint32_t BaseStream::Write(const void*, uint32_t)
{
    return 0;
}

int BaseStream::ReadByte()
{
    if (!CanRead())
        return -1;
    uint8_t byte = 0;
    if (Read(&byte, 1) != 1)
        return -1;
    return byte;
}

int BaseStream::WriteByte(int value)
{
    if (!CanWrite())
        return 0;
    const uint8_t byte = static_cast<uint8_t>(value);
    return static_cast<int>(Write(&byte, 1));
}

bool BaseStream::Seek(int32_t, int)
{
    return false;
}

uint32_t BaseStream::GetPosition()
{
    return 0;
}

bool BaseStream::CanRead()
{
    return false;
}

bool BaseStream::CanWrite()
{
    return false;
}

bool BaseStream::CanSeek()
{
    return false;
}

bool BaseStream::SetLength(uint32_t)
{
    return false;
}

uint32_t BaseStream::GetLength()
{
    return 0;
}

bool BaseStream::IsEndOfStream()
{
    return GetPosition() >= GetLength();
}

const char* BaseStream::GetName()
{
    return "";
}

bool BaseStream::CopyTo(const std::shared_ptr<IStream>& target)
{
    uint8_t buffer[kCopyBufferSize];
    while (!IsEndOfStream())
    {
        const uint32_t count = Read(buffer, kCopyBufferSize);
        if (count == 0)
            return true;
        if (target->Write(buffer, count) != count)
        {
            TL_LOG_ERROR(0, "Failed to write to %s stream.", target->GetName());
            return false;
        }
    }
    return true;
}

bool BaseStream::CopyFragmentTo(const std::shared_ptr<IStream>& target, uint32_t count)
{
    // A short source shows itself by a read of 0.
    uint8_t buffer[kCopyBufferSize];
    uint32_t remaining = count;
    while (remaining > 0)
    {
        const uint32_t read = Read(buffer, std::min(remaining, kCopyBufferSize));
        if (read == 0)
        {
            TL_LOG_ERROR(0, "Failed to read from %s stream.", GetName());
            return false;
        }
        if (target->Write(buffer, read) != read)
        {
            TL_LOG_ERROR(0, "Failed to write to %s stream.", target->GetName());
            return false;
        }
        remaining -= read;
    }
    return true;
}

} // namespace Talon
