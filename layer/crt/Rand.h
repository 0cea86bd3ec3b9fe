// Stands in for rand/srand of the original (Microsoft) C runtime, so that seeded runs (shuffles,
// fast-forwarded flights) repeat the sequences they had there: the same linear congruential
// generator, 15-bit results (0..32767), seed 1 until Srand is called.
// Limits: one state per process, as the runtime's single-threaded library had; calls from
// several threads are safe but share the sequence.
// Configuration: none. Dependencies: none.
#pragma once

namespace Talon::Layer::Crt
{

inline constexpr int kRandMax = 0x7FFF;

int Rand();
void Srand(unsigned seed);

} // namespace Talon::Layer::Crt
