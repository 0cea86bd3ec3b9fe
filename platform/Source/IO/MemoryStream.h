#pragma once

#include "platform/Source/IO/Stream.h"

#include <string>
#include <vector>

namespace Talon
{

/// A stream over bytes in memory: an owned buffer that grows as it is written, or a caller's
/// buffer that it neither owns nor resizes.
class MemoryStream : public BaseStream
{
public:
    /// Empty, growable and writable.
    static std::shared_ptr<IStream> CreateEmpty(const char* name = nullptr);
    /// Growable, holding size zero bytes.
    static std::shared_ptr<IStream> CreateWithSize(uint32_t size, bool writable, const char* name = nullptr);
    /// Null data: as CreateWithSize. copy: an owned, growable copy. Otherwise the stream works on
    /// the caller's bytes, which must outlive it; writes change them and never grow them.
    static std::shared_ptr<IStream> CreateFromBuffer(void* data, uint32_t size, bool writable, bool copy,
                                                     const char* name = nullptr);

    bool Initialize(void* data, uint32_t size, bool writable, bool copy, const char* name);

    uint8_t* GetData() override;
    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool Seek(int32_t offset, int origin) override;
    uint32_t GetPosition() override;
    bool CanRead() override;
    bool CanWrite() override;
    bool CanSeek() override;
    bool SetLength(uint32_t length) override;
    uint32_t GetLength() override;
    const char* GetName() override;

protected:
    MemoryStream() = default;

private:
    /// Sizes the owned buffer (new bytes zero) and points the data at it.
    void ResizeOwned(uint32_t length);

    std::vector<uint8_t> m_buffer;
    uint8_t* m_data = nullptr;
    uint32_t m_length = 0;
    uint32_t m_position = 0;
    std::string m_name;
    bool m_writable = false;
    bool m_growable = false;
};

} // namespace Talon
