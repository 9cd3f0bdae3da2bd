#include "parameters/binarisation/interval_clusters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t NoPair = ~std::uint64_t{0};
constexpr int BlockSlots = 32;

// |a - b| with the difference truncated toward zero to an integer before its absolute value is taken.
std::int64_t truncatedDistance(double a, double b) {
  const std::int64_t difference = static_cast<std::int64_t>(a - b);
  return difference < 0 ? -difference : difference;
}

// A pair as one number that orders pairs by distance, then by pair order (first number, then second).
std::uint64_t pairKeyOf(std::int64_t distance, int one, int other) {
  const std::uint64_t first = static_cast<std::uint64_t>(one < other ? one : other);
  const std::uint64_t second = static_cast<std::uint64_t>(one < other ? other : one);
  return static_cast<std::uint64_t>(distance) << 40 | first << 20 | second;
}

// The slot's pair: of the clusters after it in order of mean at the distance of the next one
// (means only grow along the slots, and so do their distances from this one), the first in pair
// order; none when that distance is ClusterMergeDistance or more. Every pair at the smallest
// distance of all is found so from its lower slot: the clusters between the two lie no farther.
std::uint64_t slotPairKey(const ClusterTable& table, int slot) {
  int later = table.nextSlot[slot];
  if (later == table.slotCount) return NoPair;
  const double mean = table.slotMean[slot];
  const std::int64_t distance = truncatedDistance(table.slotMean[later], mean);
  if (distance >= ClusterMergeDistance) return NoPair;
  const int number = table.slotNumber[slot];
  std::uint64_t least = pairKeyOf(distance, number, table.slotNumber[later]);
  for (later = table.nextSlot[later];
       later != table.slotCount && truncatedDistance(table.slotMean[later], mean) == distance;
       later = table.nextSlot[later]) {
    least = std::min(least, pairKeyOf(distance, number, table.slotNumber[later]));
  }
  return least;
}

// The least of keys[0 .. count-1], in four independent runs.
std::uint64_t leastOf(const std::uint64_t* keys, int count) {
  std::uint64_t least[4] = {NoPair, NoPair, NoPair, NoPair};
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    for (int lane = 0; lane < 4; ++lane) least[lane] = std::min(least[lane], keys[i + lane]);
  }
  for (; i < count; ++i) least[0] = std::min(least[0], keys[i]);
  return std::min(std::min(least[0], least[1]), std::min(least[2], least[3]));
}

void refreshBlocks(ClusterTable& table, int firstSlot, int lastSlot) {
  for (int block = firstSlot / BlockSlots; block <= lastSlot / BlockSlots; ++block) {
    const int end = std::min(table.slotCount, (block + 1) * BlockSlots);
    table.blockLeast[block] = leastOf(table.pairKey.data() + block * BlockSlots, end - block * BlockSlots);
  }
}

// The closest pair in pair order, NoPair when no pair lies below ClusterMergeDistance.
std::uint64_t closestPair(const ClusterTable& table) {
  return leastOf(table.blockLeast.data(), (table.slotCount + BlockSlots - 1) / BlockSlots);
}

// Leaves one active cluster per distinct value of base[1 .. m-1], numbered by its first
// occurrence, holding all base intervals of that value, and puts them in slots by value.
void groupEqualValues(const double* base, int m, ClusterTable& table) {
  ClusterTable::ValueAt* order = table.order.data();
  // Whole values (as base intervals are) sort fastest as one number each, the value above the
  // cluster's number; any others by value and then number.
  constexpr double Reach = 4398046511104.0;  // 2^42: the values' spread then fits above 20 bits
  bool whole = true;
  double lowest = base[1];
  for (int i = 1; i < m; ++i) {
    whole = whole && std::fabs(base[i]) < Reach && base[i] == std::trunc(base[i]);
    lowest = std::min(lowest, base[i]);
  }
  if (whole) {
    std::int64_t* packed = table.packed.data();
    const std::int64_t least = static_cast<std::int64_t>(lowest);
    for (int i = 1; i < m; ++i) packed[i - 1] = (static_cast<std::int64_t>(base[i]) - least) << 20 | i;
    std::sort(packed, packed + (m - 1));
    for (int place = 0; place < m - 1; ++place) {
      const int number = static_cast<int>(packed[place] & 0xFFFFF);
      order[place] = {base[number], number};
    }
  } else {
    for (int i = 1; i < m; ++i) order[i - 1] = {base[i], i};
    std::sort(order, order + (m - 1), [](const ClusterTable::ValueAt& a, const ClusterTable::ValueAt& b) {
      return a.value < b.value || (a.value == b.value && a.number < b.number);
    });
  }
  for (int i = 1; i < m; ++i) table.clusters[i].active = false;
  table.slotCount = 0;
  for (int place = 0; place < m - 1;) {
    const int first = order[place].number;
    int end = place + 1;
    while (end < m - 1 && order[end].value == order[place].value) ++end;
    const int size = end - place;
    table.clusters[first] = IntervalCluster{base[first] * size, size, base[first], true};
    const int slot = table.slotCount++;
    table.slotNumber[slot] = first;
    table.slotMean[slot] = base[first];
    table.slotOfNumber[first] = slot;
    place = end;
  }
  table.activeCount = table.slotCount;
  for (int slot = 0; slot < table.slotCount; ++slot) {
    table.nextSlot[slot] = slot + 1;
    table.previousSlot[slot] = slot - 1;
  }
}

