#pragma once

#include "core/Source/Localization/ILocaleEditor.h"

#include <memory>
#include <string>

namespace Talon
{

class CLocaleSystem;
class IStreamReader;
class IStreamWriter;

/// Reads and writes dictionary files: two-column spreadsheets in the 2003 XML Spreadsheet layout
/// (key in the first cell, text in the second), in the Excel form or the OpenOffice form; files
/// are written in the Excel form. Every other operation forwards to the locale system, which owns
/// the editor; the editor holds it only weakly.
class CLocaleEditor final : public ILocaleEditor
{
public:
    /// An editor serving the system; empty when the system is empty.
    static std::shared_ptr<CLocaleEditor> CreateLocaleEditor(const std::shared_ptr<CLocaleSystem>& system);
    bool Initialize(const std::shared_ptr<CLocaleEditor>& self, const std::shared_ptr<CLocaleSystem>& system);

    std::string GetDictionaryFileName() override;
    void Clear() override;
    void ReservedHook(int value) override;
    void ReservedHook(int first, int second) override;
    void SetText(const std::string& key, const std::string& text) override;
    bool GetText(const std::string& key, std::string& r_out) override;
    std::string GetText(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void SetDictionary(const DictionaryMap& dictionary) override;
    void GetDictionary(DictionaryMap& r_dictionary) override;
    bool LoadDictionaryFromXml(const std::string& path, DictionaryMap& r_dictionary) override;
    bool SaveDictionaryToXml(const std::string& fileName, const std::string& path,
                             const DictionaryMap& dictionary) override;

    /// Reads the first worksheet of the spreadsheet in the rest of the stream into the map (emptied
    /// first). Rows without two cells of data are skipped; within one file the first row of a key
    /// wins. Texts are decoded, keys are taken as written.
    static bool ReadSpreadsheet(const std::shared_ptr<IStreamReader>& stream, DictionaryMap& r_dictionary,
                                bool openOffice);
    /// Writes the dictionary as an Excel spreadsheet, one row per key in key order.
    static void WriteSpreadsheet(const std::shared_ptr<IStreamWriter>& stream,
                                 const DictionaryMap& dictionary);
    /// Decodes the entity and character references of a cell text. It is lenient: the ";" of a
    /// named entity is not checked, an unknown entity loses only its "&", and a malformed numeric
    /// reference is logged and loses its "&". A number that names no character (0, negative, a
    /// surrogate, beyond U+10FFFF) becomes U+FFFD.
    static void DecodeXmlText(const std::string& in, std::string& r_out);
    /// Escapes the double quote, "&", "<" and ">"; the apostrophe stays.
    static void EscapeXmlText(const std::string& in, std::string& r_out);

private:
    std::weak_ptr<CLocaleEditor> m_self;
    std::weak_ptr<CLocaleSystem> m_localeSystem;
};

} // namespace Talon
