#include "core/Source/Localization/LocaleEditor.h"

#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/ILoom.h"
#include "core/Source/Localization/LocaleSystem.h"
#include "core/Source/LoomModule.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

std::shared_ptr<IFileSystem> FileSystem()
{
    ILoom* loom = CurrentLoom();
    return loom != nullptr ? loom->GetFileSystem() : nullptr;
}

} // namespace

std::shared_ptr<CLocaleEditor> CLocaleEditor::CreateLocaleEditor(const std::shared_ptr<CLocaleSystem>& system)
{
    auto editor = std::make_shared<CLocaleEditor>();
    if (!editor->Initialize(editor, system))
        return {};
    return editor;
}

bool CLocaleEditor::Initialize(const std::shared_ptr<CLocaleEditor>& self,
                               const std::shared_ptr<CLocaleSystem>& system)
{
    m_self = self;
    m_localeSystem = system;
    if (!self)
    {
        TL_LOG_ERROR(0, "Failed to initialize locale editor. Out of memory.");
        return false;
    }
    if (!system)
    {
        TL_LOG_ERROR(0, "Failed to initialize locale editor. Locale system was not provided.");
        return false;
    }
    return true;
}

std::string CLocaleEditor::GetDictionaryFileName()
{
    const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock();
    return system ? system->GetFirstDictionaryPath() : std::string();
}

void CLocaleEditor::Clear()
{
    if (const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock())
        system->Clear();
}

void CLocaleEditor::ReservedHook(int) {}

void CLocaleEditor::ReservedHook(int, int) {}

void CLocaleEditor::SetText(const std::string& key, const std::string& text)
{
    if (const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock())
        system->SetText(key, text);
}

bool CLocaleEditor::GetText(const std::string& key, std::string& r_out)
{
    if (const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock())
        return system->GetText(key, r_out);
    r_out = key;
    return false;
}

std::string CLocaleEditor::GetText(const std::string& key)
{
    const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock();
    return system ? system->GetText(key) : key;
}

bool CLocaleEditor::HasKey(const std::string& key)
{
    const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock();
    return system && system->HasKey(key);
}

void CLocaleEditor::SetDictionary(const DictionaryMap& dictionary)
{
    if (const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock())
        system->ReplaceTexts(dictionary);
}

void CLocaleEditor::GetDictionary(DictionaryMap& r_dictionary)
{
    if (const std::shared_ptr<CLocaleSystem> system = m_localeSystem.lock())
        system->CopyTexts(r_dictionary);
}

bool CLocaleEditor::LoadDictionaryFromXml(const std::string& path, DictionaryMap& r_dictionary)
{
    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    if (!fileSystem)
        return false;
    const std::shared_ptr<IStreamReader> stream = fileSystem->ReadStream(path);
    if (!stream)
        return false;
    if (ReadSpreadsheet(stream, r_dictionary, false))
        return true;

    stream->GetStream()->Seek(0, 0);
    TL_LOG_ERROR(0, "Invalid Excel format trying OpenOffice.");
    if (ReadSpreadsheet(stream, r_dictionary, true))
        return true;
    TL_LOG_ERROR(0, "Invalid OpenOffice format.");
    return false;
}

bool CLocaleEditor::SaveDictionaryToXml(const std::string& fileName, const std::string& path,
                                        const DictionaryMap& dictionary)
{
    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    if (!fileSystem)
        return false;
    const uint32_t flags = path.find("dumps/") != std::string::npos ? WriteFlag::OutsideRootdirs : 0;
    const std::shared_ptr<IStreamWriter> stream = fileSystem->WriteStream(fileName, path, flags);
    if (!stream)
        return false;
    WriteSpreadsheet(stream, dictionary);
    return true;
}

} // namespace Talon
