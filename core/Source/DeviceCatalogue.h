#pragma once

#include "core/Source/DeviceTypeInfo.h"

#include <memory>
#include <vector>

namespace Talon
{

/// The built-in device configurations in catalogue order. Built on first use and shared by the
/// whole process until it ends.
const std::vector<std::shared_ptr<IDeviceTypeInfo>>& GetDeviceCatalogue();

} // namespace Talon
