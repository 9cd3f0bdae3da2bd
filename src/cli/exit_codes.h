// kestrum-cli's own exit statuses, above the status codes 0 to 5 that a run passes on as they
// are; kestrum-cli and its import command take them from here.
#pragma once

inline constexpr int ExitLeftOut = 6;    // done, but keep-going left series out
inline constexpr int ExitUsage = 64;     // a command line that cannot be used
inline constexpr int ExitNotRun = 65;    // the Run checks stopped it (not ready, overwrite declined)
inline constexpr int ExitSilent = 70;    // a procedure ended without a message (negative status)
