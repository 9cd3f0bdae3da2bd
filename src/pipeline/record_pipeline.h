// runRecordPipeline: reads records in file order on one stage, computes each record's pure result
// on any number of threads, and writes results in file order; a bounded number of records in flight.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include "io/run_progress.h"
#include "pipeline/run_options.h"
#include "pipeline/run_front.h"

// The hardware threads this process may run on (its CPU affinity), at least 1.
int hardwareThreads();

// Lets every arena of the process have as many threads as a run asks (up to HighestThreads),
// whatever the machine's default limit. The limit is one setting of the whole process, made once:
// a limit set per run would be shared by the runs going on at once, and setting it races with
// their arenas.
void allowPipelineThreads();

// read(slot) fills slot with the next record (or a record's failure) and returns true, or
// returns false at the end of the input. compute(slot) turns it into its result and may run on
// any thread at the same time as other slots. write(slot) writes it and returns false when
// nothing after it may be written; reading then stops, and no later slot is written. Every slot
// must hold `SeriesSlot head` (pipeline/series_slot.h), whose progress read fills; write's progress is handed to
// front's progress (front may be null) on the calling thread. With threads <= 1 or a single slot the three run in turn
// on the calling thread, record by record.
template <typename Slot, typename Read, typename Compute, typename Write>
void runRecordPipeline(std::vector<Slot>& slots, int threads, const RunFront* front, Read read, Compute compute,
                       Write write) {
  if (threads <= 1 || slots.size() < 2) {
    Slot& slot = slots.front();
    while (read(slot)) {
      compute(slot);
      const bool goOn = write(slot);
      tellProgress(front, slot.head.progress);
      if (!goOn) return;
    }
    return;
  }

  std::atomic<bool> stopped{false};
  // oneTBB orders the stages: the serial ones run one call at a time in file order, and each
  // slot passes from stage to stage with its record. The ThreadSanitizer build links an
  // instrumented oneTBB (scripts/tsan-tbb.sh), so that the detector sees that order too.
  std::mutex progressLock;
  std::condition_variable progressChanged;
  RunProgress latest;
  bool changed = false;
  bool finished = false;
  std::size_t next = 0;

  // The pipeline runs on a thread of its own, so that progress reaches the caller's thread.
  std::thread runner([&] {
    allowPipelineThreads();
    tbb::task_arena arena(threads);
    arena.execute([&] {
      const tbb::filter<void, void> stages =
          tbb::make_filter<void, Slot*>(tbb::filter_mode::serial_in_order,
                                        [&](tbb::flow_control& control) -> Slot* {
                                          Slot* slot = &slots[next % slots.size()];
                                          if (stopped.load(std::memory_order_relaxed) || !read(*slot)) {
                                            control.stop();
                                            return nullptr;
                                          }
                                          ++next;
                                          return slot;
                                        }) &
              tbb::make_filter<Slot*, Slot*>(tbb::filter_mode::parallel,
                                             [&](Slot* slot) {
                                               if (!stopped.load(std::memory_order_relaxed)) compute(*slot);
                                               return slot;
                                             }) &
              tbb::make_filter<Slot*, void>(tbb::filter_mode::serial_in_order, [&](Slot* slot) {
                if (stopped.load(std::memory_order_relaxed)) return;
                if (!write(*slot)) stopped.store(true, std::memory_order_relaxed);
                std::lock_guard<std::mutex> lock(progressLock);
                latest = slot->head.progress;
                changed = true;
              });
      tbb::parallel_pipeline(slots.size(), stages);
    });
    std::lock_guard<std::mutex> lock(progressLock);
    finished = true;
    progressChanged.notify_all();
  });

  std::unique_lock<std::mutex> lock(progressLock);
  for (;;) {
    progressChanged.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; });
    if (changed) {
      const RunProgress progress = latest;
      changed = false;
      lock.unlock();
      tellProgress(front, progress);
      lock.lock();
    }
    if (finished) break;
  }
  lock.unlock();
  runner.join();
}

