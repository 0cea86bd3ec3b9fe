// Classes renamed after game data had been written with their old names. A class name is data:
// older hierarchies and saves still name these classes as they were, so lookups translate them.

#include "core/Source/RTTI/RTTISystem.h"

namespace Talon
{

namespace
{

struct ClassRename
{
    const char* oldName;
    const char* newName;
};

constexpr ClassRename kClassRenames[] = {
    {"CShowHideTutorialAction", "CHideTutorialAction"},
    {"CNewSafeLock", "CNewSafeLockMinigame"},
    {"CScene2D", "CNonWideScene2D"},
    {"CCharcoalMinigame", "CCharcoalTarget"},
    {"CCurveMultiFlight", "CCurveCircleMultiFlight"},
};

} // namespace

const char* CRTTISystem::FindRenamedClass(const std::string& oldName)
{
    for (const ClassRename& rename : kClassRenames)
    {
        if (oldName == rename.oldName)
            return rename.newName;
    }
    return nullptr;
}

} // namespace Talon
