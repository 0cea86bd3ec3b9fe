#include "core/Source/FileSystem/PackageLoader.h"

#include "core/Source/FileSystem/FileIndex.h"
#include "core/Source/FileSystem/PackageCreator.h"
#include "core/Source/FileSystem/PackageFormat.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/MemoryStream.h"
#include "support/FileProbes.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Talon
{
namespace
{

using Bytes = std::vector<uint8_t>;
using Testing::Le32;
using Testing::LogCapture;
using Testing::SetLe32;
using Testing::TempFolder;

struct SFile
{
    std::string name;
    std::string bytes;
};

std::string Content(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

/// The loader's form of a path: every '/' a '\'.
std::string Stored(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ReadAll(IStream& stream)
{
    std::string bytes;
    char piece[70001];
    for (uint32_t count = stream.Read(piece, sizeof(piece)); count > 0;
         count = stream.Read(piece, sizeof(piece)))
        bytes.append(piece, count);
    return bytes;
}

std::string ReadFile(const SFileEntry* entry)
{
    const std::shared_ptr<IStream> stream = CPackageLoader::OpenFile(entry);
    return stream != nullptr ? ReadAll(*stream) : std::string("<no stream>");
}

/// A stream-layout package at path + ".lom", written by the creator.
void WriteStreamPackage(const std::string& path, const std::vector<SFile>& files)
{
    CPackageCreator creator(path, "");
    for (const SFile& file : files)
    {
        std::string bytes = file.bytes;
        const std::string sourceName = "sources/" + file.name;
        ASSERT_TRUE(creator.AddFile(MemoryStream::CreateFromBuffer(
            bytes.data(), static_cast<uint32_t>(bytes.size()), false, true, sourceName.c_str())))
            << file.name;
    }
    ASSERT_TRUE(creator.SavePackage());
}

/// A table-layout package of the directory at path, written by the creator from loose files.
void WriteTablePackage(const TempFolder& folder, const std::string& directory,
                       const std::vector<SFile>& files)
{
    for (const SFile& file : files)
        folder.Write(directory + "/" + file.name, file.bytes);
    CPackageCreator creator;
    ASSERT_TRUE(creator.Create(folder.String(directory)));
}

const std::vector<SFile>& SampleFiles()
{
    // One file spans several of the reader's 256 KiB pieces.
    static const std::vector<SFile> files = {
        {"Alpha.loombin", Content(1000, 1)},
        {"big.loombin", Content(600000, 2)},
        {"one.desc", Content(1, 3)},
        {"Zed.loombin", Content(4097, 4)},
    };
    return files;
}

enum class Layout
{
    Stream,
    Table,
};

struct RoundTripCase
{
    Layout layout;
    bool protection;
};

class PackageRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(PackageRoundTrip, ReadsBackEveryFileByteForByte)
{
    std::optional<Testing::ScopedLoom> handheld;
    if (!GetParam().protection)
    {
        SCoreInitParams params;
        params.device = "ipad2";
        handheld.emplace(params);
        ASSERT_NE(handheld->Get(), nullptr);
    }
    ASSERT_EQ(IsPackageProtectionOn(), GetParam().protection);

    TempFolder folder;
    const std::string path = folder.String("Game");
    if (GetParam().layout == Layout::Stream)
        WriteStreamPackage(path, SampleFiles());
    else
        WriteTablePackage(folder, "Game", SampleFiles());

    // Protected packages carry none of their bytes in the clear.
    const std::string raw = Testing::ReadWholeFile(path + ".lom");
    EXPECT_EQ(raw.find(SampleFiles()[0].bytes) == std::string::npos, GetParam().protection);

    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(path);
    LogCapture log;
    ASSERT_TRUE(loader->TryToLoadPackage(index, true));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(index.Count(), SampleFiles().size());
    for (const SFile& file : SampleFiles())
    {
        const SFileEntry* entry = index.Find(file.name.c_str());
        ASSERT_NE(entry, nullptr) << file.name;
        EXPECT_STREQ(entry->path, file.name.c_str());
        EXPECT_EQ(entry->package, loader.get());
        EXPECT_EQ(entry->size, file.bytes.size());
        const std::shared_ptr<IStream> stream = CPackageLoader::OpenFile(entry);
        ASSERT_NE(stream, nullptr);
        EXPECT_STREQ(stream->GetName(), file.name.c_str());
        EXPECT_EQ(stream->GetLength(), file.bytes.size());
        EXPECT_TRUE(ReadAll(*stream) == file.bytes) << file.name;
    }
}

INSTANTIATE_TEST_SUITE_P(PackageLoader, PackageRoundTrip,
                         ::testing::Values(RoundTripCase{Layout::Stream, true},
                                           RoundTripCase{Layout::Stream, false},
                                           RoundTripCase{Layout::Table, true},
                                           RoundTripCase{Layout::Table, false}),
                         [](const auto& info)
                         {
                             return std::string(info.param.layout == Layout::Stream ? "Stream" : "Table") +
                                    (info.param.protection ? "Protected" : "Plain");
                         });

/// The package file with everything before the trailer unscrambled (protection is on).
Bytes Unscrambled(const std::string& packagePath)
{
    const std::string raw = Testing::ReadWholeFile(packagePath);
    Bytes bytes(raw.begin(), raw.end());
    if (bytes.size() >= kPackageTrailerSize)
        ScramblePackageBytes(bytes.data(), bytes.size() - kPackageTrailerSize);
    return bytes;
}

std::string NameAt(const Bytes& bytes, size_t entryAt)
{
    return std::string(reinterpret_cast<const char*>(bytes.data() + entryAt));
}

/// The trailer holds the check over the stored bytes before it, from its own start position.
void ExpectSealed(const std::string& packagePath)
{
    const std::string raw = Testing::ReadWholeFile(packagePath);
    ASSERT_GE(raw.size(), kPackageTrailerSize);
    const Bytes bytes(raw.begin(), raw.end());
    const uint32_t start = Le32(bytes, bytes.size() - 4);
    EXPECT_LT(start, kPackageKeySize);
    SPackageCheck check;
    check.Reset(start);
    check.Feed(bytes.data(), bytes.size() - kPackageTrailerSize);
    EXPECT_EQ(Le32(bytes, bytes.size() - 8), check.accumulator);
}

void ExpectHeader(const Bytes& bytes, uint32_t count)
{
    ASSERT_GE(bytes.size(), kPackageHeaderSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 4), std::string("lom\0", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 4), 4), std::string("1.0\0", 4));
    EXPECT_EQ(Le32(bytes, 8), count);
    const std::string description(reinterpret_cast<const char*>(bytes.data() + 12), 256);
    EXPECT_EQ(description, std::string("Paczka danych LOOM") + std::string(256 - 18, '\0'));
}

TEST(PackageLayout, TableLayoutPutsTheDataBehindTheTableInEntryOrder)
{
    TempFolder folder;
    WriteTablePackage(
        folder, "Game",
        {{"a.loombin", Content(10, 1)}, {"b.loombin", Content(20, 2)}, {"c.loombin", Content(5, 3)}});
    const std::string packagePath = folder.String("Game.lom");
    const Bytes bytes = Unscrambled(packagePath);
    ASSERT_EQ(bytes.size(), kPackageHeaderSize + 3 * kPackageEntrySize + 35 + kPackageTrailerSize);
    ExpectHeader(bytes, 3);

    const uint32_t sizes[] = {10, 20, 5};
    uint32_t offset = kPackageHeaderSize + 3 * kPackageEntrySize;
    for (size_t i = 0; i < 3; ++i)
    {
        const size_t entryAt = kPackageHeaderSize + i * kPackageEntrySize;
        const std::string name = NameAt(bytes, entryAt);
        EXPECT_EQ(name, std::string(1, static_cast<char>('a' + i)) + ".loombin");
        EXPECT_TRUE(std::all_of(bytes.begin() + entryAt + name.size(), bytes.begin() + entryAt + 256,
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(Le32(bytes, entryAt + 256), offset) << name;
        EXPECT_EQ(Le32(bytes, entryAt + 260), sizes[i]) << name;
        EXPECT_EQ(std::string(bytes.begin() + offset, bytes.begin() + offset + sizes[i]),
                  Content(sizes[i], static_cast<unsigned>(i + 1)));
        offset += sizes[i];
    }
    ExpectSealed(packagePath);
}

TEST(PackageLayout, StreamLayoutPutsEachFileRightBehindItsEntry)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"),
                       {{"first.loombin", Content(30, 1)}, {"second.loombin", Content(7, 2)}});
    const std::string packagePath = folder.String("Game.lom");
    const Bytes bytes = Unscrambled(packagePath);
    ASSERT_EQ(bytes.size(), kPackageHeaderSize + 2 * kPackageEntrySize + 37 + kPackageTrailerSize);
    ExpectHeader(bytes, 0);

    const size_t second = kPackageHeaderSize + kPackageEntrySize + 30;
    EXPECT_EQ(NameAt(bytes, kPackageHeaderSize), "first.loombin");
    EXPECT_EQ(Le32(bytes, kPackageHeaderSize + 256), kPackageHeaderSize + kPackageEntrySize);
    EXPECT_EQ(Le32(bytes, kPackageHeaderSize + 260), 30u);
    EXPECT_EQ(NameAt(bytes, second), "second.loombin");
    EXPECT_EQ(Le32(bytes, second + 256), second + kPackageEntrySize);
    EXPECT_EQ(Le32(bytes, second + 260), 7u);
    EXPECT_EQ(std::string(bytes.begin() + second + kPackageEntrySize, bytes.end() - 8), Content(7, 2));
    ExpectSealed(packagePath);
}

TEST(PackageLayout, AnEmptyStreamPackageIsAHeaderAndATrailerAndLoadsEmpty)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"), {});
    const Bytes bytes = Unscrambled(folder.String("Game.lom"));
    ASSERT_EQ(bytes.size(), kPackageHeaderSize + kPackageTrailerSize);
    ExpectHeader(bytes, 0);
    ExpectSealed(folder.String("Game.lom"));

    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
    EXPECT_TRUE(loader->TryToLoadPackage(index, true));
    EXPECT_EQ(index.Count(), 0u);
}

TEST(PackageLayout, AnUnprotectedPackageCarriesThePlaceholdersInItsTrailer)
{
    SCoreInitParams params;
    params.device = "android_tablet";
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"), {{"plain.loombin", "visible"}});
    const std::string raw = Testing::ReadWholeFile(folder.String("Game.lom"));
    const Bytes bytes(raw.begin(), raw.end());
    ExpectHeader(bytes, 0);
    EXPECT_EQ(Le32(bytes, bytes.size() - 8), kPackagePlaceholderCheck);
    EXPECT_EQ(Le32(bytes, bytes.size() - 4), kPackagePlaceholderStart);
}

TEST(PackageVerification, AFlippedByteAnywhereFailsIt)
{
    TempFolder folder;
    WriteTablePackage(folder, "Game", {{"a.loombin", Content(300, 1)}, {"b.loombin", Content(40, 2)}});
    const std::string good = Testing::ReadWholeFile(folder.String("Game.lom"));
    const size_t data = kPackageHeaderSize + 2 * kPackageEntrySize;
    const struct
    {
        const char* what;
        size_t at;
    } cases[] = {
        {"tag", 0},
        {"version", 5},
        {"description", 30},
        {"entry name", kPackageHeaderSize + 1},
        {"entry size", kPackageHeaderSize + 260},
        {"first data byte", data},
        {"last data byte", good.size() - 9},
        {"check value", good.size() - 8},
        {"check start", good.size() - 4},
    };
    const std::string damagedPath = folder.String("Damaged");
    for (const auto& row : cases)
    {
        std::string damaged = good;
        damaged[row.at] = static_cast<char>(damaged[row.at] ^ 0x10);
        folder.Write("Damaged.lom", damaged);

        const std::shared_ptr<IStream> stream = FileStream::OpenRead(damagedPath + ".lom");
        ASSERT_NE(stream, nullptr);
        stream->Seek(100, SeekBegin);
        EXPECT_FALSE(CPackageLoader::VerifyPackageStream(*stream)) << row.what;
        EXPECT_EQ(stream->GetPosition(), 0u) << row.what;

        CFileIndex index;
        auto loader = std::make_shared<CPackageLoader>(damagedPath);
        LogCapture log;
        EXPECT_FALSE(loader->TryToLoadPackage(index, true)) << row.what;
        EXPECT_TRUE(log.Contains("Package is corrupted: " + Stored(damagedPath))) << row.what;
        EXPECT_EQ(index.Count(), 0u) << row.what;
    }

    const std::shared_ptr<IStream> stream = FileStream::OpenRead(folder.String("Game.lom"));
    stream->Seek(100, SeekBegin);
    EXPECT_TRUE(CPackageLoader::VerifyPackageStream(*stream));
    EXPECT_EQ(stream->GetPosition(), 0u);
}

TEST(PackageVerification, AProtectedPackageIsRefusedWithProtectionOff)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"), {{"secret.loombin", Content(50, 1)}});

    SCoreInitParams params;
    params.device = "ipad2";
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
    LogCapture log;
    EXPECT_FALSE(loader->TryToLoadPackage(index, true));
    EXPECT_TRUE(log.Contains("Package is corrupted: "));
    // Unverified, its scrambled table reads as damage: nothing scrambled reaches the index.
    EXPECT_FALSE(loader->TryToLoadPackage(index, false));
    EXPECT_TRUE(log.Contains("Package is damaged: "));
    EXPECT_EQ(index.Count(), 0u);
}

