// Interruption: a request, safe to make from a signal handler, that a run stop at the next record
// boundary. The run then ends with StatusInterrupted and leaves any earlier report in place.
#pragma once

// Asks the run in progress to stop; signal is the signal that asked (0: none). Async-signal-safe.
void requestInterruption(int signal);

// Whether a stop was asked for.
bool interruptionRequested();

// The signal that asked for a stop, or 0 when none did (or when no signal asked).
int interruptionSignal();

