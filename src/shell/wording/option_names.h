// OptionNames: how the notes name an option the user can change, one field per option a note
// names. The defaults are kestrum-cli's spellings; another front puts in its own words.
#pragma once

#include <string>

struct OptionNames {
  std::string maxTimes = "--max-times";              // the longest series
  std::string maxBins = "--max-bins";                // the third procedure's bin limit
  std::string mergeThreshold = "--merge-threshold";  // intervals shorter than this merge
  std::string doublePrecision = "--precision double";  // the lag test in double precision
  std::string replications = "--replications";       // the lag test's shuffled copies
  std::string maxLag = "--max-lag";                  // the lag test's highest lag
  std::string tolerance = "--tolerance";             // approximate entropy's matching distance
  std::string beforeValue = " ";  // what stands between an option and its value ("--max-times 712")
  std::string betweenOptions = " ";  // what stands between two options with their values
  // The import of a table: empty names kestrum-cli import with the options and files that fit
  // it; otherwise the front's own way there (a menu item), named as it is.
  std::string importTable;
};
