// AnalysisOptions: the twelve report switches of the third procedure, in their fixed order.
// 0 is off and any other value on; the first three are a radio group, the other nine select sections.
#pragma once

#include <cstdint>

struct AnalysisOptions {
  std::int16_t beautified = 1;
  std::int16_t allOutput = 0;
  std::int16_t selectedOutput = 0;
  std::int16_t autocorrelations = 0;
  std::int16_t runs = 0;
  std::int16_t aIndex = 0;
  std::int16_t parameters = 0;
  std::int16_t models = 0;
  std::int16_t fit = 0;
  std::int16_t deviationsRandom = 0;
  std::int16_t deviationsPerseveration = 0;
  std::int16_t deviationsAlternation = 0;
};

// Sets the nine section switches on, as "All Output" asks before the first record.
void switchAllSectionsOn(AnalysisOptions& options);
