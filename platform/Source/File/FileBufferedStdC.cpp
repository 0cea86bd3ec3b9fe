#include "platform/Source/File/FileBufferedStdC.h"

#include "layer/crt/FileDescriptor.h"
#include "layer/crt/NativePath.h"
#include "platform/Source/Utilities/Log.h"

#include <climits>

namespace Talon
{

namespace
{

const char* ModeText(FileOpenMode mode)
{
    switch (mode)
    {
    case FileModeRead:
        return "rb";
    case FileModeWrite:
        return "wb";
    case FileModeReadWrite:
        return "ab+";
    case FileModeAppend:
        return "ab";
    }
    return nullptr;
}

} // namespace

FileBufferedStdC::~FileBufferedStdC()
{
    Close();
}

bool FileBufferedStdC::Initialize(const std::string& utf8Path, FileOpenMode mode)
{
    const char* modeText = ModeText(mode);
    if (modeText == nullptr)
    {
        TL_LOG_ERROR(0, "Unknown file open mode.");
        return false;
    }
    Close();
    // The path goes to the system as the bytes it was given: a detour through wide text would cut
    // a name that is not valid UTF-8 short, and name another file.
    m_file = Layer::Crt::OpenNativeFile(utf8Path, modeText);
    if (m_file != nullptr && mode == FileModeReadWrite)
        std::fseek(m_file, 0, SEEK_SET);
    return m_file != nullptr;
}

int FileBufferedStdC::Close()
{
    if (m_file == nullptr)
        return 0;
    const int result = std::fclose(m_file);
    m_file = nullptr;
    m_direction = Direction::None;
    return result;
}

bool FileBufferedStdC::SetLength(uint32_t)
{
    return false;
}

uint32_t FileBufferedStdC::GetLength()
{
    if (m_file == nullptr)
        return 0;
    const long here = std::ftell(m_file);
    if (here < 0 || std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    m_direction = Direction::None;
    if (end < 0)
        return 0;
    return end > static_cast<long>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(end);
}

bool FileBufferedStdC::IsEndOfFile()
{
    return m_file != nullptr && std::feof(m_file) != 0;
}

bool FileBufferedStdC::Seek(int32_t offset, int origin)
{
    int whence = 0;
    if (m_file == nullptr || !Layer::Crt::ToSystemWhence(origin, whence))
        return false;
    m_direction = Direction::None;
    return std::fseek(m_file, offset, whence) == 0;
}

int32_t FileBufferedStdC::Tell()
{
    if (m_file == nullptr)
        return -1;
    const long position = std::ftell(m_file);
    return (position < 0 || position > INT32_MAX) ? -1 : static_cast<int32_t>(position);
}

int FileBufferedStdC::ReadByte()
{
    if (m_file == nullptr)
        return -1;
    TurnTo(Direction::Reading);
    return std::fgetc(m_file);
}

int FileBufferedStdC::WriteByte(int value)
{
    if (m_file == nullptr)
        return -1;
    TurnTo(Direction::Writing);
    return std::fputc(value, m_file);
}

uint32_t FileBufferedStdC::Read(void* buffer, uint32_t count)
{
    if (m_file == nullptr || count == 0)
        return 0;
    TurnTo(Direction::Reading);
    return static_cast<uint32_t>(std::fread(buffer, 1, count, m_file));
}

uint32_t FileBufferedStdC::Write(const void* buffer, uint32_t count)
{
    if (m_file == nullptr || count == 0)
        return 0;
    TurnTo(Direction::Writing);
    return static_cast<uint32_t>(std::fwrite(buffer, 1, count, m_file));
}

void FileBufferedStdC::TurnTo(Direction direction)
{
    // A C stream must be flushed or positioned between a write and a read (and the other way
    // round); without it the runtime may hand back stale buffer contents or write at the wrong
    // place. Positioning on the spot does both.
    if (m_direction != Direction::None && m_direction != direction)
        std::fseek(m_file, 0, SEEK_CUR);
    m_direction = direction;
}

} // namespace Talon
