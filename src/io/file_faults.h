// File faults: a test seam in the report file layer that makes the Nth write, flush or close of
// any report or temporary file fail, counted over the whole process. Off unless a test plans faults.
#pragma once

struct FileFaultPlan {
  long long failWriteAt = 0;  // 1-based: the write that fails; 0 for none
  long long failFlushAt = 0;  // the flush before a close
  long long failCloseAt = 0;  // the close itself
};

struct FileOperationCounts {
  long long writes = 0;
  long long flushes = 0;
  long long closes = 0;
};

// Replaces the plan and starts the counts from zero.
void planFileFaults(const FileFaultPlan& plan);

// The operations counted since the plan was made.
FileOperationCounts fileOperationCounts();

// For the report file layer: counts one operation and says whether it is the one to fail.
bool faultedWrite();
bool faultedFlush();
bool faultedClose();
