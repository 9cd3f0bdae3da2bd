#include "io/series_diagnostic.h"

void addNote(RunDiagnostics& diagnostics, const SeriesDiagnostic& note) {
  if (diagnostics.notes.size() < RunDiagnostics::MaxNotes) {
    diagnostics.notes.push_back(note);
  } else {
    ++diagnostics.notesDropped;
  }
}
