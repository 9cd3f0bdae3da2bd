// WideSum and GapSums: the exact integer sums of the bin-width score over the shared positions of
// one placement, as the walk keeps them and the bounds of the scan take them.
#pragma once

__extension__ typedef __int128 WideSum;

// The sums of the score over the shared positions i < L, with R_i = width * D_i: exact integers.
struct GapSums {
  int ones = 0;                // responses placed
  int shared = 0;              // L = min(m, ones + 1)
  double recuperation = 0.0;   // ones / (n - 1)
  bool fewEqualGaps = false;   // L is 1 or 2 and the D_i are the same
  WideSum sumD = 0;
  WideSum sumCC = 0;           // sum of C_i * C_i
  WideSum sumCD = 0;           // sum of C_i * D_i
  WideSum sumDD = 0;           // sum of D_i * D_i
  WideSum sumAbsCD = 0;        // sum of |C_i| * D_i
};
