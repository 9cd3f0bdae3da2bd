// Every cause a note names, from small fixture files through the real procedures and the Run
// command: the status and the exact detail line that follows the message.
#include "shell/adjusted_values.h"
#include "shell/wording/notes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "shell/run_command.h"
#include "shell_test_support.h"

namespace {

// One input with the status and detail it must give. The cases fill the members by position, so
// the order matters: a case that needs quiet must also spell out the two before it, as in 100,
// false, true. Those that stop after the note get a threshold of 100, no keep-going and no quiet.
struct NoteCase {
  const char* name;
  Procedure procedure;
  std::string input;
  StatusCode status;
  std::string note;  // the detail of the last message shown; @DIR@ stands for the input's folder
  int mergeThreshold = 100;
  bool keepGoing = false;
  bool quiet = false;
};

// Runs one case in a folder of its own and hands back the last detail shown, with the status
// through the reference. The settings are filled here by hand, since the cases vary the merge
// threshold, keep-going and quiet.
std::string runAndTakeDetail(const NoteCase& c, StatusCode& status) {
  ScratchDirectory scratch;
  MessageRecorder recorder;
  RunSettings settings;
  settings.inputPath = scratch.file("in.txt");
  settings.outputPath = scratch.file("out.txt");
  settings.inputChosen = settings.outputChosen = 1;
  settings.fixedSeed = 1;
  // Exactly one of the three flags is set, so the order in which the Run command looks at them has
  // no bearing on a case.
  settings.procedurePermutationTest = c.procedure == Procedure::LagCorrelations;
  settings.procedureApproximateEntropy = c.procedure == Procedure::ApproximateEntropy;
  settings.procedureParameters = c.procedure == Procedure::Parameters;
  settings.replications = 20;
  settings.run.mergeThreshold = c.mergeThreshold;
  settings.run.keepGoing = c.keepGoing;
  settings.quietNotes = c.quiet;
  writeTextFile(settings.inputPath, c.input);
  runCommand(recorder.front, settings);
  status = settings.lastStatus;
  // A run that showed no detail gives the empty string, which is what the cases without a note
  // expect.
  std::string detail = recorder.details.empty() ? std::string{} : recorder.details.back();
  // The folder's name differs from run to run, so it is taken out of the text. file("") ends in
  // the separator, hence the replacement ends in a slash too: a path to in.txt becomes
  // @DIR@/in.txt. The loop ends because the replacement does not contain the folder.
  const std::string folder = scratch.file("");
  for (std::size_t at; (at = detail.find(folder)) != std::string::npos;) detail.replace(at, folder.size(), "@DIR@/");
  return detail;
}

// The advice that follows a failure where the input looks like a table.
std::string tableAdvice(const std::string& signs, const std::string& options, const char* ending = "") {
  // The advice starts with a line break because it follows the cause on a line of its own. A
  // caller's options must begin with a blank, or be empty when the plain command fits. The output
  // is named in-intervals.txt because the input already ends in .txt and must not be overwritten.
  return "\nit looks like a table (" + signs + "): kestrum-cli import" + options +
         " '@DIR@/in.txt' '@DIR@/in-intervals.txt' turns a long table (a header row, then a row per response with "
         "its subject, condition, task and time) into an interval data file" + ending;
}

// 0 100 200 ... : n times a step of `step` apart.
std::string evenTimes(int n, int step) {
  // Every time carries its blank in front, so the text can be put straight after a count:
  // evenTimes(3, 300) gives " 0 300 600". The last time is (n - 1) * step, which matters where a
  // case adds one more time by hand.
  std::string text;
  for (int i = 0; i < n; ++i) text += " " + std::to_string(i * step);
  return text;
}

// 300 gaps of 3000 ± 3 ms (a small LCG picks the jitter): times so regular that the float sums cancel.
std::string tightMetronome() {
  // The header says 301 times: the 0 written here and the 300 added by the loop.
  std::string text = "4 2 1 301 0";
  // The start value is fixed because the expected note quotes r to four decimals, and other jitter
  // would change those figures. The 32-bit unsigned state wraps by definition, so every platform
  // gets the same series.
  std::uint32_t state = 12345;
  long long t = 0;
  for (int i = 0; i < 300; ++i) {
    state = state * 1103515245u + 12345u;
    // The remainder is 0 to 6, so the gap is 2997 to 3003. The first state is 3554416254, whose
    // upper half 54236 leaves 0 when divided by 7, so the first gap is 2997. The upper bits are
    // taken because the low bits of such a generator repeat after short periods.
    t += 3000 + static_cast<int>((state >> 16) % 7) - 3;
    text += " " + std::to_string(t);
  }
  return text + "\n";
}

// Each case runs a whole input through the Run command and compares the full detail, so a change
// of wording, of order or of one number in a note shows up here.
TEST(Notes, EveryCauseIsNamedWithItsSeriesLineAndField) {
  const std::string good = "1 1 1 12" + evenTimes(12, 300) + "\n";
  // Fields count from 1 within a line: in 2 1 1 5 0 300 600 1.345 the fraction is field 8. The bin
  // search stops at widths equal to its limit, so a needed width of 9000 asks for --max-bins 9001.
  // An interval merges into the one before it, so the first never does: twelve times 300 apart
  // under a threshold of 301 merge 10 of 11, or 90.9 %. The warning needs more than half: 9 of 13
  // gives it, 4 of 8 does not.
  const NoteCase cases[] = {
      {"a fraction", Procedure::ApproximateEntropy, good + "2 1 1 5 0 300 600 1.345 1200\n", StatusBadContent,
       "series 2 (subject 2, condition 1, task 1), line 2, field 8: '1.345' is not a whole number (times are whole "
       "units, such as milliseconds)"},
      {"a header row", Procedure::Parameters, "subject condition task count times\n" + good, StatusBadContent,
       "series 1, line 1, field 1: 'subject' is not a number (a header row?)" +
           tableAdvice("a header row", " --delimiter ' ' --columns time=NAME")},
      {"a byte-order mark", Procedure::LagCorrelations, "\xEF\xBB\xBF" + good, StatusBadContent,
       "series 1, line 1, field 1: the file starts with a UTF-8 byte-order mark; save it as plain text without one" +
           tableAdvice("a byte-order mark", "")},
      {"a text id after the first line", Procedure::ApproximateEntropy, good + "S01 1 1 3 0 300 600\n", StatusBadContent,
       "series 2, line 2, field 1: 'S01' is not a whole number (a series starts with four: subject, condition, task "
       "and count; kestrum-cli import numbers text ids)"},
      {"a text id on the first line", Procedure::ApproximateEntropy, "S01 1 1 3 0 300 600\n", StatusBadContent,
       "series 1, line 1, field 1: 'S01' is not a whole number (a series starts with four: subject, condition, task "
       "and count; kestrum-cli import numbers text ids)"},
      {"a subject beyond 16 bits", Procedure::ApproximateEntropy, good + "40000 1 1 3 0 300 600\n", StatusBadContent,
       "series 2, line 2, field 1: '40000' is outside -32768 to 32767, the range of subject, condition, task and "
       "count"},
      {"a time beyond 32 bits", Procedure::LagCorrelations, "1 1 1 3 0 300 4294967296\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 7: '4294967296' is outside -2147483648 to "
       "2147483647, the range of a time"},
      {"a word among the times", Procedure::LagCorrelations, "1 1 1 3 0 300 late\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 7: 'late' is not a number"},
      {"a count over the lag limit", Procedure::LagCorrelations, good + "3 1 2 951" + evenTimes(951, 300) + "\n", StatusTooLong,
       "series 2 (subject 3, condition 1, task 2), line 2: it has 951 times, over this procedure's limit of 950; "
       "--max-times 951 admits it"},
      {"501 times in the conversion", Procedure::Parameters, good + "3 1 2 501" + evenTimes(501, 300) + "\n",
       StatusBadContent,
       "series 2 (subject 3, condition 1, task 2), line 2: it has 501 times, over this procedure's limit of 500; "
       "--max-times 501 admits it"},
      {"a count that runs past the end", Procedure::ApproximateEntropy, "1 1 1 5 0 300 600\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 2: the file ends after 3 of its 5 times"},
      {"a header cut short", Procedure::ApproximateEntropy, good + "2 1\n", StatusBadContent,
       "series 2, line 3: the file ends after 2 of the 4 numbers that start a series"},
      {"a negative count", Procedure::ApproximateEntropy, "1 1 1 -2 0 300\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 4: the count of times is -2, below 0"},
      {"a span that needs 5000 bins", Procedure::Parameters,
       "3 1 2 12" + evenTimes(11, 100) + " 739157\n", StatusBadContent,
       "series 1 (subject 3, condition 1, task 2), line 1: spans 739157 units, and its bin-width search needs a "
       "width of 7392 bins and stops at widths of 5000 bins or more; --max-bins 7393 admits it"},
      {"over both limits", Procedure::Parameters, "4 1 1 600" + evenTimes(599, 100) + " 900000\n", StatusBadContent,
       "series 1 (subject 4, condition 1, task 1), line 1: it has 600 times, over this procedure's limit of 500, and "
       "its bin-width search needs a width of 9000 bins and stops at widths of 5000 bins or more; --max-times 600 "
       "--max-bins 9001 admit it"},
      {"too few bins once the bin limit admits it", Procedure::Parameters,
       "7 1 1 5 0 1000000 2000200 3000600 4001200\n", StatusBadContent,
       "series 1 (subject 7, condition 1, task 1), line 1: its binary series has 8 bins; the statistics need at "
       "least 11; besides, its bin-width search needs a width of 20006 bins and stops at widths of 5000 bins or more "
       "(--max-bins 20007)"},
      {"merging leaves a series past the times limit too few base intervals", Procedure::Parameters,
       "9 1 1 600" + evenTimes(600, 300) + "\n", StatusBadContent,
       "series 1 (subject 9, condition 1, task 1), line 1: it has fewer than two base intervals (600 times, whose "
       "intervals shorter than the merge threshold of 1000 merge into the one before); the bin-width search needs at "
       "least two; besides, it has 600 times, over this procedure's limit of 500 (--max-times 600)",
       1000},
      {"a word after the times limit", Procedure::Parameters, "5 1 1 520" + evenTimes(519, 300) + " late\n",
       StatusBadContent,
       "series 1 (subject 5, condition 1, task 1), line 1, field 524: 'late' is not a number; besides, it has 520 "
       "times, over this procedure's limit of 500 (--max-times 520)"},
      {"the file ends after the times limit", Procedure::Parameters, "6 1 1 520" + evenTimes(510, 300) + "\n",
       StatusBadContent,
       "series 1 (subject 6, condition 1, task 1), line 2: the file ends after 510 of its 520 times; besides, it has "
       "520 times, over this procedure's limit of 500 (--max-times 520)"},
      {"too few times to convert", Procedure::Parameters, "1 1 1 2 0 300\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: it has fewer than two base intervals (2 times); the "
       "bin-width search needs at least two"},
      {"too few bins for the statistics", Procedure::Parameters, "1 1 1 3 0 100 200\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: its binary series has 2 bins; the statistics need at "
       "least 11"},
      {"too short for an embedding length", Procedure::ApproximateEntropy, "1 1 1 4 0 300 600 900\n", StatusTooLong,
       "series 1 (subject 1, condition 1, task 1), line 1: its 3 base intervals are too few for embedding length 2 "
       "(it needs at least 4)"},
      {"decreasing times are a warning", Procedure::ApproximateEntropy, "1 1 1 8 0 300\n 600 500 900 1200 1500 1800\n", StatusSuccess,
       "series 1 (subject 1, condition 1, task 1), line 2, field 2: warning: its time 500 is below the time before "
       "it, 600 (times that decrease are used as they are)"},
      {"32-bit sums that cancel are a warning", Procedure::LagCorrelations, good + tightMetronome(), StatusSuccess,
       "series 2 (subject 4, condition 2, task 1), line 2: warning: in 32-bit floats r at lag 2 is -2.1213, in "
       "double -0.0347 (9 more lags differ by over 0.01); the float sums cancel for so regular a series: "
       "--precision double tests it in double"},
      {"a clean file has no notes", Procedure::Parameters, good, StatusSuccess, ""},

      // Units and merging.
      {"most intervals merge: a warning with the share", Procedure::ApproximateEntropy,
       "1 1 1 14 0 300 310 320 330 630 640 650 660 960 970 980 990 1290\n", StatusSuccess,
       "series 1 (subject 1, condition 1, task 1), line 1: warning: 9 of its 13 intervals (69.2 %) are shorter than "
       "the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them with "
       "kestrum-cli import --time-unit s, or else choose --merge-threshold"},
      {"half of the intervals merging is no warning", Procedure::ApproximateEntropy,
       "1 1 1 9 0 300 310 610 620 920 930 1230 1240\n", StatusSuccess, ""},
      {"seconds read as milliseconds: the lag run ends well, with the warning", Procedure::LagCorrelations,
       "1 1 1 6 0 2 4 7 9 11\n", StatusSuccess,
       "series 1 (subject 1, condition 1, task 1), line 1: warning: 4 of its 5 intervals (80.0 %) are shorter than "
       "the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them with "
       "kestrum-cli import --time-unit s, or else choose --merge-threshold"},
      {"the merge threshold reaches the conversion", Procedure::Parameters, "1 1 1 3 14950 15950 16100\n",
       StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: it has fewer than two base intervals (3 times, whose "
       "intervals shorter than the merge threshold of 1000 merge into the one before); the bin-width search needs "
       "at least two",
       1000},
      {"a threshold of its own in the warning", Procedure::Parameters, good, StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1: warning: 10 of its 11 intervals (90.9 %) are shorter "
       "than the merge threshold of 301 and merge into the one before; if its times are in seconds, convert them "
       "with kestrum-cli import --time-unit s, or else choose --merge-threshold\n"
       "series 1 (subject 1, condition 1, task 1), line 1: it has fewer than two base intervals (12 times, whose "
       "intervals shorter than the merge threshold of 301 merge into the one before); the bin-width search needs at "
       "least two",
       301},
      {"an input without series", Procedure::Parameters, " \n\n", StatusSuccess, "the input holds no series"},
      {"an input without series, with keep-going", Procedure::LagCorrelations, "", StatusSuccess,
       "the input holds no series\n0 of 0 series left out", 100, true},
      {"an input without series, quietly", Procedure::ApproximateEntropy, "", StatusSuccess, "", 100, true, true},

      // Inputs that look like a table get the import command that fits them.
      {"a CSV export with a header row and decimal seconds", Procedure::LagCorrelations,
       "subject,condition,task,time\n1,1,1,0.512\n1,1,1,1.204\n1,1,1,2.388\n", StatusBadContent,
       "series 1, line 1, field 1: 'subject,condition,task,t...' is not a number (a header row?)" +
           tableAdvice("a header row, commas, decimals", " --time-unit s")},
      {"semicolons and columns of other names", Procedure::ApproximateEntropy,
       "\xEF\xBB\xBFparticipant;cond;block;time\n7;1;1;512\n7;1;1;1204\n", StatusBadContent,
       "series 1, line 1, field 1: the file starts with a UTF-8 byte-order mark, as a spreadsheet's CSV export does" +
           tableAdvice("a byte-order mark, a header row, semicolons", " --delimiter ';' --columns "
                       "subject=NAME,condition=NAME,task=NAME")},
      {"a tab-separated export", Procedure::Parameters, "subject\tcondition\ttask\ttime\n1\t1\t1\t5\n",
       StatusBadContent,
       "series 1, line 1, field 1: 'subject' is not a number (a header row?)" +
           tableAdvice("a header row, tabs", " --delimiter tab")},
      {"commas between the numbers of a record", Procedure::ApproximateEntropy, "1,1,1,4,0,300,600,900\n", StatusBadContent,
       "series 1, line 1, field 1: '1,1,1,4,0,300,600,900' is not a whole number (a series starts with four: "
       "subject, condition, task and count; kestrum-cli import numbers text ids)" +
           tableAdvice("commas", "", "; an interval data file separates its numbers by blanks, not commas")},
      {"decimal seconds throughout", Procedure::ApproximateEntropy, "1 1 1 5 0.512 1.204 2.388 3.01 4.5\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 5: '0.512' is not a whole number (times are whole "
       "units, such as milliseconds)" +
           tableAdvice("decimals", " --time-unit s")},
      {"one stray decimal is no table", Procedure::ApproximateEntropy, good + "2 1 1 5 0 300 600.5 900 1200\n", StatusBadContent,
       "series 2 (subject 2, condition 1, task 1), line 2, field 7: '600.5' is not a whole number (times are whole "
       "units, such as milliseconds)"},
      {"the advice stays when quiet", Procedure::ApproximateEntropy, "1 1 1 5 0.512 1.204 2.388 3.01 4.5\n", StatusBadContent,
       "series 1 (subject 1, condition 1, task 1), line 1, field 5: '0.512' is not a whole number (times are whole "
       "units, such as milliseconds)" +
           tableAdvice("decimals", " --time-unit s"),
       100, false, true},
      {"irregular gaps need no double", Procedure::LagCorrelations, good, StatusSuccess, ""},
  };
  for (const NoteCase& c : cases) {
    // The expectations below do not stop the loop, so the name is what tells several failing cases
    // apart.
    SCOPED_TRACE(c.name);
    StatusCode status = -99;
    const std::string detail = runAndTakeDetail(c, status);
    EXPECT_EQ(status, c.status);
    // Equality, not a search: an extra note fails the case as much as a missing one, and an empty
    // expectation means that nothing at all may be said.
    EXPECT_EQ(detail, c.note);
  }
}

// The values a note gives admit the series: a run with them analyses it, and a run with one bin
// less still leaves out the series that needs most.
TEST(Notes, TheValuesThatANoteGivesAdmitTheSeries) {
  // Series 1 and 2 fail on limits alone, series 4 and 5 fail whatever the limits are, and only
  // series 3 fits from the start. The counts expected below follow from this mix.
  const std::string input = "4 1 1 600" + evenTimes(599, 100) + " 900000\n" +   // both limits
                            "3 1 2 12" + evenTimes(11, 100) + " 739157\n" +     // the bin limit
                            "1 1 1 12" + evenTimes(12, 300) + "\n" +             // fits
                            "5 1 1 520" + evenTimes(519, 300) + " late\n" +      // no limit admits it
                            "2 2 2 3 0 300 600\n";                               // too few bins, no limit
  // Analyses the same five series under the given limits. Passing 0 keeps the procedure's own
  // limits, as the first run shows by leaving out both long series. The detail goes out through
  // the reference, the counts as the result.
  auto run = [&](int maxTimes, int maxBins, std::string& detail) {
    ScratchDirectory scratch;
    MessageRecorder recorder;
    RunSettings settings;
    settings.inputPath = scratch.file("in.txt");
    settings.outputPath = scratch.file("out.txt");
    settings.inputChosen = settings.outputChosen = 1;
    settings.fixedSeed = 1;
    settings.procedureParameters = 1;
    // Needed so that the run goes past series 1, which fails under the standard limits, and
    // reaches the other four.
    settings.run.keepGoing = true;
    settings.run.maxTimes = maxTimes;
    settings.run.maxBins = maxBins;
    writeTextFile(settings.inputPath, input);
    AnalysisOutcome analysis;
    // This form of the call also fills an AnalysisOutcome, so the counts can be checked as numbers
    // and not only through the wording.
    runCommand(recorder.front, settings, analysis);
    detail = recorder.details.empty() ? std::string{} : recorder.details.back();
    return analysis.diagnostics;
  };
  std::string detail;
  const RunDiagnostics first = run(0, 0, detail);
  EXPECT_EQ(first.seriesLeftOut, 4);
  EXPECT_EQ(first.limitsLeftOut, 2);
  // One pair of values has to admit both series, so each is the larger need: 600 times from series
  // 1, and 9001 bins, which also covers the 7393 of series 2. The damaged series do not count
  // among the 2.
  const std::string closing = "4 of 5 series left out; --max-times 600 --max-bins 9001 admit the 2 that limits alone left out";
  // Checked first because the sizes are unsigned: with a shorter detail the subtraction below
  // would wrap round and substr would throw.
  ASSERT_GE(detail.size(), closing.size());
  // Only the end is compared, as the notes of the single series stand before the closing line.
  EXPECT_EQ(detail.substr(detail.size() - closing.size()), closing);

  const RunDiagnostics admitted = run(600, 9001, detail);
  EXPECT_EQ(admitted.seriesLeftOut, 2);  // the word and the short series, which no limit admits
  EXPECT_EQ(admitted.limitsLeftOut, 0);
  // With both limits raised, no further option would help the two that remain, so the closing line
  // must stop offering any.
  EXPECT_EQ(detail.find("admit"), std::string::npos) << detail;

  // One bin fewer is just too few for series 1, whose width of 9000 now equals the limit. Series 2
  // needs 7392 and still fits, so three are left out and not four.
  const RunDiagnostics short_ = run(600, 9000, detail);
  EXPECT_EQ(short_.seriesLeftOut, 3);
  EXPECT_NE(detail.find("series 1 (subject 4, condition 1, task 1), line 1: spans 900000 units, and its bin-width "
                        "search needs a width of 9000 bins and stops at widths of 9000 bins or more; --max-bins 9001 "
                        "admits it"),
            std::string::npos)
      << detail;
}

// The last digit alone does not decide: 11, 12, 13 and 111 take th, while 21, 101, 501 and 952
// follow their last digit.
TEST(Notes, OrdinalWords) {
  const std::pair<long long, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                     {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},
                                                     {101, "101st"}, {111, "111th"}, {501, "501st"}, {952, "952nd"}};
  for (const auto& [number, word] : cases) EXPECT_EQ(ordinalWord(number), word);
}

// The diagnostics are filled by hand, without a run, so that each form of the closing line can be
// reached by changing a count or a need.
TEST(Notes, KeepGoingCountsWhatItLeftOutAndCapsTheNotes) {
  RunDiagnostics diagnostics;
  diagnostics.seriesRead = 80;
  diagnostics.seriesLeftOut = 2;
  SeriesDiagnostic note;
  note.problem = SeriesProblem::NoSpan;
  note.ordinal = 7;
  note.seriesLine = 9;
  // Adding a note leaves the counts alone: one note is stored here, yet the text below still
  // speaks of the 2 series set above.
  addNote(diagnostics, note);
  EXPECT_EQ(runNotes(diagnostics, true),
            "series 7, line 9: its last time is not after its first, so it spans no bins\n2 of 80 series left out");
  // Without keep-going the notes stand alone, as there is no count of series left out to close
  // with.
  EXPECT_EQ(runNotes(diagnostics, false), "series 7, line 9: its last time is not after its first, so it spans no bins");
  // One of the two series failed on a limit alone, so the closing line may promise only that one.
  diagnostics.limitsLeftOut = 1;
  diagnostics.neededTimes = 712;
  // The single note fills the first line, so the text after the first line break is the closing
  // line.
  EXPECT_EQ(runNotes(diagnostics, true).substr(runNotes(diagnostics, true).find('\n') + 1),
            "2 of 80 series left out; --max-times 712 admits the 1 that limits alone left out");
  // Now the limits account for every series left out, and the wording changes from a number to all
  // of them. With two options named, the verb becomes admit.
  diagnostics.limitsLeftOut = 2;
  diagnostics.neededBins = 74400;
  EXPECT_EQ(runNotes(diagnostics, true).substr(runNotes(diagnostics, true).find('\n') + 1),
            "2 of 80 series left out; --max-times 712 --max-bins 74400 admit all of them");
  diagnostics.limitsLeftOut = 0;
  // One note is already stored, so these make MaxNotes + 6 in all. The list stops at MaxNotes, and
  // the 6 beyond it are only counted, which the last line of the notes reports.
  for (std::size_t i = 0; i < RunDiagnostics::MaxNotes + 5; ++i) addNote(diagnostics, note);
  EXPECT_EQ(diagnostics.notes.size(), RunDiagnostics::MaxNotes);
  EXPECT_NE(runNotes(diagnostics, false).find("\n6 further notes not shown"), std::string::npos);
}

}  // namespace