TEST(PackageLoader, AMissingPackageFileIsLoggedWithTheStoredPath)
{
    TempFolder folder;
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("data/Game"));
    EXPECT_EQ(loader->GetPath(), Stored(folder.String("data/Game")));
    LogCapture log;
    EXPECT_FALSE(loader->TryToLoadPackage(index, false));
    EXPECT_TRUE(log.Contains("Failed to open package: " + Stored(folder.String("data/Game"))));
}

TEST(PackageLoader, ANameRepeatedInsideTheFirstPackageKeepsItsFirstRecord)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"),
                       {{"Dup.loombin", "first"}, {"other.loombin", "x"}, {"dup.loombin", "second"}});
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
    LogCapture log;
    ASSERT_TRUE(loader->TryToLoadPackage(index, true));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(index.Count(), 2u);
    EXPECT_EQ(ReadFile(index.Find("dup.loombin")), "first");
}

std::vector<std::string> Paths(const CFileIndex& index)
{
    std::vector<std::string> paths;
    for (const SFileEntry* entry = index.First(); entry != index.End(); entry = entry->next)
        paths.push_back(entry->path);
    return paths;
}

TEST(PackageLoader, ALaterPackageReplacesIndexedNamesInTheirPlaces)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("A"), {{"a.loombin", "from A"}, {"shared.loombin", "shared from A"}});
    WriteStreamPackage(folder.String("B"), {{"Shared.loombin", "shared from B"},
                                            {"b.loombin", "first b"},
                                            {"b.loombin", "second b"},
                                            {"loose.png", "packed"}});
    CFileIndex index;
    index.Insert("data/Game/Loose.png", 4, nullptr, 0);
    auto first = std::make_shared<CPackageLoader>(folder.String("A"));
    auto second = std::make_shared<CPackageLoader>(folder.String("B"));
    ASSERT_TRUE(first->TryToLoadPackage(index, true));

    LogCapture log;
    ASSERT_TRUE(second->TryToLoadPackage(index, true));
    const std::string pathB = Stored(folder.String("B"));
    EXPECT_TRUE(log.Contains("File 'Shared.loombin' already exist in package '" + pathB + "'"));
    EXPECT_TRUE(log.Contains("File 'loose.png' already exist in package '" + pathB + "'"));
    // With the index filled before it, a package's own repeats replace each other too.
    EXPECT_TRUE(log.Contains("File 'b.loombin' already exist in package '" + pathB + "'"));
    EXPECT_EQ(log.Lines('w').size(), 3u);

    EXPECT_EQ(Paths(index),
              (std::vector<std::string>{"loose.png", "a.loombin", "Shared.loombin", "b.loombin"}));
    EXPECT_EQ(index.Find("shared.loombin")->package, second.get());
    EXPECT_EQ(ReadFile(index.Find("shared.loombin")), "shared from B");
    EXPECT_EQ(ReadFile(index.Find("b.loombin")), "second b");
    EXPECT_EQ(ReadFile(index.Find("LOOSE.png")), "packed");
    EXPECT_EQ(ReadFile(index.Find("a.loombin")), "from A");
}

