#include "shell/run_settings.h"

std::int16_t currentSeed(const RunSettings& settings) {
  return settings.fixedSeed ? *settings.fixedSeed : clockSeed();
}
