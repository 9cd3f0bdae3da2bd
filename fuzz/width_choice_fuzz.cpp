// Fuzz target: chooseBinWidth against the bin-width rule written plainly (literal_width_rule), on
// records small enough for the rule: at most 60 times spanning at most 300,000 units, so that one
// input scores every width of its range in well under a second. The search and the choice must be
// the rule's, failures included, at the default bin limit or a lower one that cuts the scan.
//
// The bytes: the first picks the scale of the steps (its low three bits) and whether they carry a
// jitter (bit 3); the second the bin limit (below 128 the default, else half to one and a half
// times the bins the search needs); then two bytes per step, little-endian: with the top bit set a
// short step of -64 to 191 units (a double response, an equal time or one that goes back), else 1
// to 8 times the scale plus the jitter.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "parameters/width_choice/bin_width_search.h"
#include "io/bin_limit.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/literal_width_rule.h"
#include "fuzz_support.h"

namespace {

constexpr int MostTimes = 60;
constexpr std::int64_t MostSpan = 300000;
constexpr std::int32_t Scales[] = {100, 250, 600, 1500, 4000, 9000, 20000, 45000};

// Reused from input to input, as a run reuses them from record to record: nothing may carry over.
ConversionWorkspace fast;
ConversionWorkspace literal;

// Fills the record of work from the bytes.
void readRecord(const std::uint8_t* data, std::size_t size, ConversionWorkspace& work) {
  const std::int32_t scale = Scales[data[0] & 7];
  const bool jitter = (data[0] & 8) != 0;
  std::int64_t time = 0;
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  int n = 0;
  work.series.times[n++] = 0;
  for (std::size_t at = 2; at + 1 < size && n < MostTimes; at += 2) {
    const std::uint32_t v = data[at] | static_cast<std::uint32_t>(data[at + 1]) << 8;
    const std::int64_t step = (v & 0x8000) != 0 ? static_cast<std::int64_t>(v & 0xff) - 64
                                                : scale * static_cast<std::int64_t>(1 + ((v >> 10) & 7)) +
                                                      (jitter ? (v & 0x3ff) % (scale / 8 + 1) : 0);
    const std::int64_t next = time + step;
    const std::int64_t low = next < lowest ? next : lowest;
    const std::int64_t high = next > highest ? next : highest;
    if (high - low > MostSpan) break;
    time = next;
    lowest = low;
    highest = high;
    work.series.times[n++] = static_cast<std::int32_t>(time);
  }
  work.series.count = static_cast<std::int16_t>(n);
}

// The bin limit the second byte picks: below 128 the default; else from half to one and a half
// times the bins the search needs (at most the default), so that the search fails at the limit
// below them and the scan's low end is cut above them.
int binLimit(std::uint8_t byte, ConversionWorkspace& work) {
  if (byte < 128) return DefaultMaxBins;
  const std::int64_t needed = binsSearchNeeds(work);
  if (needed <= 0 || needed >= DefaultMaxBins) return DefaultMaxBins;
  const std::int64_t limit = needed * (64 + (byte - 128)) / 128 + 1;
  return limit < DefaultMaxBins ? static_cast<int>(limit) : DefaultMaxBins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;
  readRecord(data, size, fast);
  readRecord(data, size, literal);
  const int limit = binLimit(data[1], fast);
  fast.limits.maxBins = limit;
  literal.limits.maxBins = limit;

  const std::optional<std::int64_t> expected = literalChooseBinWidth(literal);
  const std::optional<std::int64_t> chosen = chooseBinWidth(fast);
  requirePromise(chosen == expected, "chooseBinWidth chooses the literal rule's width");
  requirePromise(searchBinWidth(fast) == literalSearch(literal), "searchBinWidth stops where the unit steps stop");
  return 0;
}
