// RunProgress: how far a procedure has come through its input, told after every record.
// A front installs a provider to show it; with none installed nothing is done.
#pragma once

#include <functional>

struct RunProgress {
  long long seriesDone = 0;   // records finished (written or left out) so far
  long long bytesRead = 0;    // bytes of the input consumed so far
  long long bytesTotal = 0;   // the input's size when it is a regular file, else 0
};

using ProgressProvider = std::function<void(const RunProgress&)>;

// Installs the provider that reportProgress calls; returns the one it replaces.
ProgressProvider setProgressProvider(ProgressProvider provider);

// Hands progress to the installed provider, if any. Called on the thread that reads the input.
void reportProgress(const RunProgress& progress);
