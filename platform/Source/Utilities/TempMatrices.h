#pragma once

#include "platform/Source/Utilities/Math.h"

// Rotating pools of eight matrices for functions that return a computed matrix by reference
// without allocating. A result stays valid until eight further requests of the same pool; copy it
// if it must live longer. There is no lock: two threads requesting at once may share a slot.
namespace Talon::TempMatrices
{

/// The next slot of the 4 by 4 pool (identity until someone writes it). Overwrite it whole.
matrix4& Get();
/// The next slot of the 3 by 3 pool (zeros until someone writes it). Overwrite it whole.
matrix3& Get3();

} // namespace Talon::TempMatrices