// Hand-made package images: the plain bytes are built here, then scrambled and sealed with a
// correct check, so only the reader's own checks of the structure can refuse them.

void PutEntry(Bytes& bytes, size_t at, const std::string& name, uint32_t offset, uint32_t size)
{
    std::fill(bytes.begin() + at, bytes.begin() + at + 256, 0);
    std::copy(name.begin(), name.end(), bytes.begin() + at);
    SetLe32(bytes, at + 256, offset);
    SetLe32(bytes, at + 260, size);
}

Bytes PlainHeader(uint32_t count)
{
    Bytes bytes(kPackageHeaderSize, 0);
    SetLe32(bytes, 8, count);
    return bytes;
}

// Two files: one.loombin (100 bytes) and two.loombin (50 bytes).
constexpr uint32_t kOneSize = 100;
constexpr uint32_t kTwoSize = 50;

Bytes TableImage()
{
    Bytes bytes = PlainHeader(2);
    bytes.resize(kPackageHeaderSize + 2 * kPackageEntrySize);
    const uint32_t data = static_cast<uint32_t>(bytes.size());
    PutEntry(bytes, kPackageHeaderSize, "one.loombin", data, kOneSize);
    PutEntry(bytes, kPackageHeaderSize + kPackageEntrySize, "two.loombin", data + kOneSize, kTwoSize);
    bytes.resize(bytes.size() + kOneSize + kTwoSize, 0x33);
    return bytes;
}

