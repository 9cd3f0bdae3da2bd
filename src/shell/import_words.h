// The words of an import's notes: where a refused row or a warning lies in the CSV table and why,
// with the import's options named as the front names them. The only place they are worded.
#pragma once

#include <string>

#include "importer/import_notes.h"
#include "importer/import_settings.h"

// How a front names the import's choices in its notes. The defaults are kestrum-cli import's flags.
struct ImportOptionNames {
  // The choice that names the column of a key: "--columns subject=NAME".
  std::string (*column)(const std::string& key, const std::string& name) = nullptr;  // nullptr: the flag
  std::string timeUnit = "--time-unit";
  // One unit as the time-unit choice takes it ("--time-unit ms"); nullptr: the flag and the unit.
  std::string (*timeUnitValue)(const std::string& unit) = nullptr;
  std::string toUnit = "--to-unit";  // empty: the front writes one unit only, so it is not named
  // The advice after a refused row without a value; empty: none (the front cannot skip rows).
  std::string skipMissing = " (--skip-missing leaves out rows without a value)";
};

// "s", "ms", "us".
const char* timeUnitName(TimeUnit unit);

// "line 4, column 2 ('time')", or the shorter forms; rows left out name their line in the cause.
std::string importNotePlace(const ImportNote& note);

// Why the row was refused, or the warning, as one sentence without its place.
std::string importNoteCause(const ImportNote& note, const ImportSettings& settings,
                            const ImportOptionNames& names = {});

// The place and the cause: "line 4, column 2 ('time'): the time 'x' is not a number".
std::string describeImportNote(const ImportNote& note, const ImportSettings& settings,
                               const ImportOptionNames& names = {});
