#include "core/Source/RTTI/FlagList.h"

#include "platform/Source/Utilities/Log.h"

#include <iterator>

namespace Talon
{

namespace
{

constexpr uint32_t kBitCount = 32;

} // namespace

int32_t CFlagList::GetCount() const
{
    return static_cast<int32_t>(m_flags.size());
}

std::string CFlagList::GetFlagName(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_flags.size())
        return {};
    return std::next(m_flags.begin(), index)->first;
}

void CFlagList::AddFlag(const std::string& name, uint32_t bitValue)
{
    if (bitValue == 0)
    {
        // Every bit of the value is taken once 32 flags exist; a 33rd would have no bit to stand for.
        if (m_flags.size() >= kBitCount)
        {
            TL_LOG_ERROR(0, "Flag list has no free bit left for '%s'.", name.c_str());
            return;
        }
        bitValue = 1u << m_flags.size();
    }
    m_flags[name] = bitValue;
    m_bitNames[bitValue] = name;
}

void CFlagList::Clear()
{
    m_flags.clear();
    m_setFlags.clear();
    m_value = 0;
}

void CFlagList::SetFlagByIndex(int32_t index, bool on)
{
    SetFlag(GetFlagName(index), on);
}

void CFlagList::SetFlag(const std::string& name, bool on)
{
    if (!on)
    {
        const auto set = m_setFlags.find(name);
        if (set == m_setFlags.end())
            return;
        m_value ^= set->second;
        m_setFlags.erase(set);
        return;
    }
    const auto flag = m_flags.find(name);
    if (flag == m_flags.end())
        return;
    m_setFlags[name] = flag->second;
    m_value |= flag->second;
}

bool CFlagList::IsSet(const std::string& name) const
{
    return m_setFlags.contains(name);
}

bool CFlagList::IsSetByIndex(int32_t index) const
{
    return IsSet(GetFlagName(index));
}

void CFlagList::SetValue(uint32_t value)
{
    m_value = value;
    m_setFlags.clear();
    for (uint32_t bit = 0; bit < kBitCount && (value >> bit) != 0; ++bit)
    {
        const uint32_t bitValue = 1u << bit;
        if ((value & bitValue) == 0)
            continue;
        const auto name = m_bitNames.find(bitValue);
        if (name != m_bitNames.end())
            SetFlag(name->second, true);
    }
}

} // namespace Talon
