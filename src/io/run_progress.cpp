/*
 * Holds one process-wide provider in a function-local static; installing another hands back the
 * previous one, so a caller can put it back afterwards.
 */
#include "io/run_progress.h"

#include <utility>

namespace {
ProgressProvider& installedProvider() {
  static ProgressProvider provider;
  return provider;
}
}  // namespace

ProgressProvider setProgressProvider(ProgressProvider provider) {
  return std::exchange(installedProvider(), std::move(provider));
}

void reportProgress(const RunProgress& progress) {
  const ProgressProvider& provider = installedProvider();
  if (provider) provider(progress);
}
