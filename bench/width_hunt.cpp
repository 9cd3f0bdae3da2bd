// The slow-record hunt: times chooseBinWidth on random records of sixteen families (a fixed seed
// gives the same records) and reports the slowest, each re-timed as the best of three runs.
//
//   width_hunt [--records N] [--seed S] [--top K] [--family F] [--show F:I]
//
// --records: records per family (default 200); --family: only family F; --show F:I prints the
// times of record I of family F (one per line, as an interval data file's series after its header)
// so that a slow one can go into a benchmark or a test.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "parameters/width_choice/bin_width_search.h"
#include "parameters/width_choice/conversion_workspace.h"

namespace {

// Bounds the family numbers accepted by --family and --show; a new family needs a name below and a
// case in makeRecord, whose default branch serves the last one.
constexpr int Families = 16;
// Indexed by family number, so the order must follow the cases of the switch in makeRecord.
const char* const FamilyNames[Families] = {
    "ms, three favourite intervals",   "multiples 1-10 of a scale",        "multiples 1-19 (bin limit)",
    "multiples 1-3, a third added",    "multiples 1-5, double responses",  "multiples 1-9, one step in ten 0",
    "25 times, two steps by turns",    "from -2^31, doubles below 1000",   "multiples 1-10, a seventh added",
    "near-constant gaps",              "scale times 1 to 2, spread",       "multiples 1-4, going back",
    "equal steps, one in ten double",  "3 to 8 times, huge steps",         "sparse: one step in five 5x",
    "favourite intervals scaled",
};

struct Record {
  int family = 0;
  int index = 0;
  // Drawn for every record and printed in the report, though the steps of family 0 do not use it.
  std::int64_t scale = 0;
  std::vector<std::int32_t> times;
};

// Record `index` of `family`: its own engine, so that each can be made again alone.
Record makeRecord(std::uint64_t seed, int family, int index) {
  std::mt19937_64 engine(seed * 1000003u + static_cast<std::uint64_t>(family) * 65537u + static_cast<std::uint64_t>(index));
  // Gives 0 to bound - 1; the bound must be positive, since it is the divisor of the remainder.
  auto below = [&](std::int64_t bound) { return static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(bound)); };
  Record r;
  r.family = family;
  r.index = index;
  // Scales from 10^3 to 10^8, even in their logarithm; the ms families keep theirs.
  r.scale = static_cast<std::int64_t>(std::pow(10.0, 3.0 + 5.0 * static_cast<double>(below(1000000)) / 1e6));
  const std::int64_t s = r.scale;
  // Family 13 draws its length here, from 3 to 8 times, so it uses one more draw than the others
  // before the steps begin.
  int most = family == 6 ? 25 : family == 13 ? 3 + static_cast<int>(below(6)) : 500;
  std::int64_t time = family == 7 ? INT32_MIN : 0;
  const int favourites[] = {320, 560, 830};
  // Whole-number arithmetic: a scale of 1000 gives a second step of 1093.
  const std::int64_t other = s + s * 93 / 1000;  // family 6's second step
  // The sum is kept in 64 bits, so a step past the 32-bit range ends the record instead of
  // overflowing. Large scales therefore give short records: with equal steps of 50,000,000 from 0,
  // only 43 times fit.
  for (int i = 0; i < most && time <= INT32_MAX; ++i) {
    r.times.push_back(static_cast<std::int32_t>(time));
    std::int64_t step = 0;
    switch (family) {
      // One step in 16 on average is a double response of 20 to 89; the others lie within 40 of a
      // favourite, such as 280 to 360 around 320.
      case 0: step = below(16) == 0 ? 20 + below(70) : favourites[below(3)] + below(81) - 40; break;
      case 1: step = s * (1 + below(10)); break;
      case 2: step = s * (1 + below(19)); break;
      case 3: step = s * (1 + below(3)) + below(2) * (s / 3); break;
      case 4: step = below(10) == 0 ? below(100) : s * (1 + below(5)); break;
      case 5: step = below(10) == 0 ? 0 : s * (1 + below(9)); break;
      case 6: step = i % 2 == 0 ? s : other; break;
      case 7: step = below(10) == 0 ? below(1000) : s * (1 + below(7)); break;
      case 8: step = s * (1 + below(10)) + below(26) + (below(2) == 0 ? s / 7 : 0); break;
      case 9: step = s + below(5); break;
      case 10: step = s + below(s + 1); break;
      case 11: step = below(6) == 0 ? -below(2 * s) : s * (1 + below(4)); break;
      // About one step in six goes back by 0 to 2s - 1, so these times are not in ascending order.
      case 12: step = below(10) == 0 ? 2 * s : s; break;
      case 13: step = s * (1 + below(30)) + below(s); break;
      case 14: step = below(5) == 0 ? 5 * s : s + below(s / 10 + 1); break;
      // The factor s / 300 + 1 is a whole number of at least 1: scale 1000 gives 4, so the
      // favourite steps run from 1120 to 3480. The double responses stay below 100 whatever the
      // scale.
      default: step = below(16) == 0 ? below(100) : (favourites[below(3)] + below(81) - 40) * (s / 300 + 1); break;
    }
    time += step;
  }
  return r;
}

