// Notes: the words for a SeriesDiagnostic (which series, which line and field, why), and the
// notes of a whole run as the detail lines of its final message. The only place they are worded.
#pragma once

#include <string>

#include "io/series_diagnostic.h"

// One note, without the "Note: " that the command line puts before it.
std::string describeNote(const SeriesDiagnostic& note);

// Every note of the run, one a line, then "N of M series left out" when keepGoing left any out,
// and a count of the notes not kept. Empty when there is nothing to say.
std::string runNotes(const RunDiagnostics& diagnostics, bool keepGoing);

// "1st", "2nd", "3rd", "4th", "11th", "21st", ...
std::string ordinalWord(long long number);
