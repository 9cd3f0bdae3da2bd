// lookAtInput: whether the input that failed to read looks like a table (a CSV export) rather
// than an interval data file, from the bytes the reader holds; it reads nothing more.
#pragma once

#include <cstddef>

#include "io/number_reader.h"
#include "io/series_diagnostic.h"

// At most this many lines and bytes are examined, so that a run of many failures stays quick.
inline constexpr int LookLines = 16;
inline constexpr std::size_t LookBytes = 8192;

// True for the failures that a table explains: a byte-order mark, a header field that is not a
// number, a time that is not a whole number or not a number.
bool tableMayExplain(SeriesProblem problem);

// The look of the lines the reader holds about the failure described by note (from the file's
// start when its first block is still held). Decimals count where they are the rule: on most
// rows of a table, or a third of the numbers of other lines.
InputLook lookAtInput(const NumberReader& reader, const SeriesDiagnostic& note);
