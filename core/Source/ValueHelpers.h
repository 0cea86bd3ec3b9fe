#pragma once

#include "platform/Source/Utilities/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Talon
{

class IStreamWriter;

namespace Color
{

/// The Direct3D colour word: alpha in bits 24-31, then red, green and blue. Each channel is its
/// value times 255, truncated toward zero (0.5 gives 127); channels are not clamped, so only
/// values from 0 to 1 give a meaningful word.
uint32_t ToARGB(const color& value);

} // namespace Color

/// Makes the matrix the identity and returns it.
matrix4& InitIdentityMatrix(matrix4& r_matrix);

/// The number of strings as a 32-bit integer, then each string with its 32-bit length. Returns
/// the sum of what the writes reported; a failed write is reported by the writer and the list
/// goes on.
int32_t WriteStringList(IStreamWriter& writer, const std::vector<std::string>& list);

} // namespace Talon
