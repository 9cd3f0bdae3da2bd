// Writes an interval data file of about the given size to standard output: realistic records of
// 250 to 350 cumulative response times (intervals of 300 to 1500 units, now and then a double
// response shorter than 100), from a fixed seed so that every run writes the same file.
// Usage: generate_intervals BYTES [TIMES_PER_RECORD]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: generate_intervals BYTES [TIMES_PER_RECORD]\n");
    return 64;
  }
  const long long target = std::atoll(argv[1]);
  const int fixedTimes = argc > 2 ? std::atoi(argv[2]) : 0;
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> count(250, 350), interval(300, 1500), start(0, 1000), doubled(0, 39);
  std::uniform_int_distribution<int> shortInterval(10, 99);
  static char buffer[1 << 20];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  long long written = 0;
  for (long long record = 0; written < target; ++record) {
    const int n = fixedTimes > 0 ? fixedTimes : count(random);
    written += std::printf("%lld %lld %lld %d", record % 30000 + 1, record % 4 + 1, record % 3 + 1, n);
    long long time = start(random);
    for (int i = 0; i < n; ++i) {
      written += std::printf(" %lld", time);
      time += doubled(random) == 0 ? shortInterval(random) : interval(random);
    }
    written += std::printf("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
