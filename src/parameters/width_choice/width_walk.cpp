#include "parameters/width_choice/width_walk.h"

#include <algorithm>
#include <cstring>

#include "parameters/binarisation/bin_quotients.h"
#include "parameters/width_choice/bin_changes.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/pearson_correlation.h"
#include "parameters/width_choice/placement.h"
#include "parameters/width_choice/width_score.h"
#include "base/processor_features.h"

namespace {

// The events form a heap of four children to a node, nearest width first: half the depth of a
// binary one, and the four children lie together.
constexpr std::size_t HeapArity = 4;

// Moves the event at `at` down to its place.
void siftDown(std::vector<WidthWalkEvent>& heap, std::size_t at) {
  const std::size_t size = heap.size();
  const WidthWalkEvent moving = heap[at];
  for (;;) {
    const std::size_t firstChild = HeapArity * at + 1;
    if (firstChild >= size) break;
    const std::size_t end = firstChild + HeapArity < size ? firstChild + HeapArity : size;
    std::size_t child = firstChild;
    std::int64_t nearest = heap[child].width;
    for (std::size_t other = firstChild + 1; other < end; ++other) {
      const bool nearer = heap[other].width < nearest;
      child = nearer ? other : child;
      nearest = nearer ? heap[other].width : nearest;
    }
    if (!(nearest < moving.width)) break;
    heap[at] = heap[child];
    at = child;
  }
  heap[at] = moving;
}

void pushEvent(std::vector<WidthWalkEvent>& heap, WidthWalkEvent event) {
  std::size_t at = heap.size();
  heap.push_back(event);
  while (at > 0) {
    const std::size_t parent = (at - 1) / HeapArity;
    if (!(event.width < heap[parent].width)) break;
    heap[at] = heap[parent];
    at = parent;
  }
  heap[at] = event;
}

void removeFirst(std::vector<WidthWalkEvent>& heap) {
  heap[0] = heap.back();
  heap.pop_back();
  if (!heap.empty()) siftDown(heap, 0);
}

constexpr std::int64_t WheelMask = WheelWidths - 1;

// Files time k's next change at width (above the walk's).
void schedule(WidthWalk& walk, int k, std::int64_t width) {
  if (width - walk.width < WheelWidths) {
    const std::size_t slot = static_cast<std::size_t>(width & WheelMask);
    walk.slotNext[static_cast<std::size_t>(k)] = walk.slotFirst[slot];
    walk.slotFirst[slot] = k;
    walk.slotsInUse[slot / 64] |= std::uint64_t{1} << (slot % 64);
  } else {
    pushEvent(walk.events, {width, k});
  }
}

// The nearest width above the walk's at which some time changes bins, 0 when none does.
std::int64_t nearestChange(const WidthWalk& walk) {
  std::int64_t nearest = walk.events.empty() ? 0 : walk.events.front().width;
  // The wheel's slots from the one after the walk's width on, word by word, round once.
  const std::int64_t start = (walk.width + 1) & WheelMask;
  constexpr std::int64_t Words = WheelWidths / 64;
  for (std::int64_t step = 0; step <= Words; ++step) {
    const std::int64_t word = (start / 64 + step) % Words;
    std::uint64_t bits = walk.slotsInUse[static_cast<std::size_t>(word)];
    if (step == 0) bits &= ~std::uint64_t{0} << (start % 64);  // the slots before the start come last
    if (step == Words) bits &= (std::uint64_t{1} << (start % 64)) - 1;
    if (bits == 0) continue;
    const std::int64_t slot = word * 64 + __builtin_ctzll(bits);
    const std::int64_t width = walk.width + 1 + ((slot - start) & WheelMask);
    return nearest == 0 || width < nearest ? width : nearest;
  }
  return nearest;
}


// The gap at position i from the bins of the placed times.
inline std::int64_t gapAt(const WidthWalk& walk, int i) {
  const std::int64_t after = i < walk.sums.ones ? walk.bin[walk.placedTime[i]] : walk.count;
  const std::int64_t before = i > 0 ? walk.bin[walk.placedTime[i - 1]] : -1;
  return after - before;
}

void markFewEqualGaps(WidthWalk& walk) {
  const int shared = walk.sums.shared;
  walk.sums.fewEqualGaps = shared == 1 || (shared == 2 && walk.gaps[0] == walk.gaps[1]);
}

// The changes of the four sums from gaps to freshGaps over the positions kept .. end - 1, where
// gaps lie below 2^20 and base intervals below 2^33: each difference and each sum of two gaps
// fits 32 bits, and so does each half of C_i, so every product is one of two 32-bit numbers and
// the processor takes several at once.
struct ChangeSums {
  std::int64_t d = 0, cd = 0, dd = 0, absCD = 0;
};

// With every C_i >= 0 (Magnitudes false) the sums of |C_i| D_i are those of C_i D_i.
template <bool Magnitudes>
[[gnu::always_inline]] inline ChangeSums changeSumsIn(const WidthWalk& walk, int kept, int end) {
  const std::int64_t* fresh = walk.freshGaps.data();
  const std::int64_t* gaps = walk.gaps.data();
  const std::int32_t* baseHigh = walk.baseHigh.data();
  const std::int32_t* baseLow = walk.baseLow.data();
  const std::int32_t* magnitudeHigh = walk.magnitudeHigh.data();
  const std::int32_t* magnitudeLow = walk.magnitudeLow.data();
  std::int64_t d = 0, high = 0, low = 0, absHigh = 0, absLow = 0, dd = 0;
  for (int i = kept; i < end; ++i) {
    const std::int32_t difference = static_cast<std::int32_t>(fresh[i] - gaps[i]);
    const std::int32_t both = static_cast<std::int32_t>(fresh[i] + gaps[i]);
    d += difference;
    high += std::int64_t{baseHigh[i]} * difference;
    low += std::int64_t{baseLow[i]} * difference;
    if constexpr (Magnitudes) {
      absHigh += std::int64_t{magnitudeHigh[i]} * difference;
      absLow += std::int64_t{magnitudeLow[i]} * difference;
    }
    dd += std::int64_t{difference} * both;
  }
  ChangeSums sums;
  sums.d = d;
  sums.cd = high * 65536 + low;
  sums.absCD = Magnitudes ? absHigh * 65536 + absLow : sums.cd;
  sums.dd = dd;
  return sums;
}

template <bool Magnitudes>
ChangeSums changeSumsDefault(const WidthWalk& walk, int kept, int end) {
  return changeSumsIn<Magnitudes>(walk, kept, end);
}

#if defined(__x86_64__)
template <bool Magnitudes>
[[gnu::target("avx2")]] ChangeSums changeSumsAvx2(const WidthWalk& walk, int kept, int end) {
  return changeSumsIn<Magnitudes>(walk, kept, end);
}
#endif

ChangeSums changeSumsOf(const WidthWalk& walk, int kept, int end) {
#if defined(__x86_64__)
  if (haveAvx2()) {
    return walk.baseSigned ? changeSumsAvx2<true>(walk, kept, end) : changeSumsAvx2<false>(walk, kept, end);
  }
#endif
  return walk.baseSigned ? changeSumsDefault<true>(walk, kept, end) : changeSumsDefault<false>(walk, kept, end);
}

// The sums again after the gaps of the positions from `kept` on changed to freshGaps, with
// `ones` responses placed now: each sum changes by the change of each shared gap, with the
// positions that enter or leave the shared ones. Sum is 64 bits where no partial sum can wrap
// them, else 128.
template <typename Sum>
void applyFreshGapsWith(WidthWalk& walk, const ConversionWorkspace& work, int kept, int ones) {
  GapSums& s = walk.sums;
  const std::int64_t* fresh = walk.freshGaps.data();
  const int m = work.baseCount;
  const int oldShared = s.shared;
  const int shared = m < ones + 1 ? m : ones + 1;
  const int both = oldShared < shared ? oldShared : shared;
  const std::int64_t* base = work.wholeBase.data();
  const std::int64_t* magnitude = walk.baseMagnitude.data();
  std::int64_t* gaps = walk.gaps.data();
  Sum sumD = 0, sumCD = 0, sumDD = 0, sumAbsCD = 0;
  if constexpr (sizeof(Sum) == sizeof(std::int64_t)) {
    const ChangeSums changes = changeSumsOf(walk, kept, both);
    sumD = changes.d;
    sumCD = changes.cd;
    sumDD = changes.dd;
    sumAbsCD = changes.absCD;
  } else {
    for (int i = kept; i < both; ++i) {
      const std::int64_t difference = fresh[i] - gaps[i];
      sumD += difference;
      sumCD += Sum{base[i]} * difference;
      sumAbsCD += Sum{magnitude[i]} * difference;
      sumDD += Sum{difference} * (fresh[i] + gaps[i]);
    }
  }
  for (int i = both; i < oldShared; ++i) {
    sumD -= gaps[i];
    sumCD -= Sum{base[i]} * gaps[i];
    sumAbsCD -= Sum{magnitude[i]} * gaps[i];
    sumDD -= Sum{gaps[i]} * gaps[i];
  }
  for (int i = both; i < shared; ++i) {
    sumD += fresh[i];
    sumCD += Sum{base[i]} * fresh[i];
    sumAbsCD += Sum{magnitude[i]} * fresh[i];
    sumDD += Sum{fresh[i]} * fresh[i];
  }
  std::memcpy(gaps + kept, fresh + kept, static_cast<std::size_t>(ones + 1 - kept) * sizeof(std::int64_t));
  s.sumD += sumD;
  s.sumCD += sumCD;
  s.sumDD += sumDD;
  s.sumAbsCD += sumAbsCD;
  for (int i = shared; i < oldShared; ++i) s.sumCC -= WideSum{base[i]} * base[i];
  for (int i = oldShared; i < shared; ++i) s.sumCC += WideSum{base[i]} * base[i];
  s.ones = ones;
  s.shared = shared;
  s.recuperation = seriesRecuperation(ones, walk.n);
  markFewEqualGaps(walk);
}

// Where no partial sum of the gaps' sums can wrap 64 bits: gaps below 2^20 and base intervals
// below 2^33 keep every term below 2^53, and up to 1024 positions every partial sum below 2^63.
bool gapSumsFit64(const WidthWalk& walk) { return walk.count < (std::int64_t{1} << 20) && walk.n <= 1024; }

void applyFreshGaps(WidthWalk& walk, const ConversionWorkspace& work, int kept, int ones) {
  if (gapSumsFit64(walk)) {
    applyFreshGapsWith<std::int64_t>(walk, work, kept, ones);
  } else {
    applyFreshGapsWith<WideSum>(walk, work, kept, ones);
  }
}

// Ranks, gaps and sums again after the responses placed from time `first` on changed; the
// positions before the first response placed from there keep their terms. A pass over the times
// finds the new positions and their gaps.
void placeAgainFromKeeping(WidthWalk& walk, const ConversionWorkspace& work, int first, int kept) {
  std::int64_t* fresh = walk.freshGaps.data();
  int ones = kept;
  std::int64_t previousBin = kept > 0 ? walk.bin[walk.placedTime[kept - 1]] : -1;
  // Without a branch: a time left out writes where the next placed one writes again (its rank
  // is never read).
  for (int k = first; k < walk.n; ++k) {
    const int placedHere = walk.placed[k];
    walk.rank[k] = ones;
    walk.placedTime[ones] = k;
    fresh[ones] = walk.bin[k] - previousBin;
    previousBin = placedHere != 0 ? walk.bin[k] : previousBin;
    ones += placedHere;
  }
  fresh[ones] = walk.count - previousBin;
  applyFreshGaps(walk, work, kept, ones);
}

// Positions taken by responses before time `first`: the ranks before it are up to date.
int positionsBefore(const WidthWalk& walk, int first) {
  for (int k = first - 1; k >= 1; --k) {
    if (walk.placed[k] != 0) return walk.rank[k] + 1;
  }
  return 0;
}

void placeAgainFrom(WidthWalk& walk, const ConversionWorkspace& work, int first) {
  placeAgainFromKeeping(walk, work, first, positionsBefore(walk, first));
}

// Sets the gap at position i from the bins, keeping the sums.
void refreshGap(WidthWalk& walk, const ConversionWorkspace& work, int i) {
  const std::int64_t gap = gapAt(walk, i);
  if (gap == walk.gaps[i]) return;
  if (i < walk.sums.shared) {
    GapSums& s = walk.sums;
    const std::int64_t before = walk.gaps[i];
    const std::int64_t difference = gap - before;
    s.sumD += difference;
    s.sumCD += WideSum{work.wholeBase[i]} * difference;
    s.sumAbsCD += WideSum{walk.baseMagnitude[i]} * difference;
    s.sumDD += WideSum{difference} * (gap + before);
  }
  walk.gaps[i] = gap;
}

// Ranks, gaps and sums again, all up to date before the step, after one time t alone was placed
// or left out anew and the first `keep` times of walk.moved, which stay placed, changed bins:
// the positions after t's move one up or down with their gaps, t's gap splits in two or two
// merge, and the moved times' gaps come from their bins.
void shiftPlacement(WidthWalk& walk, const ConversionWorkspace& work, int t, std::size_t keep) {
  const int ones = walk.sums.ones;
  const bool placedNow = walk.placed[t] != 0;
  const int p = positionsBefore(walk, t);  // t's position: the ranks before t hold
  const int before = placedNow ? ones - 1 : ones + 1;  // responses placed before the step
  int* placedTime = walk.placedTime.data();
  std::int64_t* fresh = walk.freshGaps.data();
  const std::int64_t* gaps = walk.gaps.data();
  const std::size_t moving = static_cast<std::size_t>(placedNow ? before - p : before - 1 - p);
  if (placedNow) {
    std::memmove(placedTime + p + 1, placedTime + p, moving * sizeof(int));
    placedTime[p] = t;
    std::memcpy(fresh + p + 2, gaps + p + 1, moving * sizeof(std::int64_t));  // up to the last gap
  } else {
    std::memmove(placedTime + p, placedTime + p + 1, moving * sizeof(int));
    std::memcpy(fresh + p + 1, gaps + p + 2, moving * sizeof(std::int64_t));
  }
  const int shift = placedNow ? 1 : -1;
  int* rank = walk.rank.data();
  const int n = walk.n;
  for (int k = t + 1; k < n; ++k) rank[k] += shift;
  rank[t] = p;
  // The positions before t's keep their places: the moved times there change their two gaps
  // one by one; the others' gaps go to the pass from t's position on. The moved times come in
  // order.
  std::size_t j = 0;
  for (; j < keep && walk.rank[walk.moved[j]] < p; ++j) {
    const int i = walk.rank[walk.moved[j]];
    refreshGap(walk, work, i);
    if (i + 1 < p) refreshGap(walk, work, i + 1);
  }
  fresh[p] = gapAt(walk, p);
  if (placedNow) fresh[p + 1] = gapAt(walk, p + 1);
  for (; j < keep; ++j) {
    const int i = walk.rank[walk.moved[j]];
    fresh[i] = gapAt(walk, i);
    fresh[i + 1] = gapAt(walk, i + 1);
  }
  fresh[ones] = gapAt(walk, ones);  // the bins after the last 1, where the count changed
  applyFreshGaps(walk, work, p, ones);
  walk.staleKept = ones + 1;
}

// The responses placed, and the state in which each time reaches the head, from scratch.
int placeAll(WidthWalk& walk) {
  std::int64_t state = headState(0, false);
  int ones = 0;
  for (int k = 1; k < walk.n; ++k) {
    walk.arrival[k] = state;
    bool placedHere = false;
    state = placeOne(state, walk.bin[k], walk.count, placedHere);
    walk.placed[k] = placedHere ? 1 : 0;
    ones += placedHere ? 1 : 0;
  }
  walk.arrival[walk.n] = state;
  return ones;
}

}  // namespace

