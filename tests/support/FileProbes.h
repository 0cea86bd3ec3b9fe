#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Talon::Testing
{

/// Every byte of a file as it is on disk; empty when it cannot be opened.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Everything written to the stream so far, read from its start.
inline std::string ReadFromStart(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

/// How many descriptors the process holds open, to show that code under test closed what it opened.
inline size_t OpenDescriptorCount()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<size_t>(std::distance(entries, std::filesystem::directory_iterator()));
}

} // namespace Talon::Testing
