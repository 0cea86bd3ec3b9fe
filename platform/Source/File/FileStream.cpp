#include "platform/Source/File/FileStream.h"

namespace Talon
{

std::shared_ptr<IStream> FileStream::Open(const std::string& path, FileOpenMode mode,
                                          FileLocation defaultLocation, FileKind kind)
{
    std::shared_ptr<FileStream> stream(new FileStream());
    if (!stream->m_handle.Open(path, mode, defaultLocation, kind))
        return nullptr;
    stream->m_name = path;
    return stream;
}

std::shared_ptr<IStream> FileStream::OpenRead(const std::string& path, FileLocation defaultLocation,
                                              FileKind kind)
{
    return Open(path, FileModeRead, defaultLocation, kind);
}

std::shared_ptr<IStream> FileStream::OpenWrite(const std::string& path, FileLocation defaultLocation,
                                               FileKind kind)
{
    return Open(path, FileModeWrite, defaultLocation, kind);
}

void FileStream::Close()
{
    m_handle.Close();
}

uint32_t FileStream::Read(void* buffer, uint32_t count)
{
    return m_handle.Read(buffer, count);
}

uint32_t FileStream::Write(const void* buffer, uint32_t count)
{
    FileInterface* file = m_handle.GetFile();
    return file != nullptr ? file->Write(buffer, count) : 0;
}

int FileStream::ReadByte()
{
    FileInterface* file = m_handle.GetFile();
    return file != nullptr ? file->ReadByte() : -1;
}

int FileStream::WriteByte(int value)
{
    return m_handle.WriteByte(value & 0xFF);
}

bool FileStream::Seek(int32_t offset, int origin)
{
    FileInterface* file = m_handle.GetFile();
    return file != nullptr && file->Seek(offset, origin);
}

uint32_t FileStream::GetPosition()
{
    FileInterface* file = m_handle.GetFile();
    return file != nullptr ? static_cast<uint32_t>(file->Tell()) : 0;
}

bool FileStream::CanRead()
{
    const FileOpenMode mode = m_handle.GetMode();
    return mode == FileModeRead || mode == FileModeReadWrite;
}

bool FileStream::CanWrite()
{
    const FileOpenMode mode = m_handle.GetMode();
    return mode == FileModeWrite || mode == FileModeReadWrite || mode == FileModeAppend;
}

bool FileStream::CanSeek()
{
    return true;
}

bool FileStream::SetLength(uint32_t length)
{
    FileInterface* file = m_handle.GetFile();
    return file != nullptr && file->SetLength(length);
}

uint32_t FileStream::GetLength()
{
    return m_handle.GetLength();
}

const char* FileStream::GetName()
{
    return m_name.c_str();
}

bool FileExists(const std::string& path, FileLocation defaultLocation)
{
    FileHandle handle;
    return handle.Open(path, FileModeRead, defaultLocation, FileKindDefault);
}

} // namespace Talon
