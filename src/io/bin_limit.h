// DefaultMaxBins: the third procedure's bin limit when a run sets none, named once where every
// folder that speaks of it (the binarisation, the width choice, the run options, kestrum-cli) sees it.
#pragma once

// The capacity of a binary series by default; the width search refuses widths that need this many bins.
inline constexpr int DefaultMaxBins = 5000;
