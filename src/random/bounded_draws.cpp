#include "random/bounded_draws.h"

#include "base/processor_features.h"

namespace {

constexpr int Lags = 17;
constexpr std::uint32_t Low31 = 0x7FFFFFFFu;

// The lag table read oldest word first, as a ring: the next step updates word `oldest` by adding
// in the word twelve places after it (the one written five steps before), and that word becomes
// the newest. `steps` counts the steps made since the table was read, modulo 17.
struct LagRun {
  std::uint32_t ring[Lags];
  int oldest = 0;
  int steps = 0;
};

// The bulk paths rely on the addend staying twelve words after the update, as seeding leaves it.
bool runnable(const GeneratorState& state) {
  return state.updateIndex >= 0 && state.updateIndex < Lags && state.addendIndex == (state.updateIndex + 12) % Lags;
}

LagRun readRun(const GeneratorState& state) {
  LagRun run;
  for (int k = 0; k < Lags; ++k) run.ring[k] = state.words[(state.updateIndex + 1 + k) % Lags];
  return run;
}

void writeRun(const LagRun& run, GeneratorState& state) {
  const int update = (state.updateIndex + run.steps) % Lags;
  for (int k = 0; k < Lags; ++k) state.words[(update + 1 + k) % Lags] = run.ring[(run.oldest + k) % Lags];
  state.updateIndex = static_cast<std::int16_t>(update);
  state.addendIndex = static_cast<std::int16_t>((update + 12) % Lags);
}

inline std::uint32_t stepRun(LagRun& run) {
  const int k = run.oldest;
  run.ring[k] += run.ring[(k + 12) % Lags];
  run.oldest = (k + 1) % Lags;
  run.steps = (run.steps + 1) % Lags;
  return run.ring[k];
}

// Four words at a time. With the words x_0, x_1, ... oldest first and Q_j = x_(4j+1) .. x_(4j+4),
// x_i = x_(i-17) + x_(i-5) reads Q_j = (x_(4j-16) .. x_(4j-13)) + (x_(4j-4) .. x_(4j-1)): the
// last word of Q_(j-5) and three of Q_(j-4), plus the last of Q_(j-2) and three of Q_(j-1).
// Five quads stay in registers and are renamed by unrolling five times, twenty words a turn.
typedef std::uint32_t Quad __attribute__((vector_size(16)));
typedef std::int32_t QuadMask __attribute__((vector_size(16)));
constexpr int TurnWords = 20;

inline Quad joinLastAndFirstThree(Quad a, Quad b) { return __builtin_shufflevector(a, b, 3, 4, 5, 6); }

// Makes `turns` turns of twenty steps from a run whose oldest word is at ring[0] and hands each
// quad of new words to sink in order; the ring then holds the last 17 words, oldest at ring[0].
template <typename Sink>
[[gnu::always_inline]] inline void generateTurns(LagRun& run, std::int64_t turns, Sink&& sink) {
  Quad a = {0, 0, 0, run.ring[0]};
  Quad b;
  Quad c;
  Quad d;
  Quad e;
  __builtin_memcpy(&b, run.ring + 1, sizeof b);
  __builtin_memcpy(&c, run.ring + 5, sizeof c);
  __builtin_memcpy(&d, run.ring + 9, sizeof d);
  __builtin_memcpy(&e, run.ring + 13, sizeof e);
  for (std::int64_t turn = 0; turn < turns; ++turn) {
    a = joinLastAndFirstThree(a, b) + joinLastAndFirstThree(d, e);
    sink(a);
    b = joinLastAndFirstThree(b, c) + joinLastAndFirstThree(e, a);
    sink(b);
    c = joinLastAndFirstThree(c, d) + joinLastAndFirstThree(a, b);
    sink(c);
    d = joinLastAndFirstThree(d, e) + joinLastAndFirstThree(b, c);
    sink(d);
    e = joinLastAndFirstThree(e, a) + joinLastAndFirstThree(c, d);
    sink(e);
  }
  // After whole turns the newest quad is e again: the table is a[3], b, c, d, e.
  run.ring[0] = a[3];
  __builtin_memcpy(run.ring + 1, &b, sizeof b);
  __builtin_memcpy(run.ring + 5, &c, sizeof c);
  __builtin_memcpy(run.ring + 9, &d, sizeof d);
  __builtin_memcpy(run.ring + 13, &e, sizeof e);
  run.steps = static_cast<int>((run.steps + turns % Lags * TurnWords) % Lags);
}

inline QuadMask rejectedLanes(Quad words, std::uint32_t rejectUpTo) {
  const Quad low = words & Low31;
  return reinterpret_cast<QuadMask>(low <= rejectUpTo);  // -1 in a rejected lane
}

std::int64_t rejectedInTurnsDefault(LagRun& run, std::int64_t turns, std::uint32_t rejectUpTo) {
  QuadMask rejected = {0, 0, 0, 0};
  generateTurns(run, turns, [&](Quad words) { rejected -= rejectedLanes(words, rejectUpTo); });
  return std::int64_t{rejected[0]} + rejected[1] + rejected[2] + rejected[3];
}

int rawTurnsDefault(LagRun& run, int turns, std::uint32_t rejectUpTo, std::uint32_t* raw) {
  QuadMask rejected = {0, 0, 0, 0};
  generateTurns(run, turns, [&](Quad words) {
    __builtin_memcpy(raw, &words, sizeof words);
    raw += 4;
    rejected -= rejectedLanes(words, rejectUpTo);
  });
  return rejected[0] + rejected[1] + rejected[2] + rejected[3];
}

#if defined(__x86_64__)
// The same code where AVX2 is present: the joins become single byte alignments.
[[gnu::target("avx2")]] std::int64_t rejectedInTurnsAvx2(LagRun& run, std::int64_t turns, std::uint32_t rejectUpTo) {
  QuadMask rejected = {0, 0, 0, 0};
  generateTurns(run, turns, [&](Quad words) { rejected -= rejectedLanes(words, rejectUpTo); });
  return std::int64_t{rejected[0]} + rejected[1] + rejected[2] + rejected[3];
}

[[gnu::target("avx2")]] int rawTurnsAvx2(LagRun& run, int turns, std::uint32_t rejectUpTo, std::uint32_t* raw) {
  QuadMask rejected = {0, 0, 0, 0};
  generateTurns(run, turns, [&](Quad words) {
    __builtin_memcpy(raw, &words, sizeof words);
    raw += 4;
    rejected -= rejectedLanes(words, rejectUpTo);
  });
  return rejected[0] + rejected[1] + rejected[2] + rejected[3];
}
#endif

// The number of rejected words among the next turns * 20.
std::int64_t rejectedInTurns(LagRun& run, std::int64_t turns, std::uint32_t rejectUpTo) {
#if defined(__x86_64__)
  if (haveAvx2()) return rejectedInTurnsAvx2(run, turns, rejectUpTo);
#endif
  return rejectedInTurnsDefault(run, turns, rejectUpTo);
}

// The next turns * 20 raw words, in order; returns how many of them are rejected.
int rawTurns(LagRun& run, int turns, std::uint32_t rejectUpTo, std::uint32_t* raw) {
#if defined(__x86_64__)
  if (haveAvx2()) return rawTurnsAvx2(run, turns, rejectUpTo, raw);
#endif
  return rawTurnsDefault(run, turns, rejectUpTo, raw);
}

// draws[i] = remainderOf(r, raw[i] & Low31) for i < count, eight at a time as far as they go.
typedef std::int32_t Oct __attribute__((vector_size(32)));
typedef double OctDouble __attribute__((vector_size(64)));
typedef std::int16_t OctShort __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void remaindersOfOcts(const std::uint32_t* raw, int count, const BoundedRemainder& r,
                                                    std::int16_t* draws) {
  const auto bound = static_cast<std::int32_t>(r.bound);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    Oct value;
    __builtin_memcpy(&value, raw + i, sizeof value);
    value &= static_cast<std::int32_t>(Low31);
    const OctDouble product = __builtin_convertvector(value, OctDouble) * r.reciprocal;
    Oct remainder = value - __builtin_convertvector(product, Oct) * bound;
    remainder -= (remainder >= bound) & bound;
    const OctShort narrow = __builtin_convertvector(remainder, OctShort);
    __builtin_memcpy(draws + i, &narrow, sizeof narrow);
  }
  for (; i < count; ++i) draws[i] = static_cast<std::int16_t>(remainderOf(r, raw[i] & Low31));
}