struct Timed {
  Record record;
  double ms = 0.0;
  std::int64_t width = 0;  // 0: no width (the search failed)
};

// Loads the record into the shared workspace before the clock starts, so only chooseBinWidth is
// timed. Count and times are both rewritten on each call, which lets one workspace serve records
// of different lengths.
double timeChoice(ConversionWorkspace& work, const Record& r, std::int64_t& width) {
  work.series.count = static_cast<std::int16_t>(r.times.size());
  std::copy(r.times.begin(), r.times.end(), work.series.times.begin());
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::int64_t> chosen = chooseBinWidth(work);
  const auto end = std::chrono::steady_clock::now();
  width = chosen ? *chosen : 0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The whole text must be a number: "12x" fails because end stops at the x, and an empty text
// because end never moves.
bool readNumber(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

int usage() {
  std::fprintf(stderr, "usage: width_hunt [--records N] [--seed S] [--top K] [--family F] [--show F:I]\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  long long records = 200, seed = 1, top = 20, onlyFamily = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Every option takes a value, so a last word without one is refused before its name is looked
    // at.
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    long long number = 0;
    if (option == "--show") {
      long long family = 0, index = 0;
      const char* colon = std::strchr(value, ':');
      if (colon == nullptr || !readNumber(std::string(value, colon).c_str(), family) || !readNumber(colon + 1, index) ||
          family < 0 || family >= Families || index < 0) {
        return usage();
      }
      // Runs as soon as it is met, with the seed read so far: --seed must stand before --show to
      // have an effect, and options after it are not read. The loop binds to a member of the
      // temporary Record, which keeps that Record alive until the loop ends.
      for (std::int32_t t : makeRecord(static_cast<std::uint64_t>(seed), static_cast<int>(family), static_cast<int>(index)).times) {
        std::printf("%ld\n", static_cast<long>(t));
      }
      return 0;
    }
    // Refusing negative numbers keeps -1 free to mean that no family was picked.
    if (!readNumber(value, number) || number < 0) return usage();
    if (option == "--records") records = number;
    else if (option == "--seed") seed = number;
    else if (option == "--top") top = number;
    else if (option == "--family" && number < Families) onlyFamily = number;
    else return usage();
  }

  ConversionWorkspace work;
  std::vector<Timed> timed;
  // Holds first-run times only; the later re-timing does not change it, so a family's figure here
  // can exceed its best of three below.
  std::vector<double> slowest(Families, 0.0);
  for (int family = 0; family < Families; ++family) {
    if (onlyFamily >= 0 && family != onlyFamily) continue;
    for (int index = 0; index < records; ++index) {
      Timed t;
      t.record = makeRecord(static_cast<std::uint64_t>(seed), family, index);
      t.ms = timeChoice(work, t.record, t.width);
      slowest[static_cast<std::size_t>(family)] = std::max(slowest[static_cast<std::size_t>(family)], t.ms);
      timed.push_back(std::move(t));
    }
  }
  std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
  // The size test matters because resize would otherwise pad a short list with empty records. Only
  // what survives this cut is timed again.
  if (timed.size() > static_cast<std::size_t>(top)) timed.resize(static_cast<std::size_t>(top));
  for (Timed& t : timed) {  // the best of three, against a busy machine
    // Two more runs and the one already stored make three; the minimum drops delays that came from
    // other work on the machine.
    for (int again = 0; again < 2; ++again) t.ms = std::min(t.ms, timeChoice(work, t.record, t.width));
  }
  // The re-timed minimums can change the order, so the list is sorted again before printing.
  std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });

  std::printf("%lld records per family, seed %lld\n\nslowest per family (one run each):\n", records, seed);
  for (int family = 0; family < Families; ++family) {
    if (onlyFamily >= 0 && family != onlyFamily) continue;
    std::printf("  %2d %-36s %9.3f ms\n", family, FamilyNames[family], slowest[static_cast<std::size_t>(family)]);
  }
  std::printf("\nslowest records (best of three; --show F:I prints one):\n");
  std::printf("  %-8s %-36s %10s %6s %11s %10s\n", "F:I", "family", "scale", "times", "width", "ms");
  for (const Timed& t : timed) {
    const std::string id = std::to_string(t.record.family) + ":" + std::to_string(t.record.index);
    std::printf("  %-8s %-36s %10lld %6zu %11lld %10.3f\n", id.c_str(), FamilyNames[t.record.family],
                static_cast<long long>(t.record.scale), t.record.times.size(), static_cast<long long>(t.width), t.ms);
  }
  return 0;
}
