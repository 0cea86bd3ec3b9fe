#pragma once

namespace Talon
{

/// True in the development build (Pellam_rd), false in the retail build (Pellam). Defined once
/// in each flavour's own translation unit, so no shared header changes between the two.
bool IsDevelopmentBuild();

} // namespace Talon
