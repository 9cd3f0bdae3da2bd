// The third procedure's sequence through the Run command: seeding once per program run, the
// temporary file beside the input, the statuses around it, and its removal.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/temporary_file.h"
#include "shell/run_command.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;

// After seeding with 0 the first eight letters drawn are these; after them come the next eight.
const std::string FirstLettersAfterSeedZero = "nmtuajne";

// The length test comes first, so substr(8) and the eight indexed reads stay in range. Eight
// letters and four characters of ".tmp" make 12; "run1.dat" has 8 and "report.txt" 10, so the
// fixture's own files are never counted.
bool isTemporaryName(const std::string& name) {
  if (name.size() != 12 || name.substr(8) != ".tmp") return false;
  for (int i = 0; i < 8; ++i) {
    if (name[i] < 'a' || name[i] > 'z') return false;
  }
  return true;
}

class ParametersProcedureTest : public ::testing::Test {
 protected:
  // The fake procedures keep their state in statics that outlive a test, so they are reset before
  // each one. With fixedSeed at 0 the drawn letters can be predicted.
  void SetUp() override {
    FakeProcedures::reset();
    settings.inputPath = scratch.file("run1.dat");
    settings.inputChosen = 1;
    settings.outputPath = scratch.file("report.txt");
    settings.outputChosen = 1;
    settings.fixedSeed = 0;
    writeTextFile(settings.inputPath, "1 1 1 3 0 400 800\n");
  }
  // Returns bare names in whatever order the directory yields them, so a caller has to join each
  // with scratch.path. The list is complete before it is returned, which lets a caller delete the
  // files while looping over it.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.path)) {
      std::string name = entry.path().filename().string();
      if (isTemporaryName(name)) names.push_back(name);
    }
    return names;
  }
  ScratchDirectory scratch;
  RunSettings settings;
  MessageRecorder recorder;
};

TEST_F(ParametersProcedureTest, TemporaryFileLiesBesideTheInputAndIsNamedFromTheGenerator) {
  ASSERT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  EXPECT_EQ(settings.temporaryPath, scratch.file(FirstLettersAfterSeedZero + ".tmp"));
  // The directory keeps its closing slash and the extension its dot, so directory, name and
  // extension joined together give the input path again.
  EXPECT_EQ(settings.pathDirectory, scratch.path.string() + "/");
  EXPECT_EQ(settings.pathName, "run1");
  EXPECT_EQ(settings.pathExtension, ".dat");
  EXPECT_EQ(settings.generatorUnseeded, 0);
  EXPECT_TRUE(temporaryFiles().empty()) << "deleted after success";
  EXPECT_EQ(settings.lastStatus, 0);
}

// Both runs get the same settings object, which carries the generator and its unseeded flag from
// one run to the next. A fresh copy for the second run would draw the first name again.
TEST_F(ParametersProcedureTest, OnlyTheFirstRunSeeds) {
  ASSERT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  std::string first = settings.temporaryPath;
  ASSERT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  EXPECT_NE(settings.temporaryPath, first) << "the second run continues the sequence";
  GeneratorState replay;
  seedGenerator(replay, 0);
  // Skips the eight draws that made the first name; the next eight, each 0 to 25 and added to 'a',
  // must spell the second.
  for (int i = 0; i < 8; ++i) randomBelow(replay, 26);
  std::string second;
  for (int i = 0; i < 8; ++i) second += static_cast<char>('a' + randomBelow(replay, 26));
  EXPECT_EQ(settings.temporaryPath, scratch.file(second + ".tmp"));
}

TEST_F(ParametersProcedureTest, NoDirectoryMeansTheCurrentDirectory) {
  fs::path previous = fs::current_path();
  fs::current_path(scratch.path);
  // makeTemporaryFile is called directly here, without the Run command that seeds on its first
  // run, so the test seeds the generator itself.
  seedGenerator(settings.generator, 0);
  std::string path;
  bool made = makeTemporaryFile("run1.dat", "", settings.generator, path);
  // The working directory belongs to the whole process. It is restored before the first ASSERT,
  // because a failing ASSERT leaves the test at once and later tests would then run in the scratch
  // directory.
  fs::current_path(previous);
  ASSERT_TRUE(made);
  EXPECT_EQ(path.size(), 12u);
  EXPECT_TRUE(isTemporaryName(path));
  EXPECT_TRUE(splitInputPath("run1.dat").directory.empty());
  // The call creates the file as well as choosing its name. The returned path is relative, so it
  // is joined to scratch.path now that the working directory has changed back.
  EXPECT_TRUE(fs::exists(scratch.path / path));
}

