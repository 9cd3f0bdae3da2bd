/*
 * Gathers a run's notes and totals; countLeftOut updates its counters before addNote, so they stay
 * complete once notes are dropped.
 */
#include "io/series_diagnostic.h"

void addNote(RunDiagnostics& diagnostics, const SeriesDiagnostic& note) {
  if (diagnostics.notes.size() < RunDiagnostics::MaxNotes) {
    diagnostics.notes.push_back(note);
  } else {
    ++diagnostics.notesDropped;
  }
}

void countLeftOut(RunDiagnostics& diagnostics, const SeriesDiagnostic& note) {
  ++diagnostics.seriesLeftOut;
  if (admittedByLimits(note)) {
    ++diagnostics.limitsLeftOut;
    // The largest need wins, since one option value must admit them all: 500 then 800 leaves 800.
    if (note.neededTimes > diagnostics.neededTimes) diagnostics.neededTimes = note.neededTimes;
    if (note.neededBins > diagnostics.neededBins) diagnostics.neededBins = note.neededBins;
  }
  addNote(diagnostics, note);
}
