/*
 * Counts writes, flushes and closes in process-wide atomics and tells the caller when a count
 * reaches its planned number.
 */
#include "io/file_faults.h"

#include <atomic>

namespace {
std::atomic<long long> failWriteAt{0}, failFlushAt{0}, failCloseAt{0};
std::atomic<long long> writes{0}, flushes{0}, closes{0};

bool counted(std::atomic<long long>& count, const std::atomic<long long>& failAt) {
  // The count is raised before comparing, so the first call is 1 and a plan of 0 matches none.
  const long long now = ++count;
  return now == failAt.load();
}
}  // namespace

void planFileFaults(const FileFaultPlan& plan) {
  failWriteAt = plan.failWriteAt;
  failFlushAt = plan.failFlushAt;
  failCloseAt = plan.failCloseAt;
  writes = 0;
  flushes = 0;
  closes = 0;
}

FileOperationCounts fileOperationCounts() { return {writes.load(), flushes.load(), closes.load()}; }

bool faultedWrite() { return counted(writes, failWriteAt); }
bool faultedFlush() { return counted(flushes, failFlushAt); }
bool faultedClose() { return counted(closes, failCloseAt); }
