// The value axes of every plot: a range from the data's own span rounded to steps of 1, 2, 2.5
// or 5 times a power of ten, and tick labels with as many decimals as the step needs, so they differ.
#pragma once

#include <string>

enum class AxisKind {
  Value,        // any real value; 0 stays inside the range, and a side with no value past 0 ends at 0
  Probability,  // as Value, never above 1 while no value is
  Count,        // whole numbers from 0, with whole steps
};

struct AxisScale {
  double min = 0.0;
  double max = 1.0;
  double step = 0.2;  // min and max are whole multiples of it
  int decimals = 1;   // the decimals that write every tick min + k * step apart from its neighbours
};

// The axis over the values lo..hi (either may be infinite or NaN when there are none: the axis is
// then 0 to 1) with about maxTicks ticks (at least 2), the values kept a little inside both ends.
AxisScale axisScale(double lo, double hi, AxisKind kind, int maxTicks = 6);

// The tick values min, min + step, ..., max of the scale.
int tickCount(const AxisScale& scale);

// The label of tick k (from 0 at min): fixed decimals ("0.015"), or for steps below 1e-6 and values
// of 1e7 and more a power of ten with the digits that keep the ticks apart ("2.5e-08"); never "-0".
std::string tickLabel(const AxisScale& scale, int k);
