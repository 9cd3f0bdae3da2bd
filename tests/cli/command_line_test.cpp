#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Parsed {
  int status;
  CommandLine line;
  std::string out;
  std::string errors;
};

Parsed parse(const std::vector<std::string>& arguments) {
  Parsed parsed;
  std::ostringstream out;
  std::ostringstream errors;
  parsed.status = parseCommandLine(arguments, parsed.line, out, errors);
  parsed.out = out.str();
  parsed.errors = errors.str();
  return parsed;
}

TEST(CommandLine, DefaultsAreTheDesktopProgramsStartValues) {
  Parsed parsed = parse({"in.txt", "out.txt"});
  ASSERT_EQ(parsed.status, 0);
  const RunSettings& s = parsed.line.settings;
  EXPECT_EQ(s.inputPath, "in.txt");
  EXPECT_EQ(s.outputPath, "out.txt");
  EXPECT_EQ(s.inputChosen, 1);
  EXPECT_EQ(s.outputChosen, 1);
  EXPECT_EQ(s.procedureParameters, 1);
  EXPECT_EQ(s.procedurePermutationTest, 0);
  EXPECT_EQ(s.procedureApproximateEntropy, 0);
  EXPECT_EQ(s.options.beautified, 1);
  EXPECT_FALSE(s.fixedSeed.has_value());
  EXPECT_FALSE(parsed.line.answerYes);
}

TEST(CommandLine, ProceduresLayoutsSectionsAndSeed) {
  Parsed parsed = parse({"-p", "lag-correlations", "--layout", "selected", "--sections",
                         "runs,a-index,deviations-alternation,fit", "--seed", "-32768", "-y", "a", "b"});
  ASSERT_EQ(parsed.status, 0) << parsed.errors;
  const RunSettings& s = parsed.line.settings;
  EXPECT_EQ(s.procedurePermutationTest, 1);
  EXPECT_EQ(s.procedureParameters, 0);
  const AnalysisOptions& o = s.options;
  EXPECT_EQ(o.beautified, 0);
  EXPECT_EQ(o.selectedOutput, 1);
  EXPECT_EQ(o.allOutput, 0);
  const std::int16_t switches[9] = {o.autocorrelations, o.runs, o.aIndex, o.parameters, o.models, o.fit,
                                    o.deviationsRandom, o.deviationsPerseveration, o.deviationsAlternation};
  const std::int16_t expected[9] = {0, 1, 1, 0, 0, 1, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(switches[i], expected[i]) << "switch " << i;
  EXPECT_EQ(s.fixedSeed, std::int16_t{-32768});
  EXPECT_TRUE(parsed.line.answerYes);

  Parsed entropy = parse({"--procedure", "approximate-entropy", "--layout", "all", "x", "y"});
  ASSERT_EQ(entropy.status, 0);
  EXPECT_EQ(entropy.line.settings.procedureApproximateEntropy, 1);
  EXPECT_EQ(entropy.line.settings.options.allOutput, 1);
}

TEST(CommandLine, UnusableCommandLinesGiveUsageAndSixtyFour) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"only-input"},
      {"a", "b", "c"},
      {"-p", "fast", "a", "b"},
      {"--layout", "pretty", "a", "b"},
      {"--sections", "runs,colour", "a", "b"},
      {"--seed", "32768", "a", "b"},
      {"--seed", "12x", "a", "b"},
      {"--seed", "", "a", "b"},
      {"--frobnicate", "a", "b"},
  };
  for (const auto& arguments : cases) {
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    Parsed parsed = parse(arguments);
    EXPECT_EQ(parsed.status, ExitUsage);
    EXPECT_NE(parsed.errors.find("kestrum-cli: "), std::string::npos);
    EXPECT_NE(parsed.errors.find("usage: kestrum-cli [options] INPUT OUTPUT"), std::string::npos);
  }
}

TEST(CommandLine, HelpAndVersionPrintAndStop) {
  Parsed help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.line.helpOrVersionShown);
  EXPECT_NE(help.out.find("--procedure"), std::string::npos);
  Parsed version = parse({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kestrum-cli ", 0), 0u);
}

TEST(CommandLine, ExitStatusFollowsTheOutcome) {
  RunSettings settings;
  settings.lastStatus = 4;
  EXPECT_EQ(exitStatusFor(RunOutcome::Completed, settings), 0);
  EXPECT_EQ(exitStatusFor(RunOutcome::ProcedureFailed, settings), 4);
  EXPECT_EQ(exitStatusFor(RunOutcome::NotReady, settings), ExitNotRun);
  EXPECT_EQ(exitStatusFor(RunOutcome::OverwriteDeclined, settings), ExitNotRun);
  EXPECT_EQ(exitStatusFor(RunOutcome::Silent, settings), ExitSilent);
}

}  // namespace
