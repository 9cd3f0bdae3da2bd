// The outputs --output-dir gives its inputs, and the clashes that refuse a batch: two inputs
// writing one file, an output replacing another input, one --details table for two runs.
#include "cli/output_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temporary_directory.h"

namespace {

TEST(OutputNames, TheFileNameOrThePathBecomesTheName) {
  struct Case {
    const char* input;
    const char* byName;
    const char* byPath;
  } cases[] = {
      {"s.txt", "s", "s"},
      {"a/s.txt", "s", "a_s"},
      {"./a//b/s.data.txt", "s.data", "a_b_s.data"},
      {"/data/a/s.txt", "s", "data_a_s"},
      {"../a/s", "s", "up_a_s"},
      {"a/.hidden", ".hidden", "a_.hidden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outputStem(c.input, false), c.byName) << c.input;
    EXPECT_EQ(outputStem(c.input, true), c.byPath) << c.input;
  }
  EXPECT_EQ(outputPaths({"a/s.txt"}, "out", ".csv", true), std::vector<std::string>{"out/a_s.csv"});
  EXPECT_EQ(outputPaths({"a/s.txt"}, "out/", ".txt", false), std::vector<std::string>{"out/s.txt"});
}

TEST(OutputNames, TwoInputsThatWouldWriteOneFileClash) {
  TemporaryDirectory folder;
  std::ofstream(folder.file("s.txt")) << "1 1 1 0\n";
  const std::string out = folder.file("out");
  const std::string existing = folder.file("s.txt");
  struct Case {
    std::vector<std::string> inputs;
    bool byPath;
    std::string details;
    bool clashes;
    ClashKind kind;
    std::size_t first, second;
  } cases[] = {
      {{"a/s.txt", "b/s.txt"}, false, "", true, ClashKind::SameOutput, 0, 1},
      {{"a/s.txt", "b/s.txt"}, true, "", false, ClashKind::SameOutput, 0, 0},
      {{"x.txt", "a_s.txt", "a/s.txt"}, true, "", true, ClashKind::SameOutput, 1, 2},
      {{"a/s.txt", "a/s.txt"}, true, "", true, ClashKind::SameOutput, 0, 1},
      {{"a/s.txt", "./a/../a/s.txt"}, false, "", true, ClashKind::SameOutput, 0, 1},
      {{"s.data", "s.txt"}, false, "", true, ClashKind::SameOutput, 0, 1},
      // The first input's output in the folder is the second input (and the other way round).
      {{"s.txt", out + "/s.txt"}, true, "", true, ClashKind::OutputIsInput, 0, 1},
      {{out + "/t.txt", "t.txt"}, false, "", true, ClashKind::SameOutput, 0, 1},
      {{"a.txt", "b.txt"}, false, "d.csv", true, ClashKind::SameDetails, 0, 1},
      {{"a.txt"}, false, "d.csv", false, ClashKind::SameOutput, 0, 0},
      {{"a.txt", "b.txt", existing}, false, "", false, ClashKind::SameOutput, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs.front() + " " + c.inputs.back());
    const std::vector<std::string> outputs = outputPaths(c.inputs, out, ".txt", c.byPath);
    OutputClash clash;
    ASSERT_EQ(findOutputClash(c.inputs, outputs, c.details, clash), c.clashes);
    if (!c.clashes) continue;
    EXPECT_EQ(clash.kind, c.kind);
    EXPECT_EQ(clash.first, c.first);
    EXPECT_EQ(clash.second, c.second);
  }
}

// An output reached through a link to the folder is the same file as the input it would replace.
TEST(OutputNames, AnOutputThatIsAnotherInputThroughALinkClashes) {
  TemporaryDirectory folder;
  const std::string out = folder.file("out");
  ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(out.c_str(), folder.file("link").c_str()), 0);
  std::ofstream(out + "/s.txt") << "1 1 1 0\n";
  // By path the second input's output is out/..._link_s.txt; the first's, out/s.txt, is the second input.
  const std::vector<std::string> inputs = {"s.txt", folder.file("link/s.txt")};
  OutputClash clash;
  ASSERT_TRUE(findOutputClash(inputs, outputPaths(inputs, out, ".txt", true), "", clash));
  EXPECT_EQ(clash.kind, ClashKind::OutputIsInput);
  EXPECT_EQ(clash.first, 0u);
  EXPECT_EQ(clash.second, 1u);
}

}  // namespace
