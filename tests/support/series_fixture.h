// Test helpers: puts a series of times into a conversion workspace, given as times or as steps.
// Steps of 100 and more are each one base interval, so a list of steps is a list of base intervals.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "parameters/width_choice/conversion_workspace.h"

inline std::unique_ptr<ConversionWorkspace> workspaceWithTimes(const std::vector<std::int32_t>& times) {
  auto work = std::make_unique<ConversionWorkspace>();
  work->series.count = static_cast<std::int16_t>(times.size());
  for (std::size_t i = 0; i < times.size(); ++i) work->series.times[i] = times[i];
  return work;
}

// Times 0, s0, s0 + s1, ...
inline std::vector<std::int32_t> timesFromSteps(const std::vector<std::int32_t>& steps) {
  std::vector<std::int32_t> times{0};
  for (std::int32_t step : steps) times.push_back(times.back() + step);
  return times;
}

inline std::unique_ptr<ConversionWorkspace> workspaceWithSteps(const std::vector<std::int32_t>& steps) {
  return workspaceWithTimes(timesFromSteps(steps));
}

// `copies` times the same list of steps.
inline std::vector<std::int32_t> repeatSteps(const std::vector<std::int32_t>& pattern, int copies) {
  std::vector<std::int32_t> steps;
  for (int i = 0; i < copies; ++i) steps.insert(steps.end(), pattern.begin(), pattern.end());
  return steps;
}