constexpr size_t kSecondTableEntry = kPackageHeaderSize + kPackageEntrySize;

Bytes StreamImage()
{
    Bytes bytes = PlainHeader(0);
    for (const auto& [name, size] :
         {std::pair<const char*, uint32_t>{"one.loombin", kOneSize}, {"two.loombin", kTwoSize}})
    {
        const size_t at = bytes.size();
        bytes.resize(at + kPackageEntrySize + size, 0x44);
        PutEntry(bytes, at, name, static_cast<uint32_t>(at + kPackageEntrySize), size);
    }
    return bytes;
}

constexpr size_t kSecondStreamEntry = kPackageHeaderSize + kPackageEntrySize + kOneSize;

std::string Sealed(Bytes plain)
{
    ScramblePackageBytes(plain.data(), plain.size());
    SPackageCheck check;
    check.Reset(3);
    check.Feed(plain.data(), plain.size());
    Testing::AppendLe32(plain, check.accumulator);
    Testing::AppendLe32(plain, check.startPosition);
    return std::string(plain.begin(), plain.end());
}

struct DamageCase
{
    const char* what;
    std::function<std::string()> image;
};

const DamageCase kDamageCases[] = {
    {"a header cut short", [] { return Sealed(TableImage()).substr(0, 200); }},
    {"no room for a trailer", [] { return std::string(kPackageHeaderSize + 4, '\0'); }},
    {"an entry count larger than the table",
     []
     {
         Bytes bytes = TableImage();
         SetLe32(bytes, 8, 3);
         return Sealed(bytes);
     }},
    {"an entry count near 2^32",
     []
     {
         Bytes bytes = TableImage();
         SetLe32(bytes, 8, 0xFFFFFFFF);
         return Sealed(bytes);
     }},
    {"a table that ends early",
     []
     {
         Bytes bytes = TableImage();
         bytes.resize(kSecondTableEntry + 100);
         return Sealed(bytes);
     }},
    {"an offset past the end",
     []
     {
         Bytes bytes = TableImage();
         SetLe32(bytes, kSecondTableEntry + 256, static_cast<uint32_t>(bytes.size()));
         return Sealed(bytes);
     }},
    {"a size past the end",
     []
     {
         Bytes bytes = TableImage();
         SetLe32(bytes, kPackageHeaderSize + 260, 100000);
         return Sealed(bytes);
     }},
    {"an offset and size that wrap around 32 bits",
     []
     {
         Bytes bytes = TableImage();
         SetLe32(bytes, kSecondTableEntry + 256, 0xFFFFFFF0);
         SetLe32(bytes, kSecondTableEntry + 260, 0x20);
         return Sealed(bytes);
     }},
    {"a name without its terminator",
     []
     {
         Bytes bytes = TableImage();
         std::fill(bytes.begin() + kSecondTableEntry, bytes.begin() + kSecondTableEntry + 256, 'n');
         return Sealed(bytes);
     }},
    {"an empty name",
     []
     {
         Bytes bytes = TableImage();
         std::fill(bytes.begin() + kPackageHeaderSize, bytes.begin() + kPackageHeaderSize + 256, 0);
         return Sealed(bytes);
     }},
    {"a stream entry cut off by the trailer",
     []
     {
         Bytes bytes = StreamImage();
         bytes.resize(bytes.size() + 100, 0x55);
         return Sealed(bytes);
     }},
    {"stream data running past the end",
     []
     {
         Bytes bytes = StreamImage();
         SetLe32(bytes, kSecondStreamEntry + 260, kTwoSize + 1000);
         return Sealed(bytes);
     }},
    {"a stream size that wraps the walk around",
     []
     {
         Bytes bytes = StreamImage();
         SetLe32(bytes, kSecondStreamEntry + 260, 0xFFFFFFFF);
         return Sealed(bytes);
     }},
    {"a stream name without its terminator",
     []
     {
         Bytes bytes = StreamImage();
         std::fill(bytes.begin() + kSecondStreamEntry, bytes.begin() + kSecondStreamEntry + 256, 'n');
         return Sealed(bytes);
     }},
};

