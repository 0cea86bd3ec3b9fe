#include "platform/Source/Utilities/TempMatrices.h"

#include <cstdint>

namespace Talon::TempMatrices
{

namespace
{

constexpr uint32_t kPoolSize = 8;

// Filled at compile time (a matrix made without a value is the identity), so the pool holds
// identities before its first request without a guard.
constinit matrix4 s_pool4[kPoolSize] = {};
constinit uint32_t s_index4 = 0;

constinit matrix3 s_pool3[kPoolSize] = {};
constinit uint32_t s_index3 = 0;

} // namespace

matrix4& Get()
{
    s_index4 = (s_index4 + 1) % kPoolSize;
    return s_pool4[s_index4];
}

matrix3& Get3()
{
    s_index3 = (s_index3 + 1) % kPoolSize;
    return s_pool3[s_index3];
}

} // namespace Talon::TempMatrices
