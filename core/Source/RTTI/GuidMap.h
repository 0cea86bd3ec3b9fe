#pragma once

#include "platform/Source/Utilities/LoomGuid.h"

#include <cstring>
#include <map>

namespace Talon
{

/// Identifiers ordered byte by byte over their 20 bytes: the order of maps and sorted lists of
/// identifiers, which carries no meaning beyond being fixed.
struct LoomGuidLess
{
    bool operator()(const LOOM_GUID& first, const LOOM_GUID& second) const
    {
        return std::memcmp(&first, &second, sizeof(LOOM_GUID)) < 0;
    }
};

/// Old identifiers to the new ones a loading hierarchy gave their objects, so that references
/// read from a document follow the objects.
using GuidMap = std::map<LOOM_GUID, LOOM_GUID, LoomGuidLess>;

} // namespace Talon
