/*
 * Feeds argument lists to parseCommandLine and checks the status, the settings left in CommandLine
 * and the text written to the two streams. All tests but the last go through parse, which gives
 * each call a fresh CommandLine and fresh streams, so no case sees what another one set. Accepted
 * lines are judged by the fields they fill, refused ones by their status and the wording of the
 * error. The last test leaves parsing aside and maps run outcomes to exit statuses with
 * exitStatusFor.
 */
#include "cli/command_line.h"

#include "cli/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/procedure.h"

namespace {

// What one call leaves behind, held by value so that a test can still read it after the streams
// are gone. The status has no initial value; parse sets it before returning.
struct Parsed {
  int status;
  CommandLine line;
  std::string out;
  std::string errors;
};

// The list holds only what follows the program's name, so {"a", "b"} is an INPUT and an OUTPUT.
// Output and errors go to separate string streams, which lets a test tell them apart.
Parsed parse(const std::vector<std::string>& arguments) {
  Parsed parsed;
  std::ostringstream out;
  std::ostringstream errors;
  parsed.status = parseCommandLine(arguments, parsed.line, out, errors);
  parsed.out = out.str();
  parsed.errors = errors.str();
  return parsed;
}

// Two bare file names are the shortest line accepted for a run, so everything checked here besides
// the paths and their chosen flags comes from the defaults.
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

// -p takes each procedure's one name, which sets that procedure's flag alone; --help names them all.
TEST(CommandLine, EveryProcedureNameChoosesThatProcedureAlone) {
  // Fetched once before the loop, since each name is looked up in the same text.
  const std::string help = parse({"--help"}).out;
  // Going over the table itself means that a name added to it is tested here without a new case.
  for (const ProcedureName& entry : ProcedureNames) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    Parsed parsed = parse({"-p", name, "a", "b"});
    ASSERT_EQ(parsed.status, 0) << parsed.errors;
    const RunSettings& s = parsed.line.settings;
    // Reads the procedure back from the settings, so the name table and the flags that parsing
    // sets must agree.
    EXPECT_EQ(procedureOf(s), entry.procedure);
    // The parameters flag starts at 1. If choosing approximate-entropy set its own flag but left
    // that one standing, the sum would be 2.
    EXPECT_EQ(s.procedurePermutationTest + s.procedureApproximateEntropy + s.procedureParameters, 1);
    EXPECT_NE(help.find(name), std::string::npos);
  }
  // Names must match whole and in case: a capital letter, the beginning of lag-correlations and an
  // empty name are all refused, and the message quotes the name as typed.
  for (const char* unknown : {"Parameters", "lag", ""}) {
    Parsed parsed = parse({"-p", unknown, "a", "b"});
    EXPECT_EQ(parsed.status, 64) << unknown;
    EXPECT_NE(parsed.errors.find("unknown procedure '" + std::string(unknown) + "'"), std::string::npos) << parsed.errors;
  }
}

