// Stands in for the wait constants of kernel32 (WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT,
// WAIT_FAILED, INFINITE), shared by the event and thread stand-ins. Limits: constants only.
// Configuration: none. Dependencies: none.
#pragma once

#include <cstdint>

namespace Talon::Layer::Kernel32
{

constexpr uint32_t kWaitObject0 = 0x00000000;
constexpr uint32_t kWaitAbandoned = 0x00000080;
constexpr uint32_t kWaitTimeout = 0x00000102;
constexpr uint32_t kWaitFailed = 0xFFFFFFFF;
/// A wait time that never runs out.
constexpr uint32_t kInfinite = 0xFFFFFFFF;

} // namespace Talon::Layer::Kernel32
