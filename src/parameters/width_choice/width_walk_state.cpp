/*
 * Allocates a walk's arrays for the longest series, with empty wheel slots and zeroed placement.
 */
#include "parameters/width_choice/width_walk_state.h"

void sizeWidthWalk(WidthWalk& walk, int maxTimes) {
  // Clamped before the cast: a negative maxTimes would become a huge size_t.
  const std::size_t times = static_cast<std::size_t>(maxTimes < 1 ? 1 : maxTimes);
  walk.offset.assign(times, 0);
  walk.bin.assign(times, 0);
  walk.arrival.assign(times + 1, 0);
  walk.placed.assign(times, 0);
  walk.rank.assign(times, 0);
  walk.placedTime.assign(times, 0);
  // D_0 .. D_ones is one entry more than the placed times.
  walk.gaps.assign(times + 1, 0);
  walk.freshGaps.assign(times + 1, 0);
  walk.baseMagnitude.assign(times, 0);
  walk.baseHigh.assign(times, 0);
  walk.baseLow.assign(times, 0);
  walk.magnitudeHigh.assign(times, 0);
  walk.magnitudeLow.assign(times, 0);
  walk.events.reserve(times);
  // -1 because 0 is a valid time.
  walk.slotFirst.assign(static_cast<std::size_t>(WheelWidths), -1);
  walk.slotNext.assign(times, -1);
  // One bit per slot: 4096 / 64 = 64 words.
  walk.slotsInUse.assign(static_cast<std::size_t>(WheelWidths / 64), 0);
  walk.moved.reserve(times);
}
