// Notes: the words for a SeriesDiagnostic (which series, which line and field, why), and the
// notes of a whole run as the detail lines of its final message. The only place they are worded;
// an option a note names is named by names (kestrum-cli's spellings by default).
#pragma once

#include <string>

#include "io/series_diagnostic.h"
#include "io/study_ids.h"
#include "shell/wording/option_names.h"

// One note, without the "Note: " that the command line puts before it; with ids, the series is
// named by the study's own ids (quoted) where the table has them.
std::string describeNote(const SeriesDiagnostic& note, const OptionNames& names = {}, const StudyIds* ids = nullptr);

// Every note of the run, one a line, then "N of M series left out" when keepGoing left any out,
// and a count of the notes not kept. Empty when there is nothing to say.
std::string runNotes(const RunDiagnostics& diagnostics, bool keepGoing, const OptionNames& names = {});

// Which notes a message carries.
struct NoteChoice {
  bool keepGoing = false;
  bool completed = false;  // the run ended well ("Done"): an input without series says so, and
                           // keepGoing's count is given even when it is "0 of 0"
  bool quiet = false;      // only what explains a failure or a series left out: every note of a
                           // failure, and a warning only of a series that also failed
  const StudyIds* ids = nullptr;  // the study's own ids, when the run has them
};
std::string runNotes(const RunDiagnostics& diagnostics, const NoteChoice& choice, const OptionNames& names = {});

// The advice for an input that looks like a table (a CSV export): the import command with the
// options that fit it, or the front's own way to import (names.importTable). Empty when the input
// did not look like one.
std::string tableNote(const InputLook& look, const std::string& inputPath, const OptionNames& names = {});

// The warning that the ids file idsPath gives no id to some series' numbers (their ids are NA in
// the CSV, and their numbers stand in the labels); empty when every series had its ids.
std::string unnamedIdsNote(const UnnamedIds& unnamed, const std::string& idsPath);

// "1st", "2nd", "3rd", "4th", "11th", "21st", ...
std::string ordinalWord(long long number);
