/*
 * Sizes the vectors of the block record, for one time at least even when maxTimes is zero or less.
 */
#include "parameters/width_choice/width_blocks_state.h"

void sizeWidthBlocks(WidthBlocks& blocks, int maxTimes) {
  const std::size_t times = static_cast<std::size_t>(maxTimes < 1 ? 1 : maxTimes);
  blocks.binsAtLast.assign(times, 0);
  blocks.binsAtFirst.assign(times, 0);
  blocks.lossEnds.assign(times, 0);
  // Indexed by shared positions, which can reach times itself, hence one entry more.
  blocks.correlationCeilings.assign(times + 1, 0.0);
  blocks.lossFloor.assign(times, NoFloor);
  blocks.lost.assign(times, LostTerms{});
}
