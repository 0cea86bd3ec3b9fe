#include "support/TempFolder.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace Talon::Testing
{
namespace
{

constexpr int kAttempts = 100;

// The random part keeps processes apart, the counter keeps the folders of one process apart even if the
// random source repeats itself.
std::string CandidateName()
{
    static std::atomic<unsigned> s_counter{0};
    std::random_device random;
    const unsigned long long high = random();
    const unsigned long long low = random();
    char name[64];
    std::snprintf(name, sizeof(name), "talon-test-%08llx%08llx-%u", high, low, s_counter.fetch_add(1));
    return name;
}

} // namespace

TempFolder::TempFolder()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const std::filesystem::path candidate = base / CandidateName();
        // Creating the folder is the claim: a name already taken (by another process, or left behind by
        // a crashed run) is never shared, the next candidate is tried.
        if (std::filesystem::create_directory(candidate))
        {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("no fresh temporary folder could be made under " + base.string());
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const
{
    const std::filesystem::path path = Path(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

} // namespace Talon::Testing
