#pragma once

#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/FileSystem/PackageCreator.h"
#include "core/Source/Loom.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "support/ScopedLoom.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Talon::Testing
{

/// A game installed in a temporary folder (loose files and packages under "data/") and the
/// engine root started over it, with the options of its configuration file.
class TestGame
{
public:
    using PackageFiles = std::vector<std::pair<std::string, std::string>>;

    std::string Path(const std::string& relative) const { return m_folder.String(relative); }
    /// The root path every test game uses unless it names others.
    std::string GameRoot() const { return Path("data/Game"); }

    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        return m_folder.Write(relative, bytes);
    }

    /// Writes the package standing for the directory (relative + ".lom"), file by file.
    void WritePackage(const std::string& relative, const PackageFiles& files) const
    {
        const std::string path = Path(relative);
        const size_t separator = path.find_last_of('/');
        std::filesystem::create_directories(path.substr(0, separator));
        CPackageCreator creator(path.substr(separator + 1), path.substr(0, separator + 1));
        for (const auto& [name, bytes] : files)
        {
            std::string copy = bytes;
            ASSERT_TRUE(creator.AddFile(MemoryStream::CreateFromBuffer(
                copy.data(), static_cast<uint32_t>(copy.size()), false, true, name.c_str())))
                << name;
        }
        ASSERT_TRUE(creator.SavePackage()) << relative;
    }

    /// Written into the configuration file the engine root reads at start-up; an empty group
    /// gives a top-level option.
    void SetOption(const std::string& group, const std::string& name, const std::string& value)
    {
        m_options[{group, name}] = value;
    }

    /// Starts the engine root; the root paths default to the game root. Null when start-up failed.
    ILoom* Start(SCoreInitParams params = {})
    {
        WriteConfiguration();
        m_configPath = Path("talon");
        params.configFolder = m_configPath.c_str();
        if (params.rootPaths == nullptr)
        {
            m_rootPaths = GameRoot();
            params.rootPaths = m_rootPaths.c_str();
        }
        m_loom = std::make_unique<ScopedLoom>(params);
        return m_loom->Get();
    }

    /// Starts an editor-hosted root, for which packages are not loaded unless asked for.
    ILoom* StartLoose(SCoreInitParams params = {})
    {
        params.editorHosted = true;
        return Start(params);
    }

    IFileSystem& Files() const { return *CLoom::Loom()->GetFileSystem(); }

    /// The whole content of the file the name finds; nullopt when it does not open.
    static std::optional<std::string> Read(IFileSystem& fileSystem, const std::string& name)
    {
        std::shared_ptr<IStreamReader> reader = fileSystem.ReadStream(name);
        if (!reader)
            return std::nullopt;
        return reader->ReadToEnd();
    }
    std::optional<std::string> Read(const std::string& name) const { return Read(Files(), name); }

private:
    void WriteConfiguration() const
    {
        std::string xml = "<CONFIGURATION>";
        for (const auto& [key, value] : m_options)
        {
            const std::string option = "<OPTION NAME=\"" + key.second + "\">" + value + "</OPTION>";
            xml += key.first.empty() ? option : "<OPTION NAME=\"" + key.first + "\">" + option + "</OPTION>";
        }
        Write("talon.loom", xml + "</CONFIGURATION>");
    }

    TempFolder m_folder;
    std::map<std::pair<std::string, std::string>, std::string> m_options;
    std::string m_configPath;
    std::string m_rootPaths;
    std::unique_ptr<ScopedLoom> m_loom;
};

} // namespace Talon::Testing
