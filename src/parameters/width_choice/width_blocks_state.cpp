#include "parameters/width_choice/width_blocks_state.h"

void sizeWidthBlocks(WidthBlocks& blocks, int maxTimes) {
  const std::size_t times = static_cast<std::size_t>(maxTimes < 1 ? 1 : maxTimes);
  blocks.lowBins.assign(times, 0);
  blocks.highBins.assign(times, 0);
  blocks.holding.assign(times, 0);
  blocks.ceilings.assign(times + 1, 0.0);
  blocks.lossFloor.assign(times, NoFloor);
  blocks.lost.assign(times, LostTerms{});
}