TEST(PackageLoader, HandMadeImagesOfBothLayoutsLoad)
{
    TempFolder folder;
    for (const Bytes& image : {TableImage(), StreamImage()})
    {
        folder.Write("Game.lom", Sealed(image));
        CFileIndex index;
        auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
        ASSERT_TRUE(loader->TryToLoadPackage(index, true));
        EXPECT_EQ(Paths(index), (std::vector<std::string>{"one.loombin", "two.loombin"}));
        EXPECT_EQ(ReadFile(index.Find("two.loombin")),
                  std::string(kTwoSize, image == TableImage() ? 0x33 : 0x44));
    }
}

TEST(PackageLoader, ADamagedTableIsRefusedWholeAndWhatWasLoadedBeforeStaysServed)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Earlier"), {{"earlier.loombin", "still here"}});
    const std::string damagedPath = folder.String("Damaged");
    for (const DamageCase& row : kDamageCases)
    {
        CFileIndex index;
        index.Insert("data/loose.png", 3, nullptr, 0);
        auto earlier = std::make_shared<CPackageLoader>(folder.String("Earlier"));
        ASSERT_TRUE(earlier->TryToLoadPackage(index, true));

        folder.Write("Damaged.lom", row.image());
        auto damaged = std::make_shared<CPackageLoader>(damagedPath);
        LogCapture log;
        EXPECT_FALSE(damaged->TryToLoadPackage(index, false)) << row.what;
        ASSERT_EQ(log.Lines('e').size(), 1u) << row.what;
        EXPECT_TRUE(log.Contains("Package is damaged: " + Stored(damagedPath))) << row.what;
        EXPECT_EQ(Paths(index), (std::vector<std::string>{"data/loose.png", "earlier.loombin"})) << row.what;
        EXPECT_EQ(ReadFile(index.Find("earlier.loombin")), "still here") << row.what;
    }
}

class PackageFileStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteStreamPackage(m_folder.String("Game"), {{"data.loombin", m_bytes}, {"next.loombin", "after"}});
        m_loader = std::make_shared<CPackageLoader>(m_folder.String("Game"));
        ASSERT_TRUE(m_loader->TryToLoadPackage(m_index, true));
    }

    std::shared_ptr<IStream> Open(const char* name) { return CPackageLoader::OpenFile(m_index.Find(name)); }

    TempFolder m_folder;
    const std::string m_bytes = Content(100, 9);
    CFileIndex m_index;
    std::shared_ptr<CPackageLoader> m_loader;
};

TEST_F(PackageFileStreamTest, SeekFollowsItsOriginAndStopsAtTheSize)
{
    const struct
    {
        int32_t offset;
        int origin;
        bool moves;
        uint32_t position; ///< after the seek, from 50
    } cases[] = {
        {0, SeekBegin, true, 0},
        {100, SeekBegin, true, 100},
        {101, SeekBegin, false, 50},
        {-1, SeekBegin, false, 50},
        {10, SeekCurrent, true, 60},
        {-50, SeekCurrent, true, 0},
        {-51, SeekCurrent, false, 50},
        {51, SeekCurrent, false, 50},
        {0, SeekEnd, true, 100},
        {-100, SeekEnd, true, 0},
        {1, SeekEnd, false, 50},
        {-101, SeekEnd, false, 50},
        {0, 3, false, 50},
        {0, -1, false, 50},
    };
    const std::shared_ptr<IStream> stream = Open("data.loombin");
    ASSERT_NE(stream, nullptr);
    for (const auto& row : cases)
    {
        ASSERT_TRUE(stream->Seek(50, SeekBegin));
        EXPECT_EQ(stream->Seek(row.offset, row.origin), row.moves) << row.offset << " from " << row.origin;
        EXPECT_EQ(stream->GetPosition(), row.position) << row.offset << " from " << row.origin;
    }
}

