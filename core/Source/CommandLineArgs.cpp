#include "core/Source/CommandLineArgs.h"

#include "core/Source/StringHelpers.h"
#include "platform/Source/Utilities/ErrorMacros.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <cstring>

namespace Talon
{

CommandLineArgs::CommandLineArgs(int count, const char* const* arguments)
{
    for (int i = 0; i < count && arguments != nullptr; ++i)
        m_arguments.push_back(arguments[i]);
}

int CommandLineArgs::FindExact(const char* name) const
{
    for (size_t i = 0; i < m_arguments.size(); ++i)
    {
        if (m_arguments[i] != nullptr && std::strcmp(m_arguments[i], name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CommandLineArgs::Find(const char* name) const
{
    const int exact = FindExact(name);
    if (exact >= 0 || name[0] == '-')
        return exact;
    return FindExact((std::string("-") + name).c_str());
}

int CommandLineArgs::FindValue(const char* name) const
{
    const int option = Find(name);
    if (option < 0 || static_cast<size_t>(option) + 1 >= m_arguments.size())
        return -1;
    return option + 1;
}

bool CommandLineArgs::HasOption(const char* name) const
{
    return name != nullptr && Find(name) >= 0;
}

bool CommandLineArgs::GetOptionValue(const char* name, std::string& r_value) const
{
    if (name == nullptr)
        return false;
    const int value = FindValue(name);
    if (value < 0 || m_arguments[value] == nullptr)
        return false;
    r_value = m_arguments[value];
    return true;
}

bool CommandLineArgs::GetOptionInt(const char* name, int32_t& r_value) const
{
    std::string value;
    if (!GetOptionValue(name, value))
        return false;
    r_value = StringToInt(value);
    return true;
}

bool CommandLineArgs::GetOptionList(const char* name, std::vector<std::string>& r_values) const
{
    std::string value;
    if (!GetOptionValue(name, value))
        return false;
    std::vector<std::string> parts;
    Util::Split(value, parts, ";,", true, false);
    r_values.insert(r_values.end(), parts.begin(), parts.end());
    return true;
}

std::string CommandLineArgs::GetFirstArgument() const
{
    if (m_arguments.size() < 2 || m_arguments[1] == nullptr)
        return {};
    return m_arguments[1];
}

std::string CommandLineArgs::GetArgument(int32_t index) const
{
    TL_FAIL_COND_MSG(index < 0 || static_cast<size_t>(index) >= m_arguments.size(), {},
                     "Argument %d asked for, but the command line holds %zu.", index, m_arguments.size());
    const char* argument = m_arguments[static_cast<size_t>(index)];
    return argument != nullptr ? std::string(argument) : std::string();
}

} // namespace Talon
