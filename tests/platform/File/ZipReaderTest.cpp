#include "platform/Source/File/ZipReader.h"

#include "platform/Source/File/FileBufferedStdC.h"
#include "platform/Source/File/FileStream.h"
#include "support/FileProbes.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/platform/IO/TestStreams.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>
#include <zlib.h>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Testing::AppendLe16;
using Testing::AppendLe32;
using Testing::LogCapture;
using Testing::SetLe32;
using Testing::StreamOver;

void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

std::string Repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text + std::to_string(i % 7);
    return result;
}

// Archives are made by the zip command in a folder of their own, with the files it packs.
class ZipFolder
{
public:
    void Write(const std::string& name, const std::string& content) const { m_folder.Write(name, content); }

    std::string Read(const std::string& name) const { return Testing::ReadWholeFile(m_folder.Path(name)); }

    std::string Path(const std::string& name) const { return m_folder.String(name); }

    /// Runs a shell command line inside the folder; true when it exits with 0.
    bool Run(const std::string& commandLine) const
    {
        const std::string folder = m_folder.String();
        if (folder.find('\'') != std::string::npos)
            return false;
        return std::system(("cd '" + folder + "' && " + commandLine).c_str()) == 0;
    }

    /// A fresh archive made by zip with the options and the files (paths inside the folder).
    Bytes Archive(const std::string& options, const std::string& files) const
    {
        fs::remove(m_folder.Path("made.zip"));
        if (!Run("zip -q " + options + " made.zip " + files))
            return {};
        const std::string content = Read("made.zip");
        return Bytes(content.begin(), content.end());
    }

private:
    Testing::TempFolder m_folder;
};