// Merges cluster `absorbed` into cluster `kept` and brings the slots and their pairs up to date.
void mergeClusters(ClusterTable& table, int kept, int absorbed) {
  IntervalCluster& into = table.clusters[kept];
  IntervalCluster& from = table.clusters[absorbed];
  into.sum = into.sum + from.sum;
  into.size = into.size + from.size;
  into.mean = into.sum / into.size;
  from.active = false;
  --table.activeCount;

  // The new mean lies between the two old ones, so only the clusters in slots between them can
  // change places with it. Those and the merged one fill the slots from the lower end on, in
  // order of mean; the higher end's slot leaves the order.
  const int low = std::min(table.slotOfNumber[kept], table.slotOfNumber[absorbed]);
  const int high = std::max(table.slotOfNumber[kept], table.slotOfNumber[absorbed]);
  const double lowMean = table.slotMean[low];  // before the merge: the lowest the slot held
  ClusterTable::ValueAt* numbers = table.order.data();
  int count = 0;
  bool placed = false;
  for (int slot = table.nextSlot[low]; slot != high; slot = table.nextSlot[slot]) {
    if (!placed && !(table.slotMean[slot] < into.mean)) {
      numbers[count++].number = kept;
      placed = true;
    }
    numbers[count++].number = table.slotNumber[slot];
  }
  if (!placed) numbers[count++].number = kept;
  int slot = low;
  for (int place = 0; place < count; ++place, slot = table.nextSlot[slot]) {
    const int number = numbers[place].number;
    table.slotNumber[slot] = number;
    table.slotMean[slot] = table.clusters[number].mean;
    table.slotOfNumber[number] = slot;
  }
  const int after = table.nextSlot[high];
  const int before = table.previousSlot[high];
  table.nextSlot[before] = after;
  if (after != table.slotCount) table.previousSlot[after] = before;
  table.pairKey[high] = NoPair;

  // The pairs of the refilled slots, and of the slots before them whose scan can reach them: a
  // scan goes on only over means that lie within one of each other, so it stops short of the
  // refilled slots once the means before them spread by two or more.
  for (slot = low; slot != after; slot = table.nextSlot[slot]) table.pairKey[slot] = slotPairKey(table, slot);
  int first = low;
  for (slot = table.previousSlot[low]; slot >= 0; slot = table.previousSlot[slot]) {
    table.pairKey[slot] = slotPairKey(table, slot);
    first = slot;
    if (lowMean - table.slotMean[slot] >= 2.0) break;
  }
  refreshBlocks(table, first, high);
}

}  // namespace

void sizeClusterTable(ClusterTable& table, int capacity) {
  const std::size_t size = capacity < 1 ? 1 : static_cast<std::size_t>(capacity);
  table.clusters.assign(size, IntervalCluster{});
  table.slotNumber.assign(size, 0);
  table.slotMean.assign(size, 0.0);
  table.nextSlot.assign(size, 0);
  table.previousSlot.assign(size, 0);
  table.slotOfNumber.assign(size, 0);
  table.pairKey.assign(size, NoPair);
  table.blockLeast.assign(size / BlockSlots + 1, NoPair);
  table.order.assign(size, ClusterTable::ValueAt{});
  table.packed.assign(size, 0);
}

std::int64_t clusterBaseInterval(const double* base, int m, ClusterTable& table) {
  // Spread test over base[1 .. m-1].
  double sum = 0.0;
  double sumOfSquares = 0.0;
  for (int i = 1; i < m; ++i) {
    sum = sum + base[i];
    sumOfSquares = sumOfSquares + base[i] * base[i];
  }
  const double spread = sumOfSquares - sum * sum / static_cast<double>(m - 1);
  if (!(spread > 0.0)) return static_cast<std::int64_t>(base[1] / 2.0);

  // Equal means first: every cluster joins the first one of its value. The values are whole
  // numbers held exactly, so the sums the merges add up one by one are exactly value * size and
  // the mean stays the value.
  groupEqualValues(base, m, table);

  // Agglomeration: the closest pair merges while it lies less than ClusterMergeDistance apart.
  for (int slot = 0; slot < table.slotCount; ++slot) table.pairKey[slot] = slotPairKey(table, slot);
  refreshBlocks(table, 0, table.slotCount - 1);
  for (;;) {
    if (table.activeCount < 2) return static_cast<std::int64_t>(table.clusters[1].mean / 2.0 + 0.5);
    const std::uint64_t pair = closestPair(table);
    if (pair == NoPair) break;
    mergeClusters(table, static_cast<int>(pair >> 20 & 0xFFFFF), static_cast<int>(pair & 0xFFFFF));
  }

  // Smallest step along the chain of groups in the order they first occur.
  double step = table.clusters[1].mean;
  double reference = table.clusters[1].mean;
  for (int k = 2; k < m; ++k) {
    if (!table.clusters[k].active) continue;
    const std::int64_t distance = truncatedDistance(table.clusters[k].mean, reference);
    if (static_cast<double>(distance) < step) {
      step = static_cast<double>(distance);
      reference = table.clusters[k].mean;
    }
  }
  return static_cast<std::int64_t>(step + 0.5);
}