void takeBaseIntervals(WidthWalk& walk, const std::int64_t* wholeBase, int m) {
  walk.baseSigned = false;
  for (int i = 0; i < m; ++i) {
    walk.baseSigned = walk.baseSigned || wholeBase[i] < 0;
    walk.baseMagnitude[i] = wholeBase[i] < 0 ? -wholeBase[i] : wholeBase[i];
    walk.baseHigh[i] = static_cast<std::int32_t>(wholeBase[i] >> 16);
    walk.baseLow[i] = static_cast<std::int32_t>(wholeBase[i] & 0xffff);
    walk.magnitudeHigh[i] = static_cast<std::int32_t>(walk.baseMagnitude[i] >> 16);
    walk.magnitudeLow[i] = static_cast<std::int32_t>(walk.baseMagnitude[i] & 0xffff);
  }
}

void startWidthWalk(WidthWalk& walk, const ConversionWorkspace& work, std::int64_t width) {
  const std::int32_t* times = work.series.times.data();
  walk.n = work.series.count;
  walk.width = width;
  walk.events.clear();
  for (std::size_t word = 0; word < walk.slotsInUse.size(); ++word) {
    for (std::uint64_t bits = walk.slotsInUse[word]; bits != 0; bits &= bits - 1) {
      walk.slotFirst[word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))] = -1;
    }
    walk.slotsInUse[word] = 0;
  }
  const WidthDivisor divisor = divisorOf(width);
  for (int k = 1; k < walk.n; ++k) {
    const std::int64_t offset = std::int64_t{times[k]} - times[0];
    walk.offset[k] = offset;
    walk.bin[k] = naturalBin(offset, divisor);
    if (walk.bin[k] >= 1) schedule(walk, k, changeWidth(offset, walk.bin[k]));
  }
  walk.nextWidth = nearestChange(walk);
  walk.count = binsThroughLastBin(walk.bin[walk.n - 1]);
  // Nothing summed yet: every position is new to the sums.
  walk.sums = GapSums{};
  walk.sums.ones = placeAll(walk);
  walk.staleFrom = 1;
  walk.staleKept = 0;
}