TEST_F(PackageFileStreamTest, ReadsStopAtTheEndOfTheFileNotOfThePackage)
{
    const std::shared_ptr<IStream> stream = Open("data.loombin");
    ASSERT_TRUE(stream->Seek(-10, SeekEnd));
    char buffer[64] = {};
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 10u);
    EXPECT_EQ(std::string(buffer, 10), m_bytes.substr(90));
    EXPECT_EQ(stream->GetPosition(), 100u);
    EXPECT_TRUE(stream->IsEndOfStream());
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(stream->ReadByte(), -1);
    EXPECT_TRUE(stream->CanRead());
    EXPECT_TRUE(stream->CanSeek());
    EXPECT_FALSE(stream->CanWrite());
    EXPECT_EQ(stream->Write("x", 1), 0u);
}

TEST_F(PackageFileStreamTest, CloseForgetsTheFile)
{
    const std::shared_ptr<IStream> stream = Open("data.loombin");
    stream->Seek(20, SeekBegin);
    stream->Close();
    char buffer[8];
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(stream->GetLength(), 0u);
    EXPECT_STREQ(stream->GetName(), "");
    EXPECT_FALSE(stream->Seek(0, SeekBegin));
}

TEST_F(PackageFileStreamTest, OutlivesItsLoaderAndTheIndex)
{
    const std::shared_ptr<IStream> stream = Open("data.loombin");
    m_index.Clear();
    m_loader.reset();
    const std::shared_ptr<IStream> copy = MemoryStream::CreateEmpty();
    ASSERT_TRUE(stream->CopyTo(copy));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy->GetData()), copy->GetLength()), m_bytes);
}

