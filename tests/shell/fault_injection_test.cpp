// Every write, flush and close of a small run made to fail in turn, for each procedure: the run
// ends with status 2 and its message, the input is unchanged, and no failed report takes the place
// of the earlier one.
#include <gtest/gtest.h>

#include <string>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "io/file_faults.h"
#include "io/run_progress.h"
#include "shell/run_command.h"
#include "shell_test_support.h"

namespace {

// Two records, each with subject, condition, task, the count 14 and then 14 rising times. They are
// enough for all three procedures to succeed when no fault is planned.
const char* const Input =
    "1 1 1 14 0 300 650 900 1250 1500 1850 2150 2400 2800 3050 3400 3700 4000\n"
    "2 1 2 14 100 420 700 1000 1380 1650 1950 2300 2550 2900 3200 3500 3850 4100\n";

// What a run leaves behind once its recorder and settings are gone: the returned outcome, the
// status and a copy of the messages.
struct RunResult {
  RunOutcome outcome;
  StatusCode status;
  std::vector<ShownMessage> shown;
};

// The fixed seed makes the runs of one procedure and format repeat each other, and 20 replications
// keep them short, as the fault loop below starts one run for every file operation.
RunResult runOnce(Procedure procedure, const ScratchDirectory& scratch, ResultFormat format = ResultFormat::Report,
                  const std::function<void(const RunProgress&)>& progress = {}) {
  MessageRecorder recorder;
  recorder.front.run.progress = progress;
  RunSettings settings;
  settings.inputPath = scratch.file("in.txt");
  settings.outputPath = scratch.file("out.txt");
  settings.inputChosen = settings.outputChosen = 1;
  settings.fixedSeed = 3;
  settings.replications = 20;
  settings.format = format;
  chooseProcedure(settings, procedure);
  RunResult run;
  // runCommand leaves the status in the settings it is given, so lastStatus is read only after the
  // call.
  run.outcome = runCommand(recorder.front, settings);
  run.status = settings.lastStatus;
  run.shown = recorder.shown;
  return run;
}

// A run without faults counts the writes, flushes and closes. Then one run follows for each of
// them, with just that operation failing.
TEST(FaultInjection, EachWriteFlushAndCloseThatFailsGivesStatusTwo) {
  const ShownMessage cannotWrite{"Cannot open temporary file", "Error", MessageKind::Plain};
  for (Procedure procedure : {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    for (ResultFormat format : {ResultFormat::Report, ResultFormat::Csv}) {
      ScratchDirectory scratch;
      writeTextFile(scratch.file("in.txt"), Input);
      planFileFaults({});
      ASSERT_EQ(runOnce(procedure, scratch, format).status, 0);
      // These counts set how far the loops below go. They must cover the one run above and no
      // more, or a planned fault would lie beyond the last operation and its run would succeed.
      const FileOperationCounts counts = fileOperationCounts();
      ASSERT_GT(counts.writes, 2);
      const std::string complete = readTextFile(scratch.file("out.txt"));
      struct Fault {
        const char* what;
        long long count;
        // Each plan fills one of three places, in the order write, flush, close, and leaves 0 in
        // the others, which plans no fault there. The third write to fail is {3, 0, 0}.
        FileFaultPlan (*plan)(long long);
      };
      const Fault faults[] = {
          {"write", counts.writes, [](long long n) { return FileFaultPlan{n, 0, 0}; }},
          {"flush", counts.flushes, [](long long n) { return FileFaultPlan{0, n, 0}; }},
          {"close", counts.closes, [](long long n) { return FileFaultPlan{0, 0, n}; }},
      };
      for (const Fault& fault : faults) {
        for (long long n = 1; n <= fault.count; ++n) {
          SCOPED_TRACE("procedure " + std::to_string(static_cast<int>(procedure)) + ", csv " +
                       std::to_string(format == ResultFormat::Csv) + ", " + fault.what + " " + std::to_string(n));
          // Written afresh for every fault, since the run that counted the operations left a
          // complete report under this name.
          writeTextFile(scratch.file("out.txt"), "the earlier report\n");
          planFileFaults(fault.plan(n));
          const RunResult run = runOnce(procedure, scratch, format);
          // The plan is lifted before the checks, so that reading the files back and writing the
          // next earlier report meet no fault.
          planFileFaults({});
          EXPECT_EQ(run.status, StatusOutputUnwritable);
          EXPECT_EQ(run.outcome, RunOutcome::ProcedureFailed);
          // An assertion rather than an expectation, because back() on an empty vector is
          // undefined.
          ASSERT_FALSE(run.shown.empty());
          EXPECT_EQ(run.shown.back(), cannotWrite);
          EXPECT_EQ(readTextFile(scratch.file("in.txt")), Input);
          const std::string left = readTextFile(scratch.file("out.txt"));
          EXPECT_EQ(left, "the earlier report\n");
          EXPECT_NE(left, complete);
        }
      }
    }
  }
}

// An input truncated or deleted while it is read: the reader sees what is left, and the run ends
// in a status with a clear note, never a crash.
TEST(FaultInjection, AnInputTruncatedOrDeletedWhileItIsRead) {
  // About half a megabyte, so that much is still unread when the first progress report comes. The
  // times rise by 687 or 487 at each step, as the added i * 37 % 200 goes up by 37 or falls by
  // 163.
  std::string big;
  for (int s = 0; s < 400; ++s) {
    big += std::to_string(s % 100 + 1) + " 1 1 200";
    for (int i = 0; i < 200; ++i) big += " " + std::to_string(1000 + 650 * i + (i * 37 % 200));
    big += "\n";
  }
  for (Procedure procedure : {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    for (bool truncate : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(procedure)) + (truncate ? " truncated" : " deleted"));
      ScratchDirectory scratch;
      const std::string input = scratch.file("in.txt");
      writeTextFile(input, big);
      bool done = false;
      // Runs inside the read, at each progress report. The flag lets only the first report touch
      // the file, and it is captured by reference so that the test can see afterwards that the cut
      // took place.
      auto cutInput = [&](const RunProgress&) {
        if (done) return;
        done = true;
        if (truncate) {
          ::truncate(input.c_str(), static_cast<off_t>(big.size() / 3 + 7));
        } else {
          std::remove(input.c_str());
        }
      };
      const RunResult run = runOnce(procedure, scratch, ResultFormat::Report, cutInput);
      // Without this, a run that never reported progress would read an uncut file, and the deleted
      // case would pass without testing anything.
      EXPECT_TRUE(done);
      if (truncate) {
        // The block read before the cut still holds whole records; the cut one ends the run.
        EXPECT_EQ(run.status, StatusBadContent);
        ASSERT_FALSE(run.shown.empty());
        EXPECT_EQ(run.shown.back().caption, "Error");
      } else {
        // An open file outlives its name: the whole input is read.
        EXPECT_EQ(run.status, StatusSuccess);
      }
    }
  }
}

// The temporary file goes to a folder that takes none.
TEST(FaultInjection, ATemporaryFolderThatTakesNoFile) {
  ScratchDirectory scratch;
  writeTextFile(scratch.file("in.txt"), Input);
  MessageRecorder recorder;
  RunSettings settings;
  settings.inputPath = scratch.file("in.txt");
  settings.outputPath = scratch.file("out.txt");
  settings.inputChosen = settings.outputChosen = 1;
  // Files cannot be created in /proc even by root, so this case holds for every user, unlike the
  // one below that relies on permission bits.
  settings.temporaryDirectory = "/proc/";
  runCommand(recorder.front, settings);
  EXPECT_EQ(settings.lastStatus, StatusOutputUnwritable);
  EXPECT_FALSE(std::filesystem::exists(scratch.file("out.txt")));
}

TEST(FaultInjection, AFolderThatTakesNoTemporaryFile) {
  // The effective user counts here, as it is the one whose rights decide file access.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ScratchDirectory scratch;
  writeTextFile(scratch.file("in.txt"), Input);
  ::chmod(scratch.path.c_str(), 0555);
  // While the folder is read-only, in.txt can still be read but no new name can be made beside it.
  // The mode is given back before the check, so the folder can be emptied whatever the result.
  const RunResult run = runOnce(Procedure::Parameters, scratch);
  ::chmod(scratch.path.c_str(), 0755);
  EXPECT_EQ(run.status, StatusOutputUnwritable);
}

}  // namespace
