// RunFront: what a front hands a run, progress and a stop; nothing of it is process-wide, so
// that two runs at once in one process each report to and stop for their own front.
#pragma once

#include <atomic>
#include <functional>

#include "io/run_progress.h"

struct RunFront {
  std::function<void(const RunProgress&)> progress;  // on the thread that called the run; empty: none
  const std::atomic<int>* stop = nullptr;  // nonzero: stop at the next series boundary; the
                                           // value is the signal that asked (or -1: a Stop command)
};

// Whether front (which may be null) asks the run to stop.
inline bool stopRequested(const RunFront* front) {
  return front != nullptr && front->stop != nullptr && front->stop->load(std::memory_order_relaxed) != 0;
}

// Hands progress to front's progress, when there is one.
inline void tellProgress(const RunFront* front, const RunProgress& progress) {
  if (front != nullptr && front->progress) front->progress(progress);
}