void bringSumsUpToDate(WidthWalk& walk, const ConversionWorkspace& work) {
  if (walk.staleFrom >= walk.n) return;
  placeAgainFrom(walk, work, walk.staleFrom);
  walk.staleFrom = walk.n;
  walk.staleKept = walk.sums.ones + 1;
}

std::int64_t nextWalkWidth(const WidthWalk& walk) { return walk.nextWidth; }

void stepWidthWalk(WidthWalk& walk, const ConversionWorkspace& work) {
  const std::int64_t width = walk.nextWidth;
  walk.width = width;
  walk.moved.clear();
  // The times that change here: the slot of this width, and the heap's first events.
  const std::size_t slot = static_cast<std::size_t>(width & WheelMask);
  for (int k = walk.slotFirst[slot]; k >= 0; k = walk.slotNext[static_cast<std::size_t>(k)]) walk.moved.push_back(k);
  walk.slotFirst[slot] = -1;
  walk.slotsInUse[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
  while (!walk.events.empty() && walk.events.front().width == width) {
    walk.moved.push_back(walk.events.front().time);
    removeFirst(walk.events);
  }
  for (const int k : walk.moved) {
    // Below width * (width - 1) a time moves one bin from one width to the next, so at its change
    // it goes one bin down; beyond, the bin is divided out.
    const std::int64_t offset = walk.offset[k];
    const bool oneDown = WideSum{offset} < WideSum{width} * (width - 1);
    const std::int64_t bin = oneDown ? walk.bin[k] - 1 : naturalBin(offset, divisorOf(width));
    walk.bin[k] = bin;
    if (bin >= 1) schedule(walk, k, changeWidth(offset, bin));
  }
  walk.nextWidth = nearestChange(walk);
  const int n = walk.n;
  const bool countChanged = binsThroughLastBin(walk.bin[n - 1]) != walk.count;
  if (countChanged) {
    // One bin fewer. The placement compares with the count only where a time reaches the head
    // at the last bin or beyond, where a used bin steps onto it, or where a time's own bin is
    // there: the placement runs again from each such time. The states only grow along the times.
    walk.count = binsThroughLastBin(walk.bin[n - 1]);
    const std::int64_t edge = walk.count - 1;
    for (int k = n - 1; k >= 1 && (walk.arrival[k] == PlacementEnd || (walk.arrival[k] >> 1) >= edge); --k) {
      walk.moved.push_back(k);
    }
    for (int k = 1; k < n; ++k) {
      if (walk.bin[k] >= edge) walk.moved.push_back(k);
    }
  }
  // The moved times in order, each once.
  std::sort(walk.moved.begin(), walk.moved.end());
  walk.moved.erase(std::unique(walk.moved.begin(), walk.moved.end()), walk.moved.end());
  // The placement is causal: from each moved time on, run it again until a time reaches the head
  // in the state it did before; from there on nothing changes up to the next moved time.
  int firstToggled = n;  // the first time placed or left out anew
  int toggled = 0;       // times placed or left out anew
  std::size_t next = 0;
  std::size_t keep = 0;  // moved times that stay placed, for the gaps they touch
  while (next < walk.moved.size()) {
    int k = walk.moved[next];
    std::int64_t state = walk.arrival[k];
    for (;;) {
      const bool movedHere = next < walk.moved.size() && walk.moved[next] == k;
      if (movedHere) ++next;
      bool placedHere = false;
      state = placeOne(state, walk.bin[k], walk.count, placedHere);
      if (placedHere != (walk.placed[k] != 0)) {
        firstToggled = k < firstToggled ? k : firstToggled;
        ++toggled;
        walk.placed[k] = placedHere ? 1 : 0;
        walk.sums.ones += placedHere ? 1 : -1;
      } else if (placedHere && movedHere) {
        walk.moved[keep++] = k;
      }
      ++k;
      if (walk.arrival[k] == state || k == n) {
        walk.arrival[k] = state;
        break;
      }
      walk.arrival[k] = state;
    }
  }
  if (toggled == 1 && walk.staleFrom >= n) {
    shiftPlacement(walk, work, firstToggled, keep);
    return;
  }
  // The ranks from the first time placed or left out anew on wait for bringSumsUpToDate; before
  // it the ranks hold.
  if (firstToggled < walk.staleFrom) {
    walk.staleFrom = firstToggled;
    walk.staleKept = positionsBefore(walk, firstToggled);
  }
  // The moved times come in order, so their positions do: each gap is brought up to date once,
  // where it is not waiting for bringSumsUpToDate.
  const bool stale = walk.staleFrom < n;
  int refreshed = -1;
  for (std::size_t j = 0; j < keep; ++j) {
    const int k = walk.moved[j];
    if (k >= walk.staleFrom) break;
    const int i = walk.rank[k];
    if (i > refreshed) refreshGap(walk, work, i);
    if (i + 1 < walk.staleKept) refreshGap(walk, work, i + 1);
    refreshed = i + 1;
  }
  if (stale) return;
  if (countChanged && walk.sums.ones > refreshed) refreshGap(walk, work, walk.sums.ones);  // the bins after the last 1
  markFewEqualGaps(walk);
}

bool scoreFromWalk(const WidthWalk& walk, const ConversionWorkspace& work, std::int64_t width, double& score) {
  return scoreFromSums(walk.sums, work, width, score);
}

bool scoreFromSums(const GapSums& s, const ConversionWorkspace& work, std::int64_t width, double& score) {
  // Every R_i = width * D_i, every product and every partial sum of the score is a whole number;
  // below 2^53 each is exact in double, so the sums in index order equal these exact ones.
  constexpr WideSum Exact = WideSum{1} << 53;
  const WideSum w = width;
  const WideSum squaresOfR = w * w * s.sumDD;
  const WideSum productBound = w * s.sumAbsCD;
  const WideSum squares = s.sumCC - 2 * w * s.sumCD + squaresOfR;
  if (!(squaresOfR < Exact && productBound < Exact && squares < Exact)) return false;
  CorrelationSums sums;
  sums.count = static_cast<double>(s.shared);
  sums.sumX = work.baseSum[s.shared];
  sums.sumXX = work.baseSquareSum[s.shared];
  sums.sumY = static_cast<double>(static_cast<std::int64_t>(w * s.sumD));
  sums.sumYY = static_cast<double>(static_cast<std::int64_t>(squaresOfR));
  sums.sumXY = static_cast<double>(static_cast<std::int64_t>(w * s.sumCD));
  score = scoreFromParts(work, sums, static_cast<double>(static_cast<std::int64_t>(squares)), s.shared, s.recuperation);
  return true;
}
