/*
 * Checks the generator through its public calls: known states and draws for fixed seeds, the range
 * of bounded draws, and the rejection of raw zeros. Each test works on its own GeneratorState,
 * which carries the whole sequence, so copying one is enough to replay draws.
 */
#include "random/generator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lettersAfterSeed(std::int16_t seed) {
  GeneratorState state;
  seedGenerator(state, seed);
  std::string letters;
  for (int i = 0; i < 8; ++i) letters += static_cast<char>('a' + randomBelow(state, 26));
  return letters;
}

// Vectors from the generator's definition: the state after seeding 0 and the first draws.
TEST(Generator, SeedZeroState) {
  GeneratorState state;
  seedGenerator(state, 0);
  EXPECT_EQ(state.words[0], 0xE45FA96Cu);
  EXPECT_EQ(state.updateIndex, 0);
  EXPECT_EQ(state.addendIndex, 12);
  const int expected[] = {6907, 5570, 22241, 3231, 2813};
  for (int value : expected) EXPECT_EQ(nextRandom15(state), value);
}

TEST(Generator, TemporaryNameLetters) {
  struct Case { std::int16_t seed; const char* letters; };
  const Case cases[] = {{0, "nmtuajne"}, {1, "rbibswxm"}, {-1, "thosaimy"}};
  for (const Case& c : cases) EXPECT_EQ(lettersAfterSeed(c.seed), c.letters) << "seed " << c.seed;
}

TEST(Generator, BoundOneSkipsRawZeroAndReturnsZero) {
  GeneratorState state;
  seedGenerator(state, 7);
  for (int i = 0; i < 100; ++i) {
    GeneratorState before = state;
    EXPECT_EQ(randomBelow(state, 1), 0);
    // A raw value of 0 is rejected, so at least one step is taken and more when it is 0.
    std::uint32_t w = before.words[(before.updateIndex + 1) % 17] + before.words[(before.addendIndex + 1) % 17];
    // The index moves on by one word a step and wraps at 17, so going from 16 to 0 gives (0 - 16 +
    // 17) % 17 = 1 step.
    int steps = (state.updateIndex - before.updateIndex + 17) % 17;
    // The mask drops the top bit, so a sum of 0x80000000 counts as a raw zero too and must cost a
    // further step.
    EXPECT_EQ(steps == 1, (w & 0x7FFFFFFFu) != 0);
  }
}

TEST(Generator, UnseededStateIsTheStateAfterSeedingZero) {
  GeneratorState unseeded;
  GeneratorState seeded;
  seedGenerator(seeded, 0);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(unseeded.words[i], seeded.words[i]) << "word " << i;
  EXPECT_EQ(randomBelow(unseeded, 26), randomBelow(seeded, 26));
}

TEST(Generator, StateCopyRestoresSequence) {
  GeneratorState state;
  seedGenerator(state, 1234);
  // Forty draws take the indexes round the 17 words more than twice, so the copy is made from a
  // well-mixed state.
  for (int i = 0; i < 40; ++i) randomBelow(state, 949);
  GeneratorState saved = state;
  int first[20];
  for (int& v : first) v = randomBelow(state, 949);
  state = saved;
  for (int v : first) EXPECT_EQ(randomBelow(state, 949), v);
}

TEST(Generator, BoundedValuesStayInRange) {
  GeneratorState state;
  seedGenerator(state, -300);
  for (int bound : {2, 3, 26, 949, 32767}) {
    for (int i = 0; i < 2000; ++i) {
      int v = randomBelow(state, static_cast<std::int16_t>(bound));
      ASSERT_GE(v, 0);
      ASSERT_LT(v, bound);
    }
  }
}

}  // namespace
