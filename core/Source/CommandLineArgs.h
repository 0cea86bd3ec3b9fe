#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Talon
{

/// A read-only view of the program's command line: the program name, then the arguments in the
/// order given. It does not own the strings, which must outlive it (as the program's own
/// argument block does). Names match byte for byte; a name without a leading "-" also matches
/// "-name".
class CommandLineArgs
{
public:
    CommandLineArgs(int count, const char* const* arguments);

    bool HasOption(const char* name) const;
    /// The argument after the option, used as it is; false when the option is missing or last.
    bool GetOptionValue(const char* name, std::string& r_value) const;
    /// The value read as atoi reads it (0 when it has no leading digits; clamped to 32 bits).
    bool GetOptionInt(const char* name, int32_t& r_value) const;
    /// Appends the value's parts, cut at every ";" and ",", trimmed; empty parts too.
    bool GetOptionList(const char* name, std::vector<std::string>& r_values) const;

    /// The first argument after the program name; empty when there is none.
    std::string GetFirstArgument() const;
    /// The argument at the index (0 is the program name); empty, with an error logged, when
    /// there is none.
    std::string GetArgument(int32_t index) const;

private:
    /// The index of the first argument equal to the name, or -1.
    int FindExact(const char* name) const;
    /// The exact name, else "-" and the name when it has no leading "-"; -1 when neither is there.
    int Find(const char* name) const;
    /// The index of the argument holding the option's value, or -1.
    int FindValue(const char* name) const;

    std::vector<const char*> m_arguments;
};

} // namespace Talon
