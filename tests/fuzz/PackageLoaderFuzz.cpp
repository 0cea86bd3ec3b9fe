// libFuzzer target for the package reader: every input is the plain image of a package (header,
// entries, data) followed by whatever trailer it carries. The target scrambles the image as a
// protected package is stored, writes it as a package file, loads it unverified next to a loose
// file and an earlier package entry, and reads every packaged file it indexed. A crash, a
// sanitizer report or an entry that reads past its file is a finding.
#include "core/Source/FileSystem/FileIndex.h"
#include "core/Source/FileSystem/PackageFormat.h"
#include "core/Source/FileSystem/PackageLoader.h"
#include "platform/Source/Utilities/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Talon;

const std::string& PackagePath()
{
    static const std::string path = []
    {
        char folder[] = "/tmp/talon-package-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        static const std::string s_folder = folder;
        std::atexit([] { std::filesystem::remove_all(s_folder); });
        // A damaged package is refused with a log line per input: keep the log quiet.
        DisableLogOutputs(LogOutputAll);
        return s_folder + "/Game";
    }();
    return path;
}

bool WritePackage(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> image(data, data + size);
    if (image.size() > kPackageTrailerSize)
        ScramblePackageBytes(image.data(), image.size() - kPackageTrailerSize);
    std::FILE* file = std::fopen((PackagePath() + ".lom").c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = image.empty() || std::fwrite(image.data(), 1, image.size(), file) == image.size();
    return std::fclose(file) == 0 && written;
}

void ReadEveryPackagedFile(const CFileIndex& index)
{
    std::vector<uint8_t> buffer(4096);
    for (const SFileEntry* entry = index.First(); entry != index.End(); entry = entry->next)
    {
        const std::shared_ptr<IStream> stream = CPackageLoader::OpenFile(entry);
        if (stream == nullptr)
            continue;
        uint32_t total = 0;
        for (uint32_t count = stream->Read(buffer.data(), 4096); count > 0;
             count = stream->Read(buffer.data(), 4096))
            total += count;
        if (total != entry->size)
            std::abort();
        stream->Seek(-1, SeekEnd);
        stream->Read(buffer.data(), 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WritePackage(data, size))
        return 0;
    CFileIndex index;
    index.Insert("data/loose.png", 1, nullptr, 0);
    auto loader = std::make_shared<CPackageLoader>(PackagePath());
    if (loader->TryToLoadPackage(index, false))
        ReadEveryPackagedFile(index);
    return 0;
}