TEST_F(ParametersProcedureTest, ATakenNameIsLeftAloneAndAnotherDrawn) {
  const std::string taken = scratch.file(FirstLettersAfterSeedZero + ".tmp");
  writeTextFile(scratch.file("target.txt"), "keep me\n");
  struct Case { const char* name; bool link; };
  for (Case c : {Case{"existing file", false}, Case{"symbolic link", true}}) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left; on a symbolic link this deletes the link and not its
    // target. On the first pass there is nothing to delete, which is not an error.
    fs::remove(taken);
    if (c.link) {
      fs::create_symlink(scratch.file("target.txt"), taken);
    } else {
      writeTextFile(taken, "someone's file\n");
    }
    // The fixture's settings are never run in this test, so each copy is still unseeded and draws
    // "nmtuajne" first, meeting the taken name every time.
    RunSettings fresh = settings;
    // Gives the conversion something to write, so that writing through the link or over the
    // existing file would show in the contents compared below.
    FakeProcedures::conversionWrites = "converted\n";
    ASSERT_EQ(runCommand(recorder.front, fresh, FakeProcedures::table()), RunOutcome::Completed);
    EXPECT_NE(fresh.temporaryPath, taken);
    // Reading follows the link, so in the link case this is the text of target.txt.
    EXPECT_EQ(readTextFile(taken), c.link ? "keep me\n" : "someone's file\n");
    EXPECT_EQ(fs::is_symlink(taken), c.link);
    EXPECT_FALSE(fs::exists(fresh.temporaryPath));
  }
  EXPECT_EQ(readTextFile(scratch.file("target.txt")), "keep me\n");
}

TEST_F(ParametersProcedureTest, StatusesAroundTheTemporaryFile) {
  struct Case {
    const char* name;
    StatusCode conversion;
    StatusCode dependency;
    bool conversionFailed;  // the outcome says the run stopped in the conversion stage
    bool temporaryLeft;
    std::vector<std::string> calls;
    std::vector<std::string> texts;  // shown by the procedure and then the Run command
  };
  const std::string badInput = "Error in input from file '" + settings.inputPath + "'";
  const std::string done = "Analysis of file '" + settings.inputPath + "' data written in '" + settings.outputPath + "'";
  // Status 3 shows the bad input text and status 2 the temporary file text, whichever stage
  // returned it, so only conversionFailed and the calls tell the stages apart. The temporary file
  // stays only when the conversion fails; a failed dependency stage still has it deleted.
  const Case cases[] = {
      {"success", 0, 0, false, false, {"conversion", "dependency"}, {done}},
      {"conversion fails", 3, 0, true, true, {"conversion"}, {badInput}},
      {"conversion cannot write", 2, 0, true, true, {"conversion"}, {"Cannot open temporary file"}},
      {"report cannot be opened", 0, 2, false, false, {"conversion", "dependency"}, {"Cannot open temporary file"}},
      {"binary record not whole", 0, 3, false, false, {"conversion", "dependency"}, {badInput}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case seeds with 0 again and so draws the same first name. A file left by a failed
    // conversion would make that name taken in the next case.
    for (const std::string& name : temporaryFiles()) fs::remove(scratch.path / name);
    fs::remove(settings.outputPath);
    FakeProcedures::reset();
    FakeProcedures::conversionStatus = c.conversion;
    FakeProcedures::dependencyStatus = c.dependency;
    FakeProcedures::conversionWrites = "line of record 1\nline of record 2\n";
    // The recorder is shared by all cases, so messages of the previous one must go before the
    // texts are compared.
    recorder.shown.clear();
    RunSettings fresh = settings;
    AnalysisOutcome analysis;
    runCommand(recorder.front, fresh, analysis, FakeProcedures::table());
    EXPECT_EQ(analysis.conversionFailed, c.conversionFailed);
    EXPECT_EQ(analysis.temporaryPath, fresh.temporaryPath);
    EXPECT_EQ(FakeProcedures::calls, c.calls);
    std::vector<std::string> texts;
    for (const ShownMessage& m : recorder.shown) texts.push_back(m.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(fs::exists(fresh.temporaryPath), c.temporaryLeft);
    if (c.temporaryLeft) {
      EXPECT_EQ(readTextFile(fresh.temporaryPath), "line of record 1\nline of record 2\n");
    }
  }
}

TEST_F(ParametersProcedureTest, AFolderThatTakesNoTemporaryFileGivesStatusTwoBeforeAnyStage) {
  // A folder path through a regular file: no one, root included, can create a file there.
  settings.temporaryDirectory = settings.inputPath + "/inside";
  // No stage runs here, yet conversionFailed is expected to be true: failing to create the file
  // counts as stopping in the conversion stage.
  AnalysisOutcome analysis;
  EXPECT_EQ(runCommand(recorder.front, settings, analysis, FakeProcedures::table()), RunOutcome::ProcedureFailed);
  EXPECT_EQ(settings.lastStatus, 2);
  EXPECT_TRUE(analysis.conversionFailed);
  // An ASSERT, since the next line indexes the first message and must not run on an empty list.
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text, "Cannot open temporary file");
  EXPECT_TRUE(FakeProcedures::calls.empty());
  EXPECT_EQ(settings.generatorUnseeded, 0) << "seeded before the name was drawn";
}

}  // namespace