void remaindersDefault(const std::uint32_t* raw, int count, const BoundedRemainder& r, std::int16_t* draws) {
  remaindersOfOcts(raw, count, r, draws);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void remaindersAvx2(const std::uint32_t* raw, int count, const BoundedRemainder& r,
                                            std::int16_t* draws) {
  remaindersOfOcts(raw, count, r, draws);
}
#endif

void remainders(const std::uint32_t* raw, int count, const BoundedRemainder& r, std::int16_t* draws) {
#if defined(__x86_64__)
  if (haveAvx2()) return remaindersAvx2(raw, count, r, draws);
#endif
  remaindersDefault(raw, count, r, draws);
}

constexpr int BlockTurns = 32;  // 640 raw words at a time

}  // namespace

BoundedRemainder boundedRemainder(std::int16_t bound) {
  BoundedRemainder r;
  r.bound = static_cast<std::uint32_t>(bound);
  r.reciprocal = 1.0 / static_cast<double>(bound);
  r.rejectUpTo = 2147483647u % r.bound;
  return r;
}

void drawManyBelow(GeneratorState& state, std::int16_t bound, int count, std::int16_t* draws) {
  if (!runnable(state)) {
    for (int i = 0; i < count; ++i) draws[i] = randomBelow(state, bound);
    return;
  }
  const BoundedRemainder r = boundedRemainder(bound);
  LagRun run = readRun(state);
  std::uint32_t raw[BlockTurns * TurnWords];
  int made = 0;
  // Whole turns while that many draws are still due: each raw word gives at most one draw, so
  // no block goes past the last draw.
  while (count - made >= TurnWords) {
    const int due = (count - made) / TurnWords;
    const int turns = due < BlockTurns ? due : BlockTurns;
    const int words = turns * TurnWords;
    if (rawTurns(run, turns, r.rejectUpTo, raw) == 0) {
      remainders(raw, words, r, draws + made);
      made += words;
    } else {
      for (int i = 0; i < words; ++i) {
        const std::uint32_t value = raw[i] & Low31;
        if (value > r.rejectUpTo) draws[made++] = static_cast<std::int16_t>(remainderOf(r, value));
      }
    }
  }
  while (made < count) {
    const std::uint32_t value = stepRun(run) & Low31;
    if (value > r.rejectUpTo) draws[made++] = static_cast<std::int16_t>(remainderOf(r, value));
  }
  writeRun(run, state);
}

void skipDrawsBelow(GeneratorState& state, std::int16_t bound, std::int64_t count) {
  if (!runnable(state)) {
    for (std::int64_t i = 0; i < count; ++i) randomBelow(state, bound);
    return;
  }
  const std::uint32_t rejectUpTo = 2147483647u % static_cast<std::uint32_t>(bound);
  LagRun run = readRun(state);
  std::int64_t left = count;
  // As above, whole turns never pass the last draw; rejected words leave draws for the next pass.
  while (left >= TurnWords) {
    const std::int64_t turns = left / TurnWords;
    left -= turns * TurnWords - rejectedInTurns(run, turns, rejectUpTo);
  }
  while (left > 0) {
    if ((stepRun(run) & Low31) > rejectUpTo) --left;
  }
  writeRun(run, state);
}
