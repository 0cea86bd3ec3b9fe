#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <map>
#include <string>

namespace Talon
{

/// A dictionary as it is handed in and out: key to text, keys in byte order.
using DictionaryMap = std::map<std::string, std::string>;

/// Tools' door to the locale system's dictionary, and the reader and writer of the dictionary
/// spreadsheet files. Forwarding operations do nothing (or answer as if the key were unknown) once
/// the locale system is gone.
class ILocaleEditor : public NonCopyable
{
public:
    virtual ~ILocaleEditor() = default;

    /// The path of the first dictionary file the locale system loaded.
    virtual std::string GetDictionaryFileName() = 0;
    virtual void Clear() = 0;
    virtual void ReservedHook(int value) = 0;
    virtual void ReservedHook(int first, int second) = 0;
    virtual void SetText(const std::string& key, const std::string& text) = 0;
    virtual bool GetText(const std::string& key, std::string& r_out) = 0;
    virtual std::string GetText(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    /// Replaces the whole dictionary.
    virtual void SetDictionary(const DictionaryMap& dictionary) = 0;
    /// Every key with its expanded text; the map is replaced.
    virtual void GetDictionary(DictionaryMap& r_dictionary) = 0;
    /// Reads a dictionary file found by the file system into the map; false when the file does
    /// not open or is no dictionary spreadsheet (the map may then hold part of it).
    virtual bool LoadDictionaryFromXml(const std::string& path, DictionaryMap& r_dictionary) = 0;
    /// Writes the dictionary as a spreadsheet through the file system; a path containing
    /// "dumps/" is written outside the game's folders.
    virtual bool SaveDictionaryToXml(const std::string& fileName, const std::string& path,
                                     const DictionaryMap& dictionary) = 0;
};

} // namespace Talon
