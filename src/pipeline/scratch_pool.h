// ScratchPool: working storage that only the compute stage uses, one piece for each computation
// that can run at the same time, made once per run; a computation borrows a piece and returns it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

template <typename Scratch>
struct ScratchPool {
  std::vector<Scratch> pieces;
  std::vector<int> idle;  // the pieces not lent out
  std::mutex lock;
  std::condition_variable returned;
};

// Makes count pieces (at least one), each a copy of model.
template <typename Scratch>
void fillScratchPool(ScratchPool<Scratch>& pool, int count, const Scratch& model) {
  if (count < 1) count = 1;
  pool.pieces.assign(static_cast<std::size_t>(count), model);
  pool.idle.clear();
  for (int i = 0; i < count; ++i) pool.idle.push_back(i);
}

// Borrows a piece; waits while all are lent out. The piece holds whatever its last user left.
template <typename Scratch>
int borrowScratch(ScratchPool<Scratch>& pool) {
  std::unique_lock<std::mutex> held(pool.lock);
  pool.returned.wait(held, [&pool] { return !pool.idle.empty(); });
  const int piece = pool.idle.back();
  pool.idle.pop_back();
  return piece;
}

template <typename Scratch>
void returnScratch(ScratchPool<Scratch>& pool, int piece) {
  {
    std::lock_guard<std::mutex> held(pool.lock);
    pool.idle.push_back(piece);
  }
  pool.returned.notify_one();
}
