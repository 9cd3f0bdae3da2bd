// Every cause a note names, from small fixture files through the real procedures and the Run
// command: the status and the exact detail line that follows the message.
#include "shell/notes.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/run_command.h"
#include "shell_test_support.h"

namespace {

enum class Procedure { Lag, Entropy, Parameters };

struct NoteCase {
  const char* name;
  Procedure procedure;
  std::string input;
  StatusCode status;
  std::string note;  // the detail of the last message shown
};

std::string runAndTakeDetail(const NoteCase& c, StatusCode& status) {
  ScratchDirectory scratch;
  MessageRecorder recorder;
  RunSettings settings;
  settings.inputPath = scratch.file("in.txt");
  settings.outputPath = scratch.file("out.txt");
  settings.inputChosen = settings.outputChosen = 1;
  settings.fixedSeed = 1;
  settings.procedurePermutationTest = c.procedure == Procedure::Lag;
  settings.procedureApproximateEntropy = c.procedure == Procedure::Entropy;
  settings.procedureParameters = c.procedure == Procedure::Parameters;
  settings.replications = 20;
  writeTextFile(settings.inputPath, c.input);
  runCommand(settings);
  status = settings.lastStatus;
  return recorder.details.empty() ? std::string{} : recorder.details.back();
}

// 0 100 200 ... : n times a step of `step` apart.
std::string evenTimes(int n, int step) {
  std::string text;
  for (int i = 0; i < n; ++i) text += " " + std::to_string(i * step);
  return text;
}

TEST(Notes, EveryCauseIsNamedWithItsSeriesLineAndField) {
  const std::string good = "1 1 1 12" + evenTimes(12, 300) + "\n";
  const NoteCase cases[] = {
      {"a fraction", Procedure::Entropy, good + "2 1 1 5 0 300 600 1.345 1200\n", StatusBadContent,
       "series 2 (subject 2, condition 1, task 1), line 2, field 8: '1.345' is not a whole number (times are whole "
       "units, such as milliseconds)"},
      {"a header row", Procedure::Parameters, "subject condition task count times\n" + good, StatusBadContent,
       "series 1, line 1, field 1: 'subject' is not a number (a header row?)"},
      {"a byte-order mark", Procedure::Lag, "\xEF\xBB\xBF" + good, StatusBadContent,
       "series 1, line 1, field 1: the file starts with a UTF-8 byte-order mark; save it as plain text without one"},
      {"a text id after the first line", Procedure::Entropy, good + "S01 1 1 3 0 300 600\n", StatusBadContent,
       "series 2, line 2, field 1: 'S01' is not a whole number (a series starts with four: subject, condition, task "
       "and count; kestrum-cli import numbers text ids)"},
      {"a text id on the first line", Procedure::Entropy, "S01 1 1 3 0 300 600\n", StatusBadContent,
       "series 1, line 1, field 1: 'S01' is not a whole number (a series starts with four: subject, condition, task "
       "and count; kestrum-cli import numbers text ids)"},
      {"a subject beyond 16 bits", Procedure::Entropy, good + "40000 1 1 3 0 300 600\n", StatusBadContent,
       "series 2, line 2, field 1: '40000' is outside -32768 to 32767, the range of subject, condition, task and "
       "count"},
      {"a time beyond 32 bits", Procedure::Lag, "1 1 1 3 0 300 4294967296\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 7: '4294967296' is outside -2147483648 to "
       "2147483647, the range of a time"},
      {"a word among the times", Procedure::Lag, "1 1 1 3 0 300 late\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 7: 'late' is not a number"},
      {"a count over the lag limit", Procedure::Lag, good + "3 1 2 951" + evenTimes(951, 300) + "\n", StatusTooLong,
       "series 2 (subject 3, condition 1, task 2), line 2: its 951st time is over this procedure's limit of 950 "
       "times (--max-times)"},
      {"501 times in the conversion", Procedure::Parameters, good + "3 1 2 501" + evenTimes(501, 300) + "\n",
       StatusBadContent,
       "series 2 (subject 3, condition 1, task 2), line 2: its 501st time is over this procedure's limit of 500 "
       "times (--max-times)"},
      {"a count that runs past the end", Procedure::Entropy, "1 1 1 5 0 300 600\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 2: the file ends after 3 of its 5 times"},
      {"a header cut short", Procedure::Entropy, good + "2 1\n", StatusBadContent,
       "series 2, line 3: the file ends after 2 of the 4 numbers that start a series"},
      {"a negative count", Procedure::Entropy, "1 1 1 -2 0 300\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 4: the count of times is -2, below 0"},
      {"a span that needs 5000 bins", Procedure::Parameters,
       "3 1 2 12" + evenTimes(11, 100) + " 739157\n", StatusBadContent,
       "series 1 (subject 3, condition 1, task 2), line 1: spans 739157 units; the bin-width search needs 5000 "
       "bins or more (--max-bins)"},
      {"too few times to convert", Procedure::Parameters, "1 1 1 2 0 300\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: it has fewer than two base intervals (2 times); the "
       "bin-width search needs at least two"},
      {"too few bins for the statistics", Procedure::Parameters, "1 1 1 3 0 100 200\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: its binary series has 2 bins; the statistics need at "
       "least 11"},
      {"too short for an embedding length", Procedure::Entropy, "1 1 1 4 0 300 600 900\n", StatusTooLong,
       "series 1 (subject 1, condition 1, task 1), line 1: its 3 base intervals are too few for embedding length 2 "
       "(it needs at least 4)"},
      {"decreasing times are a warning", Procedure::Entropy, "1 1 1 8 0 300\n 600 500 900 1200 1500 1800\n", StatusSuccess,
       "series 1 (subject 1, condition 1, task 1), line 2, field 2: warning: its time 500 is below the time before "
       "it, 600 (times that decrease are used as they are)"},
      {"a clean file has no notes", Procedure::Parameters, good, StatusSuccess, ""},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    StatusCode status = -99;
    const std::string detail = runAndTakeDetail(c, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(detail, c.note);
  }
}

TEST(Notes, OrdinalWords) {
  const std::pair<long long, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                     {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},
                                                     {101, "101st"}, {111, "111th"}, {501, "501st"}, {952, "952nd"}};
  for (const auto& [number, word] : cases) EXPECT_EQ(ordinalWord(number), word);
}

TEST(Notes, KeepGoingCountsWhatItLeftOutAndCapsTheNotes) {
  RunDiagnostics diagnostics;
  diagnostics.seriesRead = 80;
  diagnostics.seriesLeftOut = 2;
  SeriesDiagnostic note;
  note.problem = SeriesProblem::NoSpan;
  note.ordinal = 7;
  note.seriesLine = 9;
  addNote(diagnostics, note);
  EXPECT_EQ(runNotes(diagnostics, true),
            "series 7, line 9: its last time is not after its first, so it spans no bins\n2 of 80 series left out");
  EXPECT_EQ(runNotes(diagnostics, false), "series 7, line 9: its last time is not after its first, so it spans no bins");
  for (std::size_t i = 0; i < RunDiagnostics::MaxNotes + 5; ++i) addNote(diagnostics, note);
  EXPECT_EQ(diagnostics.notes.size(), RunDiagnostics::MaxNotes);
  EXPECT_NE(runNotes(diagnostics, false).find("\n6 further notes not shown"), std::string::npos);
}

}  // namespace
