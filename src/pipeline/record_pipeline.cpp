/*
 * Finds how many processors this process may use and sets oneTBB's process-wide thread limit.
 */
#include "pipeline/record_pipeline.h"

#include <sched.h>

#include <oneapi/tbb/global_control.h>

int hardwareThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return count;
  }
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

void allowPipelineThreads() {
  // A function-local static is built once even when runs start together, and the limit holds as
  // long as the object lives.
  static const tbb::global_control parallelism(tbb::global_control::max_allowed_parallelism,
                                               static_cast<std::size_t>(HighestThreads));
}
