#include "core/Source/BuildFlavour.h"

namespace Talon
{

bool IsDevelopmentBuild()
{
    return true;
}

} // namespace Talon
