// RunProgress: how far a procedure has come through its input, told after every record to the
// progress of the front that started the run (pipeline/run_front.h).
#pragma once

struct RunProgress {
  long long seriesDone = 0;   // records finished (written or left out) so far
  long long bytesRead = 0;    // bytes of the input consumed so far
  long long bytesTotal = 0;   // the input's size when it is a regular file, else 0
};
