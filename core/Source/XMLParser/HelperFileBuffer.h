#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class IStreamReader;

/// The XML parser's input: the whole remaining stream in one block, read byte by byte with a
/// cursor. The block is not zero-terminated; tokens are terminated in place by overwriting the
/// byte that ended them, so no read or write ever leaves [begin, end).
class HelperFileBuffer : public NonCopyable
{
public:
    HelperFileBuffer() = default;
    ~HelperFileBuffer() = default;

    /// Reads size bytes (0: the rest of the stream) from the reader's stream. An empty rest is a
    /// silent failure; a stream that delivers fewer bytes than asked is logged and refused.
    bool OpenFile(const std::shared_ptr<IStreamReader>& reader, uint32_t size);
    void Close();

    /// The byte at the cursor; false, with the cursor at the end, once the data is exhausted.
    bool GetChar(char& r_c);
    /// Steps back onto the byte GetChar returned last.
    void UngetChar();
    /// Overwrites the byte before the cursor: the one just read, or the last byte at the end.
    void ReplaceLastChar(char c);
    /// Reads up to and including the byte c; false when the data ends first.
    bool SkipUntil(char c);
    /// Reads up to and including the first occurrence of the n bytes of s that lies wholly
    /// after the cursor; false when the data ends first.
    bool SkipUntilString(const char* s, size_t n);
    /// Reads past every byte up to 32 (blanks and control bytes); r_c receives the first other
    /// byte, which is consumed. False when the data ends first.
    bool SkipWhitespace(char& r_c);

    bool IsInBuffer(const char* p) const;
    /// 1 plus the line feeds read so far.
    int GetLineNumber() const;

    const std::string& GetFileName() const { return m_fileName; }
    /// Where the next GetChar reads.
    char* GetCursor() const { return m_cur; }

private:
    std::string m_fileName;
    std::unique_ptr<char[]> m_storage;
    char* m_begin = nullptr;
    char* m_end = nullptr;
    char* m_cur = nullptr;
    char* m_last = nullptr;
};

} // namespace Talon
