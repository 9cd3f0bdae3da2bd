#include "random/bounded_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "random/generator.h"

namespace {

void expectSameState(const GeneratorState& a, const GeneratorState& b, const char* what) {
  for (int k = 0; k < 17; ++k) EXPECT_EQ(a.words[k], b.words[k]) << what << ": word " << k;
  EXPECT_EQ(a.updateIndex, b.updateIndex) << what;
  EXPECT_EQ(a.addendIndex, b.addendIndex) << what;
}

// The remainder by multiplication is the remainder, for every bound and the raw values at the
// edges of each bound's multiples as well as scattered ones.
TEST(BoundedRemainder, EqualsTheRemainderForEveryBound) {
  std::uint32_t scatter = 7;
  for (int bound = 1; bound <= 32767; ++bound) {
    const BoundedRemainder r = boundedRemainder(static_cast<std::int16_t>(bound));
    ASSERT_EQ(r.rejectUpTo, 2147483647u % static_cast<std::uint32_t>(bound));
    const std::uint32_t b = static_cast<std::uint32_t>(bound);
    std::vector<std::uint32_t> values = {0u, 1u, b - 1, b, b + 1, 2147483647u, 2147483646u, 0xFFFFFFFFu,
                                         2147483647u - r.rejectUpTo, (2147483647u / b) * b, (2147483647u / b) * b - 1};
    for (int i = 0; i < 20; ++i) {
      scatter = scatter * 1103515245u + 12345u;
      values.push_back(scatter & 0x7FFFFFFFu);
    }
    for (std::uint32_t v : values) ASSERT_EQ(remainderOf(r, v), v % b) << "bound " << bound << " value " << v;
  }
}

// A state whose next round of 17 steps gives chosen raw values: rejected ones (0, or the highest
// value rejected, with or without the top bit) at the given steps and scattered ones elsewhere.
// With outputs y_0 .. y_16 and the lag table x_0 .. x_16 (oldest first), y_j = x_j + x_(j+12)
// for j < 5 and y_j = x_j + y_(j-5) after, so the table follows from the outputs backwards.
// With updateIndex 16 the next step updates word 0, so word k is x_k.
GeneratorState stateWithRejections(std::int16_t bound, const std::vector<int>& rejectedSteps) {
  const std::uint32_t rejectUpTo = 2147483647u % static_cast<std::uint32_t>(bound);
  std::uint32_t y[17];
  std::uint32_t scatter = 2718281u;
  for (int j = 0; j < 17; ++j) {
    scatter = scatter * 1103515245u + 12345u;
    y[j] = scatter | 0x40000000u;  // far above any rejected value
    for (int step : rejectedSteps) {
      if (step == j) y[j] = (j % 2 == 0 ? 0u : rejectUpTo - j % 5 * rejectUpTo / 7) | (j % 3 == 0 ? 0x80000000u : 0u);
    }
  }
  GeneratorState crafted;
  for (int j = 5; j < 17; ++j) crafted.words[j] = y[j] - y[j - 5];
  for (int j = 0; j < 5; ++j) crafted.words[j] = y[j] - crafted.words[j + 12];
  crafted.updateIndex = 16;
  crafted.addendIndex = 11;
  return crafted;
}

const std::vector<int> EveryStep = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct DrawCase {
  const char* name;
  GeneratorState start;
  std::int16_t bound;
  int count;
};

std::vector<DrawCase> drawCases() {
  std::vector<DrawCase> cases;
  for (std::int16_t seed : {std::int16_t{0}, std::int16_t{1}, std::int16_t{-1}, std::int16_t{31337}}) {
    for (int offset : {0, 1, 5, 16}) {
      GeneratorState state;
      seedGenerator(state, seed);
      for (int i = 0; i < offset; ++i) randomBelow(state, 26);  // every update position
      for (int bound : {1, 2, 26, 949, 32766, 32767}) {
        for (int count : {0, 1, 16, 17, 18, 34, 100, 949}) {
          cases.push_back({"seeded", state, static_cast<std::int16_t>(bound), count});
        }
      }
    }
  }
  // Rejections in a whole round and in the steps after the last round.
  for (int bound : {1, 949, 32766}) {
    const auto b = static_cast<std::int16_t>(bound);
    for (int count : {3, 16, 17, 20, 40}) {
      cases.push_back({"rejections", stateWithRejections(b, {0, 4, 5, 11, 16}), b, count});
      // With bound 1 only 0 is rejected, and a table of rejected values would reject forever.
      if (bound > 1) cases.push_back({"every step rejected", stateWithRejections(b, EveryStep), b, count});
    }
  }
  return cases;
}

TEST(DrawManyBelow, GivesTheValuesAndStateOfSingleDraws) {
  for (const DrawCase& c : drawCases()) {
    GeneratorState single = c.start;
    std::vector<std::int16_t> expected(static_cast<std::size_t>(c.count));
    for (auto& v : expected) v = randomBelow(single, c.bound);
    GeneratorState many = c.start;
    std::vector<std::int16_t> drawn(static_cast<std::size_t>(c.count) + 1, -1);
    drawManyBelow(many, c.bound, c.count, drawn.data());
    for (int i = 0; i < c.count; ++i) ASSERT_EQ(drawn[i], expected[i]) << c.name << " bound " << c.bound << " draw " << i;
    EXPECT_EQ(drawn[c.count], -1) << c.name << ": wrote past the last draw";
    expectSameState(many, single, c.name);
  }
}

TEST(SkipDrawsBelow, LeavesTheStateOfSingleDraws) {
  for (const DrawCase& c : drawCases()) {
    GeneratorState single = c.start;
    for (int i = 0; i < c.count; ++i) randomBelow(single, c.bound);
    GeneratorState skipped = c.start;
    skipDrawsBelow(skipped, c.bound, c.count);
    expectSameState(skipped, single, c.name);
  }
}

// The crafted round really rejects: with every step of it rejected, one draw takes 18 steps or
// more (the values after the round start from rejected ones too).
TEST(SkipDrawsBelow, CraftedRoundRejectsEveryStep) {
  for (int bound : {949, 32766}) {
    const auto b = static_cast<std::int16_t>(bound);
    GeneratorState drawn = stateWithRejections(b, EveryStep);
    randomBelow(drawn, b);
    GeneratorState stepped = stateWithRejections(b, EveryStep);
    int steps = 0;
    while (steps < 100 && !std::equal(stepped.words, stepped.words + 17, drawn.words)) {
      nextRandom15(stepped);
      ++steps;
    }
    EXPECT_GE(steps, 18) << "bound " << bound;
    EXPECT_LT(steps, 100) << "bound " << bound;
  }
}

// A whole record of the permutation test, 1000 copies of 949 draws, and a run across records.
TEST(SkipDrawsBelow, WholeRecordsOfDraws) {
  GeneratorState single;
  seedGenerator(single, 1);
  GeneratorState skipped = single;
  GeneratorState drawn = single;
  std::vector<std::int16_t> values(949);
  for (int bound : {949, 500, 7}) {
    for (int copy = 0; copy < 1000; ++copy) {
      for (int k = 0; k < bound; ++k) randomBelow(single, static_cast<std::int16_t>(bound));
      drawManyBelow(drawn, static_cast<std::int16_t>(bound), bound, values.data());
    }
    skipDrawsBelow(skipped, static_cast<std::int16_t>(bound), 1000LL * bound);
    expectSameState(skipped, single, "skipped");
    expectSameState(drawn, single, "drawn");
  }
}

// A state that does not keep the addend twelve words after the update still draws as randomBelow.
TEST(DrawManyBelow, UnusualIndexesFallBackToSingleDraws) {
  GeneratorState start;
  seedGenerator(start, 99);
  start.addendIndex = 3;
  GeneratorState single = start;
  GeneratorState many = start;
  GeneratorState skipped = start;
  std::int16_t drawn[50];
  drawManyBelow(many, 949, 50, drawn);
  for (std::int16_t v : drawn) EXPECT_EQ(v, randomBelow(single, 949));
  skipDrawsBelow(skipped, 949, 50);
  expectSameState(many, single, "drawn");
  expectSameState(skipped, single, "skipped");
}

}  // namespace
