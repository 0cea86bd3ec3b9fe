#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <string>

namespace Talon
{

/// The game's JSON settings, as the engine root hands them out. A setting is a plain string member
/// of a document's root, or an object member mapping language codes to texts; documents added
/// later override earlier ones. Used on the game thread only.
class IJSONManager : public NonCopyable
{
public:
    virtual ~IJSONManager() = default;

    /// True when the setting was found and written to the output; the output is not touched
    /// otherwise.
    virtual bool GetValue(const std::string& name, std::string& r_out) const = 0;
    /// The setting's text, or an empty text; the reference stays valid as long as the manager.
    virtual const std::string& GetValue(const std::string& name) const = 0;
    /// The number of items of the array found for the name; 0 for an object or when there is none.
    virtual int GetArraySize(const std::string& name) const = 0;
    /// The string member `field` of item `index` of the array found for the name; an empty text
    /// when there is no such array, item or member.
    virtual const std::string& GetArrayValue(const std::string& name, int index,
                                             const std::string& field) const = 0;
    /// Adds the parsed text as the newest document; a text with no object adds nothing.
    virtual void AddText(const std::string& text) = 0;
};

} // namespace Talon
