// The total of the dice of one factor, as a distribution, by three methods:
// exact counts while they fit, a direct sum while it is cheap, otherwise
// powers of one die's discrete Fourier transform. Internal to the odds. Each
// takes `support` = count * (sides - 1) + 1 totals and charges its work.
#pragma once

#include <cstdint>

#include "core/dice/distribution.h"

namespace korvath::odds {

// Exact counts while sides^count fits 53 bits.
Dist DiceSumCounted(int64_t count, int64_t sides, int64_t support, Work& work);
// Probabilities summed die by die, with an error relative to each.
Dist DiceSumDirect(int64_t count, int64_t sides, int64_t support, Work& work);
// Exponentially tilted powers of one die's transform, inverted: every total
// with a chance in the range of a double to a small relative error, the
// rest 0.
Dist DiceSumFft(int64_t count, int64_t sides, int64_t support, Work& work);

}  // namespace korvath::odds
