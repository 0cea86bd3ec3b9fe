#include "layer/crt/Rand.h"

#include <atomic>
#include <cstdint>

namespace Talon::Layer::Crt
{
namespace
{

std::atomic<uint32_t> s_state{1};

} // namespace

int Rand()
{
    uint32_t state = s_state.load(std::memory_order_relaxed);
    uint32_t next = 0;
    do
    {
        next = state * 214013u + 2531011u;
    } while (!s_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void Srand(unsigned seed)
{
    s_state.store(seed, std::memory_order_relaxed);
}

} // namespace Talon::Layer::Crt