namespace {

// Quiet keeps every note of a failure, and a warning only where its series failed too.
TEST(Notes, QuietKeepsWhatExplainsAFailureOrASeriesLeftOut) {
  RunDiagnostics diagnostics;
  diagnostics.seriesRead = 5;
  diagnostics.seriesLeftOut = 1;
  // Makes a note whose line equals its ordinal. The value, limit and threshold serve the merge
  // warning, which reads them as 4 of 5 intervals, 80.0 %, under a threshold of 100. The wording
  // for NoSpan does not mention them.
  auto note = [](long long ordinal, SeriesProblem problem, bool warning) {
    SeriesDiagnostic made;
    made.ordinal = ordinal;
    made.seriesLine = ordinal;
    made.problem = problem;
    made.warning = warning;
    made.value = 4;
    made.limit = 5;
    made.threshold = 100;
    return made;
  };
  addNote(diagnostics, note(1, SeriesProblem::MostlyMerged, true));  // analysed: quiet drops it
  addNote(diagnostics, note(3, SeriesProblem::MostlyMerged, true));  // explains the failure of series 3
  addNote(diagnostics, note(3, SeriesProblem::NoSpan, false));
  const std::string merged1 =
      "series 1, line 1: warning: 4 of its 5 intervals (80.0 %) are shorter than the merge threshold of 100 and "
      "merge into the one before; if its times are in seconds, convert them with kestrum-cli import --time-unit s, "
      "or else choose --merge-threshold";
  std::string merged3 = merged1;
  merged3.replace(0, 16, "series 3, line 3");
  const std::string failed3 = "series 3, line 3: its last time is not after its first, so it spans no bins";
  // Keep-going brings the closing count, and completed says that the run reached its end. The
  // quiet choice is a copy, so any difference between the two texts comes from quiet alone.
  NoteChoice loud;
  loud.keepGoing = true;
  loud.completed = true;
  NoteChoice quiet = loud;
  quiet.quiet = true;
  // The notes appear in the order in which they were added, with the closing count last.
  EXPECT_EQ(runNotes(diagnostics, loud), merged1 + "\n" + merged3 + "\n" + failed3 + "\n1 of 5 series left out");
  // Only the warning for series 1 goes, since no failure shares its ordinal. The one for series 3
  // stays because a failure note names the same series, and the count stays because a series was
  // left out.
  EXPECT_EQ(runNotes(diagnostics, quiet), merged3 + "\n" + failed3 + "\n1 of 5 series left out");
  // Without a failure, quiet leaves nothing; an input without series is said only aloud.
  RunDiagnostics clean;
  // With series read, the line about an empty input cannot arise, so the empty text below shows
  // that quiet drops both the warning and a count of 0 left out.
  clean.seriesRead = 2;
  addNote(clean, note(2, SeriesProblem::MostlyMerged, true));
  EXPECT_EQ(runNotes(clean, quiet), "");
  RunDiagnostics none;
  EXPECT_EQ(runNotes(none, loud), "the input holds no series\n0 of 0 series left out");
  EXPECT_EQ(runNotes(none, quiet), "");
  // A failed run (not completed) never says the input holds no series.
  NoteChoice failedRun;
  // Since completed is not set, keep-going alone brings no closing count either, unlike the loud
  // choice above.
  failedRun.keepGoing = true;
  EXPECT_EQ(runNotes(none, failedRun), "");
}

// The advice names the interval file beside the table, never the table itself.
TEST(Notes, TableAdviceNamesAFileBesideTheTable) {
  // The look of a comma-separated table with a header row, filled in by hand so that the naming of
  // files can be tested without reading any.
  InputLook look;
  look.examined = true;
  look.headerRow = true;
  look.delimiter = ',';
  look.headerNames = {"subject", "condition", "task", "time"};
  // The extension gives way to .txt, unless the input already has it: then -intervals goes before
  // it, so that input and output differ. The dot in dir.v2 belongs to a folder and does not count
  // as an extension. Standard input has no file beside it, so the command shows placeholder words
  // for both names.
  const struct {
    const char* input;
    const char* csv;
    const char* written;
  } cases[] = {
      {"data/export.csv", "'data/export.csv'", "'data/export.txt'"},
      {"export.txt", "'export.txt'", "'export-intervals.txt'"},
      {"dir.v2/export", "'dir.v2/export'", "'dir.v2/export.txt'"},
      {"/dev/stdin", "'CSV'", "'OUTPUT'"},
  };
  for (const auto& c : cases) {
    const std::string advice = tableNote(look, c.input);
    EXPECT_NE(advice.find(std::string("kestrum-cli import ") + c.csv + " " + c.written), std::string::npos) << advice;
  }
  // An input that was not examined gives no advice, whatever its name ends in.
  EXPECT_EQ(tableNote(InputLook{}, "a.csv"), "");
  InputLook blanks;
  blanks.examined = true;
  blanks.delimiter = '\t';  // tabs separate the numbers of an interval data file too
  EXPECT_EQ(tableNote(blanks, "a.txt"), "");
}

// A value a procedure uses otherwise than given gets a note saying which value it used.
// Another front names options in its own words: every command-line spelling in a note gives way
// to its name, and nothing else in the wording changes.
TEST(Notes, AnotherFrontsOptionNamesReplaceEveryCommandLineSpelling) {
  // The names a Python front might use. The equals sign goes between a name and its value, so
  // --max-times 712 turns into max_times=712. The precision entry already holds its value and
  // takes no sign.
  OptionNames python;
  python.maxTimes = "max_times";
  python.maxBins = "max_bins";
  python.mergeThreshold = "merge_threshold";
  python.doublePrecision = "precision='double'";
  python.replications = "replications";
  python.maxLag = "max_lag";
  python.tolerance = "tolerance";
  python.beforeValue = "=";
  // The order counts: the spelling with a blank after it must come before the bare one. Were
  // --max-times replaced first, "--max-times 712" would become "max_times 712" and keep its blank
  // in place of the equals sign.
  const std::pair<const char*, const char*> spellings[] = {
      {"--max-times ", "max_times="}, {"--max-times", "max_times"}, {"--max-bins ", "max_bins="},
      {"--max-bins", "max_bins"},     {"--merge-threshold", "merge_threshold"},
      {"--precision double", "precision='double'"}, {"--replications ", "replications="},
      {"--max-lag ", "max_lag="},     {"--tolerance ", "tolerance="}};
  // Builds the expected text from the command-line wording itself, so the test proves that the two
  // fronts differ in the option names and in nothing else, without a second copy of each note.
  auto respelled = [&spellings](std::string text) {
    for (const auto& [cli, other] : spellings) {
      // The search goes on behind the inserted name, so replaced text is not looked at again.
      for (std::size_t at = text.find(cli); at != std::string::npos; at = text.find(cli, at + std::strlen(other))) {
        text.replace(at, std::strlen(cli), other);
      }
    }
    return text;
  };
  auto noted = [](SeriesProblem problem, auto&& fill) {
    SeriesDiagnostic note;
    note.problem = problem;
    note.ordinal = 3;
    note.seriesLine = 3;
    fill(note);
    return note;
  };
  // Notes that mention options, in the three places where they occur: as the way to admit a
  // series, in a remark added to another fault, and as the advice at the end of a warning.
  const std::pair<const char*, SeriesDiagnostic> notes[] = {
      {"the time limit alone", noted(SeriesProblem::TooManyTimes, [](SeriesDiagnostic& n) { n.limit = 500; })},
      {"both limits", noted(SeriesProblem::TooManyTimes,
                            [](SeriesDiagnostic& n) {
                              n.neededTimes = 712; n.timesLimit = 500; n.neededBins = 74400; n.binsLimit = 5000;
                            })},
      {"the bin limit alone", noted(SeriesProblem::TooManyBins, [](SeriesDiagnostic& n) { n.value = 9000000; n.limit = 5000; })},
      {"besides the fault", noted(SeriesProblem::TimeNotNumber,
                                  [](SeriesDiagnostic& n) { n.text = "x"; n.neededTimes = 712; n.timesLimit = 500; })},
      {"mostly merged", noted(SeriesProblem::MostlyMerged,
                              [](SeriesDiagnostic& n) { n.warning = true; n.value = 9; n.limit = 10; n.threshold = 100; })},
      {"float precision", noted(SeriesProblem::FloatPrecision,
                                [](SeriesDiagnostic& n) { n.warning = true; n.value = 2; n.measured = 0.5; n.exact = 0.2; })},
  };
  for (const auto& [name, note] : notes) {
    SCOPED_TRACE(name);
    const std::string cli = describeNote(note);
    // Without an option in the text, the comparison below would hold even if no name were ever
    // replaced.
    ASSERT_NE(cli.find("--"), std::string::npos) << cli;
    EXPECT_EQ(describeNote(note, python), respelled(cli));
    // Catches a leftover --max-times, --max-bins or --merge-threshold by itself; --precision is
    // covered by the equality above.
    EXPECT_EQ(describeNote(note, python).find("--m"), std::string::npos);
  }

  RunDiagnostics diagnostics;
  diagnostics.seriesRead = 5;
  // Both counts are equal, so the closing line speaks of all of them even for a single series.
  diagnostics.seriesLeftOut = diagnostics.limitsLeftOut = 1;
  diagnostics.neededTimes = 712;
  diagnostics.neededBins = 74400;
  EXPECT_EQ(runNotes(diagnostics, true, python), "1 of 5 series left out; max_times=712 max_bins=74400 admit all of them");

  // The lag values are not marked as given, so the caps apply: 5000 replications come down to 1000
  // and a largest lag of 20 to 10. The notes stand one to a line, replications first.
  RunSettings lag;
  chooseProcedure(lag, Procedure::LagCorrelations);
  lag.replications = 5000;
  lag.maxLag = 20;
  EXPECT_EQ(adjustedValueNotes(lag, python), "replications=5000 is used as 1000\nmax_lag=20 is used as 10");
  RunSettings entropy;
  chooseProcedure(entropy, Procedure::ApproximateEntropy);
  // A tolerance of 0 is replaced by 0.2, which makes the note appear.
  entropy.entropyTolerance = 0;
  EXPECT_EQ(adjustedValueNotes(entropy, python), respelled(adjustedValueNotes(entropy)));
  // The equality above would also hold for two empty texts, so the beginning of the note is
  // checked in its own right.
  EXPECT_EQ(adjustedValueNotes(entropy, python).rfind("tolerance=0 is used as 0.2", 0), 0u);
}

// A value gets a note only when the chosen procedure uses it and works with another one. Values
// that are used as given stay silent.
TEST(Notes, AdjustedValuesSayWhichValueIsUsed) {
  struct Case {
    const char* name;
    int procedure;  // 1 lag correlations, 2 approximate entropy, 3 parameters
    std::int16_t replications;
    std::int16_t maxLag;
    bool asGiven;
    double tolerance;
    std::string note;
  };
  // The one-replication case shows that asking for values as given lifts the upper caps but not
  // the lower bound of 2. The last case holds one replication and tolerance 0, both of which would
  // be noted elsewhere, and stays silent because the third procedure uses neither.
  const Case cases[] = {
      {"the classic run", 1, 1000, 10, false, 0.2, ""},
      {"one replication", 1, 1, 10, true, 0.2, "--replications 1 is used as 2 (the points need two shuffled copies)"},
      {"5000 replications as given", 1, 5000, 20, true, 0.2, ""},
      {"5000 replications capped", 1, 5000, 20, false, 0.2, "--replications 5000 is used as 1000\n--max-lag 20 is used as 10"},
      {"tolerance 0", 2, 1000, 10, false, 0.0, "--tolerance 0 is used as 0.2 (0 stands for the classic 0.2)"},
      {"tolerance 0.3", 2, 1000, 10, false, 0.3, ""},
      {"the third procedure", 3, 1, 10, false, 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSettings settings;
    // Turns the case's number into the three flags, of which exactly one is set.
    settings.procedurePermutationTest = c.procedure == 1;
    settings.procedureApproximateEntropy = c.procedure == 2;
    settings.procedureParameters = c.procedure == 3;
    settings.replications = c.replications;
    settings.maxLag = c.maxLag;
    // Decides between the two cases with 5000 replications: with it they run as given, without it
    // they are capped at 1000 and the largest lag at 10.
    settings.run.lagValuesAsGiven = c.asGiven;
    settings.entropyTolerance = c.tolerance;
    EXPECT_EQ(adjustedValueNotes(settings), c.note);
  }
}

}  // namespace

namespace {

// n times with gaps of 300 to 1499 units, from a small LCG.
std::string irregularTimes(int n, std::uint32_t state) {
  // The time is written before the gap is added, so a series starts at 0 and its last gap goes
  // unused. With the start value 5 the first state is 1222621274, whose upper half 18655 leaves
  // 655 when divided by 1200, so the series begins 0 955. The callers use two start values to get
  // two different series.
  std::string text;
  long long t = 0;
  for (int i = 0; i < n; ++i) {
    text += " " + std::to_string(t);
    state = state * 1103515245u + 12345u;
    t += 300 + static_cast<int>((state >> 16) % 1200);
  }
  return text;
}

// Follows the ids of a study through one run to both places that show them, the notes and the CSV.
// The second of three series fails and also lacks a subject id, so one run covers the failure
// text, the missing id and the rows around them.
TEST(Notes, TheStudysIdsNameTheSeriesInNotesAndTheCsv) {
  ScratchDirectory scratch;
  MessageRecorder recorder;
  RunSettings settings;
  settings.inputPath = scratch.file("in.txt");
  settings.outputPath = scratch.file("out.csv");
  settings.inputChosen = settings.outputChosen = 1;
  settings.format = ResultFormat::Csv;
  // Lets the run end as completed and write a row for the third series although the second cannot
  // be analysed.
  settings.run.keepGoing = true;
  // Subjects and conditions are numbered; tasks are whole numbers kept as they are.
  settings.ids.given = true;
  // The three places are subject, condition and task. The task is not numbered, so it needs no
  // list and appears as its own number, 7.
  settings.ids.numbered = {true, true, false};
  // Subject 2 is left out on purpose, to bring about the NA and the warning.
  settings.ids.ids[0] = {{1, "P01"}};
  // The comma inside this id forces the CSV to put it in quotes, while the notes show it in single
  // quotes.
  settings.ids.ids[1] = {{1, "base, line"}, {2, "dual"}};
  settings.idsPath = "study.ids.csv";
  // The middle record has two times and so one interval, which is too few to convert. The other
  // two have 40 irregular times each and are analysed.
  writeTextFile(settings.inputPath, "1 1 7 40" + irregularTimes(40, 5) + "\n2 1 7 2 0 500\n1 2 7 40" +
                                        irregularTimes(40, 9) + "\n");
  EXPECT_EQ(runCommand(recorder.front, settings), RunOutcome::Completed);
  ASSERT_FALSE(recorder.details.empty());
  // Three parts in a fixed order: the reason for series 2, the count, then the warning about the
  // ids. Its label mixes both forms, the bare number for the subject without an id and the quoted
  // id for the condition.
  EXPECT_EQ(recorder.details.back(),
            "series 2 (subject 2, condition 'base, line', task 7), line 2: it has fewer than two base intervals (2 "
            "times); the bin-width search needs at least two\n"
            "1 of 3 series left out\n"
            "warning: 'study.ids.csv' gives no id to subject 2 of series 2; such an id is NA in the CSV, and the "
            "number stands in the labels");
  const std::string table = readTextFile(settings.outputPath);
  std::vector<std::string> lines;
  // The rows end in CR LF, so end + 2 is where the next one starts. Commas in quoted fields do no
  // harm, as the text is split at line ends only.
  for (std::size_t at = 0; at < table.size();) {
    const std::size_t end = table.find("\r\n", at);
    lines.push_back(table.substr(at, end - at));
    at = end + 2;
  }
  // The header and one row for each of the three series: the one left out keeps its row, so the
  // table still lists the whole input.
  ASSERT_EQ(lines.size(), 4u);
  // Finding the text at position 0 is a test of the beginning alone, which leaves the result
  // columns after it free to change.
  EXPECT_EQ(lines[0].rfind("subject,condition,task,series,subject_id,condition_id,task_id,bin_width,", 0), 0u);
  EXPECT_EQ(lines[1].rfind("1,1,7,1,P01,\"base, line\",7,", 0), 0u) << lines[1];
  // NA appears twice for different reasons: first for the id that the study does not give, then
  // for the bin width, as this series has no results.
  EXPECT_EQ(lines[2].rfind("2,1,7,2,NA,\"base, line\",7,NA,", 0), 0u) << lines[2];
  // The reason is quoted because it holds commas, and the opening quote is part of the text looked
  // for.
  EXPECT_NE(lines[2].find(",\"series 2 (subject 2, condition 'base, line', task 7), line 2: it has fewer"),
            std::string::npos)
      << "the reason names the series as the note does";
  EXPECT_EQ(lines[3].rfind("1,2,7,3,P01,dual,7,", 0), 0u) << lines[3];
}

}  // namespace