TEST_F(PackageFileStreamTest, InterleavedStreamsOfOnePackageReadTheirOwnBytes)
{
    const std::shared_ptr<IStream> first = Open("data.loombin");
    const std::shared_ptr<IStream> second = Open("next.loombin");
    std::string fromFirst;
    std::string fromSecond;
    char buffer[7];
    for (int i = 0; i < 20; ++i)
    {
        fromFirst.append(buffer, first->Read(buffer, sizeof(buffer)));
        fromSecond.append(buffer, second->Read(buffer, 2));
    }
    EXPECT_EQ(fromFirst, m_bytes);
    EXPECT_EQ(fromSecond, "after");
}

TEST(PackageFileStream, AFileThatShrankUnderTheLoaderReadsNothingAndSaysSo)
{
    TempFolder folder;
    WriteStreamPackage(folder.String("Game"), {{"big.loombin", Content(200000, 1)}});
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
    ASSERT_TRUE(loader->TryToLoadPackage(index, true));
    const std::shared_ptr<IStream> stream = CPackageLoader::OpenFile(index.Find("big.loombin"));
    ASSERT_TRUE(stream->Seek(100000, SeekBegin));
    std::filesystem::resize_file(folder.Path("Game.lom"), 1000);

    LogCapture log;
    char buffer[8];
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_TRUE(log.Contains("Failed to read from big.loombin stream."));
    EXPECT_EQ(stream->GetPosition(), 100000u);
}

TEST_F(PackageFileStreamTest, OpenFileNeedsAnEntryOfALoaderOwnedBySharedPointer)
{
    EXPECT_EQ(CPackageLoader::OpenFile(nullptr), nullptr);
    SFileEntry* loose = m_index.Insert("dir/loose.png", 1, nullptr, 0);
    EXPECT_EQ(CPackageLoader::OpenFile(loose), nullptr);
    CPackageLoader unowned(m_folder.String("Game"));
    SFileEntry* orphan = m_index.Insert("orphan.png", 1, &unowned, 268);
    EXPECT_EQ(CPackageLoader::OpenFile(orphan), nullptr);
}

TEST(PackageFileStream, StreamsOfOnePackageReadInParallel)
{
    TempFolder folder;
    std::vector<SFile> files;
    for (unsigned i = 0; i < 4; ++i)
        files.push_back({"part" + std::to_string(i) + ".loombin", Content(300000 + i * 1000, i)});
    WriteStreamPackage(folder.String("Game"), files);
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(folder.String("Game"));
    ASSERT_TRUE(loader->TryToLoadPackage(index, false));

    std::vector<std::shared_ptr<IStream>> streams;
    for (const SFile& file : files)
        streams.push_back(CPackageLoader::OpenFile(index.Find(file.name.c_str())));
    std::vector<std::string> read(files.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < files.size(); ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                char buffer[1000];
                for (uint32_t count = streams[i]->Read(buffer, sizeof(buffer)); count > 0;
                     count = streams[i]->Read(buffer, sizeof(buffer)))
                    read[i].append(buffer, count);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(read[i] == files[i].bytes) << files[i].name;
}

} // namespace
} // namespace Talon
