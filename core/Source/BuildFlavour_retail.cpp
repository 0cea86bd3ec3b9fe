#include "core/Source/BuildFlavour.h"

namespace Talon
{

bool IsDevelopmentBuild()
{
    return false;
}

} // namespace Talon
