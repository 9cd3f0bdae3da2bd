// The placement: which responses take a bin of their own, decided one time after another from the
// natural bins alone; the walk, the reconstructed intervals and the two-pass form all step it.
#pragma once

#include <cstdint>

// A time reaches the head of the placement in a state: the bin being examined and whether that
// bin has already discarded a response (2 * bin + used), or the end of the placement.
inline constexpr std::int64_t PlacementEnd = INT64_MAX;

// The head at bin, having discarded a time there already (used) or not.
constexpr std::int64_t headState(std::int64_t bin, bool used) { return 2 * bin + (used ? 1 : 0); }

// One step of the placement of binariseSeries, from the state in which a time with natural bin
// `natural` reaches the head to the state in which the next time does. A fresh bin discards the
// head when it lies below the bin; a bin that has discarded already stays empty instead, and the
// next bin discards it. Sets placedHere when the time takes a bin of its own, its natural bin.
// The first time after t_0 reaches the head in headState(0, false). Requires: count >= 0.
inline std::int64_t placeOne(std::int64_t state, std::int64_t natural, std::int64_t count, bool& placedHere) {
  placedHere = false;
  if (state == PlacementEnd) return PlacementEnd;
  std::int64_t bin = state >> 1;
  if ((state & 1) != 0) {
    if (natural < bin) {
      ++bin;  // an empty bin; the next one discards this time
      return bin >= count ? PlacementEnd : headState(bin, true);
    }
  } else {
    if (bin >= count) return PlacementEnd;
    if (natural < bin) return headState(bin, true);
  }
  if (natural >= count) return PlacementEnd;  // every bin left stays empty
  placedHere = true;
  return headState(natural + 1, false);
}
