/*
 * Holds the stop request in one sig_atomic_t: 0 for none, -1 for one without a signal.
 */
#include "io/interruption.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t requested = 0;
}

void requestInterruption(int signal) { requested = signal == 0 ? -1 : signal; }

bool interruptionRequested() { return requested != 0; }

int interruptionSignal() { return requested == -1 ? 0 : requested; }