TEST(CommandLine, ProceduresLayoutsSectionsAndSeed) {
  // The seed's value begins with a dash and must still be read as a value, not as an option. It is
  // also the lowest seed accepted.
  Parsed parsed = parse({"--layout", "selected", "--sections", "runs,a-index,deviations-alternation,fit", "--seed",
                         "-32768", "-y", "a", "b"});
  ASSERT_EQ(parsed.status, 0) << parsed.errors;
  const RunSettings& s = parsed.line.settings;
  // No -p was given, so the default procedure stands; it is the one that --layout applies to.
  EXPECT_EQ(s.procedureParameters, 1);
  const AnalysisOptions& o = s.options;
  // The layouts are separate flags, so choosing one must also clear the default beautified flag.
  EXPECT_EQ(o.beautified, 0);
  EXPECT_EQ(o.selectedOutput, 1);
  EXPECT_EQ(o.allOutput, 0);
  // Both arrays keep the same order, because a failure prints only the index: 1 is runs, 2 is
  // a-index, 5 is fit and 8 is deviations-alternation, the four sections asked for above. The
  // other five must be 0.
  const std::int16_t switches[9] = {o.autocorrelations, o.runs, o.aIndex, o.parameters, o.models, o.fit,
                                    o.deviationsRandom, o.deviationsPerseveration, o.deviationsAlternation};
  const std::int16_t expected[9] = {0, 1, 1, 0, 0, 1, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(switches[i], expected[i]) << "switch " << i;
  // An empty optional never equals a number, so this also shows that a seed was set at all.
  EXPECT_EQ(s.fixedSeed, std::int16_t{-32768});
  EXPECT_TRUE(parsed.line.answerYes);

  // The long spelling of -p must lead to the same flag.
  Parsed entropy = parse({"--procedure", "approximate-entropy", "x", "y"});
  ASSERT_EQ(entropy.status, 0);
  EXPECT_EQ(entropy.line.settings.procedureApproximateEntropy, 1);
  Parsed all = parse({"--layout", "all", "x", "y"});
  EXPECT_EQ(all.line.settings.options.allOutput, 1);
  // --sections alone asks for the selected layout.
  Parsed sections = parse({"--sections", "models", "x", "y"});
  ASSERT_EQ(sections.status, 0);
  EXPECT_EQ(sections.line.settings.options.selectedOutput, 1);
  EXPECT_EQ(sections.line.settings.options.beautified, 0);
  EXPECT_EQ(sections.line.settings.options.models, 1);
}

// Empty items of a list are ignored wherever they stand, an empty list is the selected layout
// with no section, and a value attached with "=" never takes the next argument as its own.
TEST(CommandLine, EmptyListItemsAreIgnoredAndNeverShiftTheFiles) {
  struct Case {
    std::vector<std::string> arguments;
    std::int16_t runs, fit;
  };
  // The rows put the empty item first, in the middle, last and alone, and the option before,
  // between and after the files. The second row passes the empty list as an argument of its own,
  // which must be used up as the value and not counted as a file.
  const Case cases[] = {
      {{"--sections=", "in.txt", "out.txt"}, 0, 0},
      {{"--sections", "", "in.txt", "out.txt"}, 0, 0},
      {{"--sections=,", "in.txt", "out.txt"}, 0, 0},
      {{"--sections=,runs", "in.txt", "out.txt"}, 1, 0},
      {{"--sections=runs,", "in.txt", "out.txt"}, 1, 0},
      {{"--sections=runs,,fit", "in.txt", "out.txt"}, 1, 1},
      {{"in.txt", "--sections=", "out.txt"}, 0, 0},
      {{"in.txt", "out.txt", "--sections=fit,,"}, 0, 1},
  };
  for (const Case& c : cases) {
    // Each row has at least three arguments, so index 1 exists.
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    Parsed parsed = parse(c.arguments);
    // Had "--sections=" taken in.txt as its value, only out.txt would be left and the line would
    // be one file short.
    ASSERT_EQ(parsed.status, 0) << parsed.errors;
    const RunSettings& s = parsed.line.settings;
    EXPECT_EQ(s.inputPath, "in.txt");
    EXPECT_EQ(s.outputPath, "out.txt");
    EXPECT_EQ(s.options.selectedOutput, 1);
    EXPECT_EQ(s.options.beautified, 0);
    EXPECT_EQ(s.options.runs, c.runs);
    EXPECT_EQ(s.options.fit, c.fit);
    // No row names these three sections, so a sum above 0 would mean that an empty item had
    // switched one on.
    EXPECT_EQ(s.options.models + s.options.autocorrelations + s.options.aIndex, 0);
  }
  // Every option given with "=" reads as given apart; an empty number is refused, not skipped.
  Parsed seed = parse({"--seed=", "in.txt", "out.txt"});
  EXPECT_EQ(seed.status, ExitUsage);
  EXPECT_NE(seed.errors.find("--seed takes"), std::string::npos) << seed.errors;
  // Only the first "=" matters here: what follows it is the whole value, including the dash of a
  // negative seed.
  Parsed attached = parse({"--seed=-5", "--layout=all", "in.txt", "out.txt"});
  ASSERT_EQ(attached.status, 0) << attached.errors;
  EXPECT_EQ(attached.line.settings.fixedSeed, std::int16_t{-5});
  EXPECT_EQ(attached.line.settings.options.allOutput, 1);
  // Cut at the commas, this text gives five items, of which three are empty; the two others stay
  // in their order.
  EXPECT_EQ(listItems(",a,,b,"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(listItems("").empty());
}

TEST(CommandLine, NewOptionsReachTheSettingsAndDefaultToTheClassicRun) {
  Parsed classic = parse({"a", "b"});
  ASSERT_EQ(classic.status, 0);
  const RunSettings& c = classic.line.settings;
  EXPECT_EQ(c.maxLag, 10);
  EXPECT_EQ(c.replications, 1000);
  EXPECT_EQ(c.firstLength, 1);
  EXPECT_EQ(c.lastLength, 2);
  EXPECT_EQ(c.entropyTolerance, 0.2);
  // For these two limits 0 stands for "not given". It cannot come from the command line, where
  // --max-times starts at 1 and --max-bins at 2.
  EXPECT_EQ(c.run.maxTimes, 0);
  EXPECT_EQ(c.run.maxBins, 0);
  EXPECT_EQ(c.run.mergeThreshold, 100);
  EXPECT_FALSE(c.run.keepGoing);
  // Only a lower bound is checked, so the test holds whatever positive number of threads is the
  // default.
  EXPECT_GE(c.run.threads, 1);
  EXPECT_FALSE(c.keepFailedTemporary);
  EXPECT_TRUE(classic.line.seedFromClock);

  // Apart from the thread count, whose default is not pinned above, each value differs from its
  // default, so a field that was never written would show: 200 against 1000 replications, lag 5
  // against 10, threshold 50 against 100.
  Parsed lag = parse({"-p", "lag-correlations", "--replications", "200", "--max-lag", "5", "--max-times", "2000",
                      "--threads", "3", "--keep-going", "--merge-threshold", "50", "a", "b"});
  ASSERT_EQ(lag.status, 0) << lag.errors;
  EXPECT_EQ(lag.line.settings.replications, 200);
  EXPECT_EQ(lag.line.settings.maxLag, 5);
  EXPECT_EQ(lag.line.settings.run.maxTimes, 2000);
  EXPECT_EQ(lag.line.settings.run.threads, 3);
  EXPECT_EQ(lag.line.settings.run.mergeThreshold, 50);
  EXPECT_TRUE(lag.line.settings.run.keepGoing);
  // A value given is used as given; without one the classic caps and 32-bit floats stand.
  EXPECT_TRUE(lag.line.settings.run.lagValuesAsGiven);
  EXPECT_FALSE(lag.line.settings.run.lagInDouble);
  EXPECT_FALSE(classic.line.settings.run.lagValuesAsGiven);
  EXPECT_FALSE(classic.line.settings.run.lagInDouble);
  // The two flags are independent of each other: one follows from giving a size, the other from
  // the precision alone.
  struct LagCase {
    std::vector<std::string> arguments;
    bool asGiven;
    bool inDouble;
  };
  // Either --replications or --max-lag is enough to set asGiven, while --precision leaves it
  // alone. The last two rows sit just under the limit of 1 GiB: with one column added for the
  // sort, 32767 rows of 8192 floats take 32767 * 8192 * 4 = 1073709056 bytes, against 1073741824
  // allowed. 4096 columns of doubles take the same.
  const LagCase lagCases[] = {
      {{"--replications", "32767"}, true, false},
      {{"--max-lag", "947"}, true, false},
      {{"--precision", "double"}, false, true},
      {{"--precision", "float"}, false, false},
      {{"--precision", "double", "--replications", "5000", "--max-lag", "20"}, true, true},
      // The largest tables that fit the run's storage.
      {{"--replications", "32767", "--max-lag", "8191", "--max-times", "9000"}, true, false},
      {{"--precision", "double", "--replications", "32767", "--max-lag", "4095", "--max-times", "9000"}, true, true},
  };
  for (const LagCase& c : lagCases) {
    // The procedure has to be named in every case, since these options are refused with the
    // default one. The row's own options go between it and the two files.
    std::vector<std::string> arguments = {"-p", "lag-correlations"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"a", "b"});
    Parsed given = parse(arguments);
    ASSERT_EQ(given.status, 0) << given.errors;
    EXPECT_EQ(given.line.settings.run.lagValuesAsGiven, c.asGiven) << c.arguments[0];
    EXPECT_EQ(given.line.settings.run.lagInDouble, c.inDouble) << c.arguments[0];
  }

  Parsed entropy = parse({"-p", "approximate-entropy", "--lengths", "2-4", "--tolerance", "0.35", "a", "b"});
  ASSERT_EQ(entropy.status, 0) << entropy.errors;
  EXPECT_EQ(entropy.line.settings.firstLength, 2);
  EXPECT_EQ(entropy.line.settings.lastLength, 4);
  // Exact equality asks that the text 0.35 be read to the same double as the literal in the
  // source.
  EXPECT_EQ(entropy.line.settings.entropyTolerance, 0.35);
  // A single number stands for both ends of the range.
  Parsed single = parse({"-p", "approximate-entropy", "--lengths", "3", "a", "b"});
  EXPECT_EQ(single.line.settings.firstLength, 3);
  EXPECT_EQ(single.line.settings.lastLength, 3);

  // --max-bins belongs to the default procedure, so no -p is needed here.
  Parsed parameters = parse({"--max-bins", "20000", "--keep-temporary", "a", "b"});
  ASSERT_EQ(parameters.status, 0);
  EXPECT_EQ(parameters.line.settings.run.maxBins, 20000);
  EXPECT_TRUE(parameters.line.settings.keepFailedTemporary);

  // "-" reads standard input (its temporary file goes to the temporary folder) and writes standard output.
  Parsed streams = parse({"-", "-"});
  ASSERT_EQ(streams.status, 0);
  // The dash is replaced by a device path, and outputIsStream records that the output is not an
  // ordinary file.
  EXPECT_EQ(streams.line.settings.inputPath, "/dev/stdin");
  EXPECT_EQ(streams.line.settings.outputPath, "/dev/stdout");
  EXPECT_TRUE(streams.line.settings.outputIsStream);
  EXPECT_FALSE(streams.line.settings.temporaryDirectory.empty());

  // The capital ending checks that .PDF is accepted like .pdf and that the path is kept as typed.
  // --details is allowed here only because the format is csv.
  Parsed csv = parse({"--format", "csv", "--details", "d.csv", "--html", "r.html", "--plot", "f.PDF", "a", "b"});
  ASSERT_EQ(csv.status, 0) << csv.errors;
  EXPECT_EQ(csv.line.settings.format, ResultFormat::Csv);
  EXPECT_EQ(csv.line.settings.detailsPath, "d.csv");
  EXPECT_EQ(csv.line.htmlPath, "r.html");
  EXPECT_EQ(csv.line.plotPath, "f.PDF");
  EXPECT_EQ(classic.line.settings.format, ResultFormat::Report);

  // With --output-dir each bare argument is an input. Without it, three file names are refused, as
  // the table of unusable lines shows.
  Parsed many = parse({"--output-dir", "out", "a.txt", "b.txt", "c.txt"});
  ASSERT_EQ(many.status, 0);
  EXPECT_EQ(many.line.inputs, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST(CommandLine, UnusableCommandLinesGiveUsageAndSixtyFour) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // part of the one line that says why
  };
  // Where an option has further conditions, a row meets them, so that only the fault under test
  // remains: --surrogates 0 comes with --format csv, or the missing format could be the reason
  // given. Numbers are tried just outside their range, such as 1 and 67108865 for --max-bins,
  // which takes 2 to 67108864. 12x and 2e3 show that the whole text must be a plain whole number.
  const Case cases[] = {
      {{}, "an INPUT and an OUTPUT file are needed"},
      {{"only-input"}, "an INPUT and an OUTPUT file are needed"},
      {{"a", "b", "c"}, "an INPUT and an OUTPUT file are needed"},
      {{"-p", "fast", "a", "b"}, "unknown procedure 'fast'"},
      {{"--layout", "pretty", "a", "b"}, "unknown layout 'pretty'"},
      {{"--sections", "runs,colour", "a", "b"}, "unknown section 'colour'"},
      {{"--seed", "32768", "a", "b"}, "--seed takes a whole number from -32768 to 32767"},
      {{"--seed", "12x", "a", "b"}, "--seed takes"},
      {{"--seed", "", "a", "b"}, "--seed takes"},
      {{"--frobnicate", "a", "b"}, "unknown option '--frobnicate'"},
      {{"--max-times", "0", "a", "b"}, "--max-times takes a whole number from 1 to 32767"},
      {{"--max-times", "40000", "a", "b"}, "--max-times takes"},
      {{"--max-bins", "1", "a", "b"}, "--max-bins takes a whole number from 2 to 67108864"},
      {{"--max-bins", "67108865", "a", "b"}, "--max-bins takes"},
      {{"--threads", "0", "a", "b"}, "--threads takes a whole number from 1 to 1024"},
      {{"--merge-threshold", "-5", "a", "b"}, "--merge-threshold takes"},
      {{"-p", "lag-correlations", "--replications", "0", "a", "b"}, "--replications takes"},
      {{"-p", "approximate-entropy", "--lengths", "3-2", "a", "b"}, "--lengths takes A-B"},
      {{"-p", "approximate-entropy", "--lengths", "0-2", "a", "b"}, "--lengths takes A-B"},
      {{"-p", "approximate-entropy", "--tolerance", "-0.1", "a", "b"}, "--tolerance takes a number from 0 to 10"},
      {{"-p", "approximate-entropy", "--tolerance", "nan", "a", "b"}, "--tolerance takes"},
      {{"--replications", "10", "a", "b"}, "--replications applies to procedure lag-correlations only"},
      {{"-p", "lag-correlations", "--layout", "all", "a", "b"}, "--layout applies to procedure parameters only"},
      {{"-p", "lag-correlations", "--tolerance", "1", "a", "b"}, "--tolerance applies to procedure approximate-entropy"},
      {{"-p", "approximate-entropy", "--max-bins", "9000", "a", "b"}, "--max-bins applies to procedure parameters"},
      {{"--output-dir", "out"}, "--output-dir needs at least one INPUT"},
      {{"in.txt", ""}, "a file name is empty"},
      {{"", "out.txt"}, "a file name is empty"},
      {{"--format", "xml", "a", "b"}, "unknown format 'xml'"},
      {{"--details", "d.csv", "a", "b"}, "--details needs --format csv"},
      {{"-p", "lag-correlations", "--format", "csv", "--details", "d.csv", "a", "b"},
       "--details applies to procedure parameters only"},
      {{"--plot", "figure.gif", "a", "b"}, "--plot takes a folder ending in /, or a file ending in .svg, .png or .pdf"},
      {{"--plot", "no-such-folder/", "a", "b"}, "--plot: 'no-such-folder/' is not an existing folder"},
      {{"--plot-series", "1", "a", "b"}, "--plot-series needs --plot"},
      {{"--plot", "f.pdf", "--plot-series", "", "a", "b"}, "--plot-series takes a comma list of all, N, A-B and S/C/T"},
      {{"--plot", "f.pdf", "--plot-series", "0", "a", "b"}, "'0' is none of them"},
      {{"--plot", "f.pdf", "--plot-series", "3-2", "a", "b"}, "'3-2' is none of them"},
      {{"--plot", "f.pdf", "--plot-series", "1,x", "a", "b"}, "'x' is none of them"},
      {{"--plot", "f.pdf", "--plot-series", "1/2", "a", "b"}, "'1/2' is none of them"},
      {{"--plot", "f.pdf", "--plot-series", "1/2/3/4", "a", "b"}, "'1/2/3/4' is none of them"},
      {{"--plot", "f.pdf", "--plot-series", "1/40000/*", "a", "b"}, "'1/40000/*' is none of them"},
      {{"-p", "approximate-entropy", "--plot", "f.pdf", "--plot-series", "1", "a", "b"},
       "--plot-series: approximate-entropy has panels per series only with --surrogates"},
      {{"--name-by-path", "a", "b"}, "--name-by-path needs --output-dir"},
      {{"-p", "lag-correlations", "--precision", "single", "a", "b"}, "--precision takes float or double"},
      {{"--precision", "double", "a", "b"}, "--precision applies to procedure lag-correlations only"},
      {{"-p", "lag-correlations", "--max-lag", "40000", "a", "b"}, "--max-lag takes a whole number from 1 to 32767"},
      // A table of 32767 rows and 8192 columns of floats, with the sort's column, is just above
      // 1 GiB; so is one of 4096 columns of doubles (8191 and 4095 fit: see the cases above).
      {{"-p", "lag-correlations", "--replications", "32767", "--max-lag", "8192", "--max-times", "9000", "a", "b"},
       "32767 replications of lags up to 8192 need 1025 MiB per series, above the most of 1024 MiB; lower "
       "--replications, --max-lag or --max-times"},
      {{"-p", "lag-correlations", "--precision", "double", "--replications", "32767", "--max-lag", "4096",
        "--max-times", "9000", "a", "b"},
       "32767 replications of lags up to 4096 need 1025 MiB per series"},
      {{"--html", "r.html", "--output-dir", "out", "a"}, "--html and --plot take one INPUT"},
      {{"--surrogates", "0", "--format", "csv", "a", "b"}, "--surrogates takes a whole number from 1 to 100000"},
      {{"--surrogates", "100001", "--format", "csv", "a", "b"}, "--surrogates takes a whole number from 1 to 100000"},
      {{"--surrogates", "2e3", "--format", "csv", "a", "b"}, "--surrogates takes"},
      {{"-p", "lag-correlations", "--surrogates", "200", "--format", "csv", "a", "b"},
       "--surrogates applies to procedures approximate-entropy and parameters only"},
      {{"--surrogates", "200", "a", "b"}, "--surrogates needs --format csv, --html or --plot"},
      {{"-p", "approximate-entropy", "--surrogates", "200", "a", "b"}, "--surrogates needs --format csv"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.arguments) joined += a + " ";
    // Many rows share an option and part of a reason, so the trace shows the full command line.
    SCOPED_TRACE(joined);
    Parsed parsed = parse(c.arguments);
    EXPECT_EQ(parsed.status, ExitUsage);
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with"; a prefix further on gives npos and fails.
    EXPECT_EQ(parsed.errors.rfind("kestrum-cli: ", 0), 0u) << parsed.errors;
    // The reason may be just a part of the message, which lets several rows check the option's
    // name without repeating its range.
    EXPECT_NE(parsed.errors.find(c.reason), std::string::npos) << parsed.errors;
    // One line: the reason and where to read more.
    EXPECT_EQ(parsed.errors.find('\n'), parsed.errors.size() - 1) << parsed.errors;
  }
}

TEST(CommandLine, SurrogatesReachTheRunWithAFormatThatShowsThem) {
  // 0 means no surrogates. The option itself takes 1 to 100000, so 0 can only be the default.
  EXPECT_EQ(parse({"a", "b"}).line.settings.run.surrogates, 0);
  struct Case {
    std::vector<std::string> arguments;
    int surrogates;
  };
  // The rows cover both ends of the accepted range, 1 and 100000, and each of the three outputs
  // that satisfy the option: csv, --html and --plot.
  const Case cases[] = {
      {{"--surrogates", "200", "--format", "csv", "a", "b"}, 200},
      {{"-p", "approximate-entropy", "--surrogates", "1", "--html", "r.html", "a", "b"}, 1},
      {{"--surrogates", "100000", "--plot", "f.svg", "a", "b"}, 100000},
  };
  for (const Case& c : cases) {
    Parsed parsed = parse(c.arguments);
    ASSERT_EQ(parsed.status, 0) << parsed.errors;
    EXPECT_EQ(parsed.line.settings.run.surrogates, c.surrogates);
    // Asking for surrogates does not fix the seed; without --seed it still comes from the clock.
    EXPECT_TRUE(parsed.line.seedFromClock);
  }
  Parsed help = parse({"--help"});
  EXPECT_NE(help.out.find("--surrogates N"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionPrintAndStop) {
  // No files are named, yet the status is 0, the same as for a line that is ready to run. A caller
  // therefore has to look at helpOrVersionShown before starting a run.
  Parsed help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.line.helpOrVersionShown);
  EXPECT_NE(help.out.find("--procedure"), std::string::npos);
  Parsed version = parse({"--version"});
  EXPECT_EQ(version.status, 0);
  // The trailing space in the prefix separates the name from what follows it; the rest is left
  // open so that a new version number does not break the test.
  EXPECT_EQ(version.out.rfind("kestrum-cli ", 0), 0u);
}

TEST(CommandLine, ExitStatusFollowsTheOutcome) {
  RunSettings settings;
  // Set before every call below, to show that only ProcedureFailed hands this status on: a
  // completed run gives 0 although 4 is still stored.
  settings.lastStatus = 4;
  RunDiagnostics diagnostics;
  EXPECT_EQ(exitStatusFor(RunOutcome::Completed, settings, diagnostics), 0);
  EXPECT_EQ(exitStatusFor(RunOutcome::ProcedureFailed, settings, diagnostics), 4);
  // A run that was not ready and one whose overwrite was declined share one status, so a caller
  // cannot tell them apart by it.
  EXPECT_EQ(exitStatusFor(RunOutcome::NotReady, settings, diagnostics), ExitNotRun);
  EXPECT_EQ(exitStatusFor(RunOutcome::OverwriteDeclined, settings, diagnostics), ExitNotRun);
  EXPECT_EQ(exitStatusFor(RunOutcome::Silent, settings, diagnostics), ExitSilent);
  // Series left out by keep-going turn a completed run into exit 6.
  settings.run.keepGoing = true;
  diagnostics.seriesLeftOut = 2;
  EXPECT_EQ(exitStatusFor(RunOutcome::Completed, settings, diagnostics), ExitLeftOut);
  // keepGoing stays on here: the option alone does not change the status, only a count above 0
  // does.
  diagnostics.seriesLeftOut = 0;
  EXPECT_EQ(exitStatusFor(RunOutcome::Completed, settings, diagnostics), 0);
}

}  // namespace
