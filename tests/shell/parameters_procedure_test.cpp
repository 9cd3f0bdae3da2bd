#include "shell/parameters_procedure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "shell/run_command.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;

// After seeding with 0 the first eight letters drawn are these; after them come the next eight.
const std::string FirstLettersAfterSeedZero = "nmtuajne";

bool isTemporaryName(const std::string& name) {
  if (name.size() != 12 || name.substr(8) != ".tmp") return false;
  for (int i = 0; i < 8; ++i) {
    if (name[i] < 'a' || name[i] > 'z') return false;
  }
  return true;
}

class ParametersProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeProcedures::reset();
    settings.inputPath = scratch.file("run1.dat");
    settings.inputChosen = 1;
    settings.outputPath = scratch.file("report.txt");
    settings.outputChosen = 1;
    settings.fixedSeed = 0;
    writeTextFile(settings.inputPath, "1 1 1 3 0 400 800\n");
  }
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
  ASSERT_TRUE(runParametersProcedure(recorder.front, settings, FakeProcedures::table()));
  EXPECT_EQ(settings.temporaryPath, scratch.file(FirstLettersAfterSeedZero + ".tmp"));
  EXPECT_EQ(settings.pathDirectory, scratch.path.string() + "/");
  EXPECT_EQ(settings.pathName, "run1");
  EXPECT_EQ(settings.pathExtension, ".dat");
  EXPECT_EQ(settings.generatorUnseeded, 0);
  EXPECT_TRUE(temporaryFiles().empty()) << "deleted after success";
  EXPECT_EQ(settings.lastStatus, 0);
}

TEST_F(ParametersProcedureTest, OnlyTheFirstRunSeeds) {
  ASSERT_TRUE(runParametersProcedure(recorder.front, settings, FakeProcedures::table()));
  std::string first = settings.temporaryPath;
  ASSERT_TRUE(runParametersProcedure(recorder.front, settings, FakeProcedures::table()));
  EXPECT_NE(settings.temporaryPath, first) << "the second run continues the sequence";
  GeneratorState replay;
  seedGenerator(replay, 0);
  for (int i = 0; i < 8; ++i) randomBelow(replay, 26);
  std::string second;
  for (int i = 0; i < 8; ++i) second += static_cast<char>('a' + randomBelow(replay, 26));
  EXPECT_EQ(settings.temporaryPath, scratch.file(second + ".tmp"));
}

TEST_F(ParametersProcedureTest, NoDirectoryMeansTheCurrentDirectory) {
  fs::path previous = fs::current_path();
  fs::current_path(scratch.path);
  settings.inputPath = "run1.dat";
  seedGenerator(settings.generator, 0);
  bool made = makeTemporaryPath(settings);
  fs::current_path(previous);
  ASSERT_TRUE(made);
  EXPECT_EQ(settings.temporaryPath.size(), 12u);
  EXPECT_TRUE(isTemporaryName(settings.temporaryPath));
  EXPECT_TRUE(settings.pathDirectory.empty());
  EXPECT_TRUE(fs::exists(scratch.path / settings.temporaryPath));
}

TEST_F(ParametersProcedureTest, ATakenNameIsLeftAloneAndAnotherDrawn) {
  const std::string taken = scratch.file(FirstLettersAfterSeedZero + ".tmp");
  writeTextFile(scratch.file("target.txt"), "keep me\n");
  struct Case { const char* name; bool link; };
  for (Case c : {Case{"existing file", false}, Case{"symbolic link", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove(taken);
    if (c.link) {
      fs::create_symlink(scratch.file("target.txt"), taken);
    } else {
      writeTextFile(taken, "someone's file\n");
    }
    RunSettings fresh = settings;
    FakeProcedures::conversionWrites = "converted\n";
    ASSERT_TRUE(runParametersProcedure(recorder.front, fresh, FakeProcedures::table()));
    EXPECT_NE(fresh.temporaryPath, taken);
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
    bool returns;
    bool temporaryLeft;
    std::vector<std::string> calls;
    std::vector<std::string> texts;  // shown by the procedure and then the Run command
  };
  const std::string badInput = "Error in input from file '" + settings.inputPath + "'";
  const std::string done = "Analysis of file '" + settings.inputPath + "' data written in '" + settings.outputPath + "'";
  const Case cases[] = {
      {"success", 0, 0, true, false, {"conversion", "dependency"}, {done}},
      {"conversion fails", 3, 0, false, true, {"conversion"}, {badInput}},
      {"conversion cannot write", 2, 0, false, true, {"conversion"}, {"Cannot open temporary file"}},
      {"report cannot be opened", 0, 2, true, false, {"conversion", "dependency"}, {"Cannot open temporary file"}},
      {"binary record not whole", 0, 3, true, false, {"conversion", "dependency"}, {badInput}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : temporaryFiles()) fs::remove(scratch.path / name);
    fs::remove(settings.outputPath);
    FakeProcedures::reset();
    FakeProcedures::conversionStatus = c.conversion;
    FakeProcedures::dependencyStatus = c.dependency;
    FakeProcedures::conversionWrites = "line of record 1\nline of record 2\n";
    recorder.shown.clear();
    RunSettings fresh = settings;
    runCommand(recorder.front, fresh, FakeProcedures::table());
    EXPECT_EQ(FakeProcedures::calls, c.calls);
    std::vector<std::string> texts;
    for (const ShownMessage& m : recorder.shown) texts.push_back(m.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(fs::exists(fresh.temporaryPath), c.temporaryLeft);
    if (c.temporaryLeft) {
      EXPECT_EQ(readTextFile(fresh.temporaryPath), "line of record 1\nline of record 2\n");
    }
    RunSettings direct = settings;
    for (const std::string& name : temporaryFiles()) fs::remove(scratch.path / name);
    EXPECT_EQ(runParametersProcedure(recorder.front, direct, FakeProcedures::table()), c.returns);
  }
}

TEST_F(ParametersProcedureTest, UnwritableDirectoryGivesStatusTwo) {
  if (::geteuid() == 0) {
    // root writes everywhere; a path through a regular file cannot be created by anyone
    settings.inputPath = scratch.file("run1.dat") + "/inside.dat";
  } else {
    fs::create_directories(scratch.path / "locked");
    fs::permissions(scratch.path / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    settings.inputPath = scratch.file("locked/run1.dat");
  }
  EXPECT_FALSE(runParametersProcedure(recorder.front, settings, FakeProcedures::table()));
  EXPECT_EQ(settings.lastStatus, 2);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text, "Cannot open temporary file");
  EXPECT_TRUE(FakeProcedures::calls.empty());
  std::error_code ignored;
  fs::permissions(scratch.path / "locked", fs::perms::owner_all, fs::perm_options::replace, ignored);
}

}  // namespace