// The bytes an entry describes, inflated when it is deflated: what any unzip would give.
std::string Extract(const Bytes& archive, const ZipEntryInfo& entry)
{
    if (uint64_t{entry.dataOffset} + entry.compressedSize > archive.size())
        return "<out of the archive>";
    const uint8_t* data = archive.data() + entry.dataOffset;
    if (!entry.compressed)
        return std::string(data, data + entry.compressedSize);
    std::string output(entry.uncompressedSize, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return "<inflate failed>";
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = entry.compressedSize;
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole ? output : "<inflate failed>";
}

std::vector<std::string> Names(const std::vector<ZipEntryInfo>& list)
{
    std::vector<std::string> names;
    for (const ZipEntryInfo& entry : list)
        names.push_back(entry.name);
    return names;
}

struct Walk
{
    std::vector<std::tuple<std::string, uint32_t, uint32_t, uint16_t, uint32_t>> entries;
    ZipResult last = ZipResultOk;
};

template <typename Source> Walk WalkAll(Source& source)
{
    Walk walk;
    ZipWalkState state;
    walk.last = ZipReader::First(state, source);
    while (walk.last == ZipResultOk && state.current)
    {
        const zip_entry_t& entry = *state.current;
        walk.entries.emplace_back(entry.name, entry.dataOffset, entry.uncompressedSize,
                                  entry.compressionMethod, entry.compressedSize);
        walk.last = ZipReader::Next(state, source);
    }
    return walk;
}

// A local header as the zip format lays it out; crc and time are not looked at by the walk.
void AppendLocalHeader(Bytes& bytes, const std::string& name, uint16_t flags, uint32_t compressedSize,
                       uint32_t uncompressedSize, uint16_t extraLength = 0)
{
    AppendLe32(bytes, 0x04034B50);       // signature
    AppendLe16(bytes, 20);               // version needed
    AppendLe16(bytes, flags);            // bit 3: a data descriptor follows the data
    AppendLe16(bytes, 0);                // method: stored
    AppendLe32(bytes, 0);                // time and date
    AppendLe32(bytes, 0x12345678);       // crc-32
    AppendLe32(bytes, compressedSize);   // at 18
    AppendLe32(bytes, uncompressedSize); // at 22
    AppendLe16(bytes, static_cast<uint16_t>(name.size()));
    AppendLe16(bytes, extraLength);
    AppendText(bytes, name);
    bytes.insert(bytes.end(), extraLength, 0xEE);
}

void AppendDataDescriptor(Bytes& bytes, uint32_t size)
{
    AppendLe32(bytes, 0x08074B50);
    AppendLe32(bytes, 0x12345678);
    AppendLe32(bytes, size);
    AppendLe32(bytes, size);
}

// Two stored entries, each followed by a data descriptor although its local header has the sizes,
// then the start of a central directory. The second carries an extra field.
Bytes ArchiveWithDataDescriptors()
{
    Bytes bytes;
    AppendLocalHeader(bytes, "first.txt", 8, 5, 5);
    AppendText(bytes, "hello");
    AppendDataDescriptor(bytes, 5);
    AppendLocalHeader(bytes, "second.txt", 8, 3, 3, 4);
    AppendText(bytes, "abc");
    AppendDataDescriptor(bytes, 3);
    AppendLe32(bytes, 0x02014B50);
    bytes.insert(bytes.end(), 42, 0);
    return bytes;
}

// ---- Archives made by zip ----------------------------------------------------------------------

TEST(ZipReader, ListsArchivesMadeByZipWithOffsetsAndSizesOfTheirData)
{
    ZipFolder folder;
    folder.Write("a.txt", "alpha\n");
    folder.Write("b.txt", Repeated("bravo ", 40));
    folder.Write("empty.txt", "");
    folder.Write("big.txt", Repeated("hierarchy object position ", 2000));
    folder.Write("dir/c.txt", Repeated("charlie ", 300));

    const struct
    {
        const char* label;
        const char* options;
        const char* files;
        std::vector<std::string> names;
        bool anyCompressed;
    } cases[] = {
        {"stored, no extra fields", "-0 -X", "a.txt b.txt empty.txt", {"a.txt", "b.txt", "empty.txt"}, false},
        {"stored with extra fields", "-0", "a.txt b.txt", {"a.txt", "b.txt"}, false},
        {"deflated, with a folder",
         "-9 -r",
         "big.txt a.txt dir",
         {"big.txt", "a.txt", "dir/", "dir/c.txt"},
         true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        const Bytes archive = folder.Archive(entry.options, entry.files);
        ASSERT_FALSE(archive.empty());
        std::vector<ZipEntryInfo> list;
        LogCapture log;
        ASSERT_TRUE(ZipReader::ListEntries(StreamOver(archive), list));
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_EQ(Names(list), entry.names);

        bool anyCompressed = false;
        for (const ZipEntryInfo& item : list)
        {
            SCOPED_TRACE(item.name);
            anyCompressed = anyCompressed || item.compressed;
            if (item.name.back() == '/')
            {
                EXPECT_EQ(item.uncompressedSize, 0u);
                continue;
            }
            const std::string content = folder.Read(item.name);
            EXPECT_EQ(item.uncompressedSize, content.size());
            EXPECT_EQ(Extract(archive, item), content);
            if (item.compressed)
            {
                EXPECT_LT(item.compressedSize, item.uncompressedSize);
            }
            else
            {
                EXPECT_EQ(item.compressedSize, item.uncompressedSize);
            }
        }
        EXPECT_EQ(anyCompressed, entry.anyCompressed);
    }
}

TEST(ZipReader, DataStartsAfterTheHeaderNameAndExtraField)
{
    ZipFolder folder;
    folder.Write("a.txt", "alpha\n");
    folder.Write("bb.txt", "bravo\n");
    const Bytes archive = folder.Archive("-0 -X", "a.txt bb.txt");
    std::vector<ZipEntryInfo> list;
    ASSERT_TRUE(ZipReader::ListEntries(StreamOver(archive), list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dataOffset, 30u + 5u);
    EXPECT_EQ(list[1].dataOffset, list[0].dataOffset + 6u + 30u + 6u);

    const Bytes described = ArchiveWithDataDescriptors();
    ASSERT_TRUE(ZipReader::ListEntries(StreamOver(described), list));
    ASSERT_EQ(Names(list), (std::vector<std::string>{"first.txt", "second.txt"}));
    EXPECT_EQ(list[0].dataOffset, 30u + 9u);
    EXPECT_EQ(list[1].dataOffset, list[0].dataOffset + 5u + 16u + 30u + 10u + 4u);
    EXPECT_EQ(Extract(described, list[0]), "hello");
    EXPECT_EQ(Extract(described, list[1]), "abc");
}

TEST(ZipReader, WalksFromTheSourcesPosition)
{
    ZipFolder folder;
    folder.Write("a.txt", "alpha\n");
    Bytes archive(100, 'x');
    const Bytes zip = folder.Archive("-0 -X", "a.txt");
    archive.insert(archive.end(), zip.begin(), zip.end());

    const auto stream = StreamOver(archive);
    ASSERT_TRUE(stream->Seek(100, SeekBegin));
    std::vector<ZipEntryInfo> list;
    ASSERT_TRUE(ZipReader::ListEntries(stream, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].dataOffset, 100u + 30u + 5u);
    EXPECT_EQ(Extract(archive, list[0]), "alpha\n");
}

TEST(ZipReader, FirstAndNextStepToTheCentralDirectory)
{
    const Bytes archive = ArchiveWithDataDescriptors();
    const auto stream = StreamOver(archive);
    ZipWalkState state;
    ASSERT_EQ(ZipReader::First(state, *stream), ZipResultOk);
    ASSERT_TRUE(state.current);
    EXPECT_EQ(state.current->name, "first.txt");
    ASSERT_EQ(ZipReader::Next(state, *stream), ZipResultOk);
    ASSERT_TRUE(state.current);
    EXPECT_EQ(state.current->name, "second.txt");
    EXPECT_EQ(ZipReader::Next(state, *stream), ZipResultOk);
    EXPECT_FALSE(state.current);
    // Nothing to step over once the walk has ended.
    EXPECT_EQ(ZipReader::Next(state, *stream), ZipResultReadFailed);

    // First starts again wherever the source stands, forgetting the entry it had.
    ASSERT_TRUE(stream->Seek(0, SeekBegin));
    ASSERT_EQ(ZipReader::First(state, *stream), ZipResultOk);
    EXPECT_EQ(state.current->name, "first.txt");
}

TEST(ZipReader, StreamedArchiveWithSizesOnlyInTheDescriptorEndsTheWalk)
{
    // Piped output cannot be rewound, so zip leaves the compressed size 0 in the local header and
    // writes the sizes after the data: the walk lands inside the data and stops there.
    ZipFolder folder;
    folder.Write("a.txt", Repeated("streamed ", 50));
    folder.Write("b.txt", "second\n");
    ASSERT_TRUE(folder.Run("zip -q -fz- - a.txt b.txt | cat > streamed.zip"));
    const std::string content = folder.Read("streamed.zip");
    const Bytes archive(content.begin(), content.end());

    std::vector<ZipEntryInfo> list;
    LogCapture log;
    EXPECT_FALSE(ZipReader::ListEntries(StreamOver(archive), list));
    ASSERT_EQ(Names(list), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(list[0].compressedSize, 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Bad input ---------------------------------------------------------------------------------

TEST(ZipReader, RefusesSourcesThatAreNotWholeArchivesWithoutLogging)
{
    ZipFolder folder;
    folder.Write("a.txt", "alpha\n");
    folder.Write("b.txt", "bravo\n");
    const Bytes archive = folder.Archive("-0 -X", "a.txt b.txt");
    ASSERT_FALSE(archive.empty());
    const uint32_t secondHeader = 30 + 5 + 6;

    const struct
    {
        const char* label;
        std::function<void(Bytes&)> damage;
        ZipResult first;
        size_t entriesKept;
    } cases[] = {
        {"empty source", [](Bytes& s) { s.clear(); }, ZipResultReadFailed, 0},
        {"not a zip",
         [](Bytes& s) {
             s.assign({'h', 'e', 'l', 'l', 'o', ' ', 'z', 'i', 'p'});
         },
         ZipResultUnknownSignature, 0},
        {"only part of a signature", [](Bytes& s) { s.resize(3); }, ZipResultReadFailed, 0},
        {"cut inside the first header", [](Bytes& s) { s.resize(20); }, ZipResultReadFailed, 0},
        {"cut inside the first name", [](Bytes& s) { s.resize(32); }, ZipResultBadEntry, 0},
        {"cut after the first entry's data", [&](Bytes& s) { s.resize(secondHeader); }, ZipResultOk, 1},
        {"compressed size running past the end",
         [](Bytes& s) { SetLe32(s, 18, static_cast<uint32_t>(s.size())); }, ZipResultOk, 1},
        // The first entry's data starts at 35: a 32-bit sum would wrap to 0 and walk it for ever.
        {"compressed size wrapping round to the start", [](Bytes& s) { SetLe32(s, 18, 0u - 35u); },
         ZipResultOk, 1},
        {"compressed size landing inside the next entry", [](Bytes& s) { SetLe32(s, 18, 10); }, ZipResultOk,
         1},
        {"second signature damaged", [&](Bytes& s) { s[secondHeader + 2] = 'X'; }, ZipResultOk, 1},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        Bytes damaged = archive;
        entry.damage(damaged);
        LogCapture log;

        ZipWalkState state;
        EXPECT_EQ(ZipReader::First(state, *StreamOver(damaged)), entry.first);

        std::vector<ZipEntryInfo> list = {ZipEntryInfo{"stale", 1, 2, 3, true}};
        EXPECT_FALSE(ZipReader::ListEntries(StreamOver(damaged), list));
        EXPECT_EQ(list.size(), entry.entriesKept);
        if (entry.entriesKept == 1)
        {
            EXPECT_EQ(list[0].name, "a.txt");
        }
        EXPECT_TRUE(log.Lines().empty());
    }

    std::vector<ZipEntryInfo> list = {ZipEntryInfo{}};
    EXPECT_FALSE(ZipReader::ListEntries(nullptr, list));
    EXPECT_TRUE(list.empty());
}

// ---- Files -------------------------------------------------------------------------------------

TEST(ZipReader, FileWalkAgreesWithStreamWalk)
{
    ZipFolder folder;
    folder.Write("a.txt", "alpha\n");
    folder.Write("big.txt", Repeated("position ", 500));
    const Bytes deflated = folder.Archive("-9", "a.txt big.txt");
    ASSERT_FALSE(deflated.empty());
    Bytes lying = deflated;
    SetLe32(lying, 18, static_cast<uint32_t>(lying.size()));

    const struct
    {
        const char* label;
        Bytes bytes;
        ZipResult last;
        size_t entries;
    } cases[] = {
        {"deflated", deflated, ZipResultOk, 2},
        {"with data descriptors", ArchiveWithDataDescriptors(), ZipResultOk, 2},
        {"lying compressed size", lying, ZipResultReadFailed, 1},
        {"not a zip", Bytes{'n', 'o', 't', ' ', 'z', 'i', 'p'}, ZipResultUnknownSignature, 0},
        {"empty", Bytes{}, ZipResultReadFailed, 0},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        const std::string path = folder.Path("walk.zip");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(entry.bytes.data()),
                   static_cast<std::streamsize>(entry.bytes.size()));

        const auto memory = StreamOver(entry.bytes);
        const Walk fromMemory = WalkAll(*memory);
        EXPECT_EQ(fromMemory.last, entry.last);
        EXPECT_EQ(fromMemory.entries.size(), entry.entries);

        FileBufferedStdC file;
        ASSERT_TRUE(file.Initialize(path, FileModeRead));
        const Walk fromFile = WalkAll(file);
        EXPECT_EQ(fromFile.last, fromMemory.last);
        EXPECT_EQ(fromFile.entries, fromMemory.entries);

        std::vector<ZipEntryInfo> list;
        EXPECT_EQ(ZipReader::ListEntries(FileStream::OpenRead(path), list), entry.last == ZipResultOk);
        EXPECT_EQ(list.size(), entry.entries);
    }
}

} // namespace
} // namespace Talon
