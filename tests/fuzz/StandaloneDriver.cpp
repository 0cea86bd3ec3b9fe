// Runs a fuzz target over the files given on the command line (files of a directory for a
// directory), so the targets build with any compiler and their seed inputs run as ordinary tests.
// Under clang the same targets link against libFuzzer instead.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{

int RunFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int failures = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_directory(path))
        {
            failures += RunFile(path);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path))
            failures += RunFile(entry.path());
    }
    return failures == 0 ? 0 : 1;
}
