#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Talon::Testing
{

/// A fresh folder of its own under the system temporary folder, removed with everything in it when the
/// object goes. Its name is unique across test processes running side by side and across folders of one
/// process, and is made of lower-case letters, digits and dashes only, so tests that spell paths in
/// another case or build odd names inside it stay in control of what they test.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// The path of an entry inside the folder; nothing is created.
    std::filesystem::path Path(const std::filesystem::path& relative) const { return m_path / relative; }

    /// The same paths as UTF-8 text, as the engine's file functions take them.
    std::string String() const { return m_path.string(); }
    std::string String(const std::filesystem::path& relative) const { return Path(relative).string(); }

    /// Writes a file inside the folder byte for byte, making the folders on its way, and gives its path
    /// as text.
    std::string Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

} // namespace Talon::Testing
