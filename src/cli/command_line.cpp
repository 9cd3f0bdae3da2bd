/*
 * Turns the arguments of kestrum-cli into a CommandLine whose RunSettings a run can start from, or
 * into one line of error text and ExitUsage. splitAttachedValues prepares the arguments, and CLI11
 * then sorts them into texts and flags; ranges, and the rules between options, are checked
 * afterwards by the code here. Help and version are answered before files are asked for. The
 * procedure is settled before the options that belong to one procedure are judged, and the storage
 * check for lag correlations waits until the numbers it depends on are stored. The "-" names are
 * replaced by device paths at the very end.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <sys/stat.h>

#include "base/procedure.h"
#include "lag_correlations/permutation_test.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/run_options.h"
#include "cli/plot_loader.h"

namespace {

// The limits and defaults in this text are written by hand, not taken from the checks in
// parseCommandLine: a range changed there, such as 1 to 100000 for --surrogates, has to be changed
// here too.
const char* const Usage =
    "usage: kestrum-cli [options] INPUT OUTPUT\n"
    "       kestrum-cli [options] --output-dir DIR INPUT...\n"
    "       kestrum-cli import [options] CSV OUTPUT   (see kestrum-cli import --help)\n"
    "  -p, --procedure lag-correlations|approximate-entropy|parameters   (default parameters)\n"
    "  --layout beautified|all|selected      (procedure parameters; default beautified)\n"
    "  --sections LIST   comma list of autocorrelations,runs,a-index,parameters,models,fit,\n"
    "                    deviations-random,deviations-perseveration,deviations-alternation\n"
    "                    (implies --layout selected; empty items are ignored)\n"
    "  --seed N          signed 16-bit seed used instead of the clock reading\n"
    "  --replications R  lag-correlations: shuffled copies per series, 1-32767, used as given\n"
    "                    (1 is used as 2; default 1000)\n"
    "  --max-lag L       lag-correlations: highest lag, 1-32767, used as given; lags above n - 2\n"
    "                    are not tested (default 10)\n"
    "  --precision float|double  lag-correlations: the whole permutation test in 32-bit floats\n"
    "                    (default, the classic report) or in double\n"
    "  --lengths A-B     approximate-entropy: embedding lengths, 1 <= A <= B <= 10 (default 1-2)\n"
    "  --tolerance F     approximate-entropy: matching distance in SDs, 0-10, 0 meaning 0.2\n"
    "                    (default 0.2)\n"
    "  --max-times N     longest series, 1-32767 (default 950, 1000, 500 for the three procedures)\n"
    "  --max-bins N      parameters: bin limit of the width search, 2-67108864 (default 5000)\n"
    "  --merge-threshold T  intervals shorter than T merge into the one before, 1-1000000\n"
    "                    (default 100, in the file's units)\n"
    "  --surrogates N    approximate-entropy and parameters: also analyse N shuffled copies of\n"
    "                    each series (1-100000) and report where the series stands among them;\n"
    "                    needs --format csv, --html or --plot (default none)\n"
    "  --format report|csv  the classic report (default) or tidy CSV for R and pandas\n"
    "  --details FILE    parameters with --format csv: the long table of every statistic\n"
    "  --html FILE       also a self-contained HTML report with plots of every series\n"
    "  --plot PATH       also the plots: DIR/ one SVG (85 x 70 mm) and PNG (600 dpi) per figure,\n"
    "                    FILE.pdf one figure per A4 page, FILE.svg or FILE.png all on one sheet\n"
    "  --plot-series LIST  the series whose panels --plot draws: comma list of all, N, A-B (places\n"
    "                    in the file, from 1) and S/C/T (subject, condition, task: numbers, the\n"
    "                    study's ids or *); one that matches no series is refused (default: the\n"
    "                    first 16)\n"
    "  --ids FILE        the study's ids (column,id,number, as kestrum-cli import writes them) for\n"
    "                    the CSV's subject_id, condition_id and task_id and the labels of the HTML,\n"
    "                    plots and notes (default INPUT.ids.csv when it exists, else none)\n"
    "  --keep-going      leave out a series that cannot be analysed and go on (exit 6 if any)\n"
    "  --threads N       worker threads, 1-1024 (default: all hardware threads)\n"
    "  --keep-temporary  parameters: keep the temporary file after a failed conversion\n"
    "  --output-dir DIR  run every INPUT, writing DIR/NAME.txt for each; two INPUTs that would\n"
    "                    write one file are refused\n"
    "  --name-by-path    with --output-dir: NAME is the INPUT's path with '_' for '/' (a/s.txt:\n"
    "                    DIR/a_s.txt) instead of its file name (default off)\n"
    "  -q, --quiet       no Cue or Done lines, and only the Note lines that explain an error or a\n"
    "                    series left out (and the clock's seed of a classic lag report); errors stay\n"
    "  -y, --yes         answer OK to every overwrite question (OUTPUT, --details,\n"
    "                    --html, --plot)\n"
    "  -h, --help; --version\n"
    "INPUT - reads standard input; OUTPUT - writes standard output.\n";

// Finds the switch through a table of member pointers and returns its address inside the caller's
// options, so the result is valid as long as those options are. Names must match exactly, case
// included; an unknown one gives null, which the caller has to test before writing.
std::int16_t* sectionSwitch(AnalysisOptions& options, const std::string& name) {
  const std::map<std::string, std::int16_t AnalysisOptions::*> sections = {
      {"autocorrelations", &AnalysisOptions::autocorrelations},
      {"runs", &AnalysisOptions::runs},
      {"a-index", &AnalysisOptions::aIndex},
      {"parameters", &AnalysisOptions::parameters},
      {"models", &AnalysisOptions::models},
      {"fit", &AnalysisOptions::fit},
      {"deviations-random", &AnalysisOptions::deviationsRandom},
      {"deviations-perseveration", &AnalysisOptions::deviationsPerseveration},
      {"deviations-alternation", &AnalysisOptions::deviationsAlternation},
  };
  auto found = sections.find(name);
  return found == sections.end() ? nullptr : &(options.*(found->second));
}

// Returns the exit status along with printing, so that a check can report and leave in one return
// statement.
int usageError(std::ostream& errors, const std::string& reason) {
  errors << "kestrum-cli: " << reason << " (see kestrum-cli --help)\n";
  return ExitUsage;
}

// A whole number in [lowest, highest] from text, or false.
bool parseWhole(const std::string& text, long long lowest, long long highest, long long& value) {
  // Receives how many characters stoll read. It stops at the first character that is no digit, so
  // "12x" reads as 12 with used = 2, and the comparison with the text's size refuses it.
  std::size_t used = 0;
  try {
    // Throws when the text has no number or one too large for long long; both end as false.
    // Leading blanks and a plus sign are accepted, so " 12" and "+12" pass as 12.
    value = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  // By now value has been overwritten even if the range test fails, so a caller must not use it
  // after false.
  return used != 0 && used == text.size() && value >= lowest && value <= highest;
}

// The reason why a numeric option's text is unusable, or empty when value holds it.
std::string wholeOption(const CLI::Option* option, const std::string& text, long long lowest, long long highest,
                        long long& value) {
  // An option that was not given yields the same empty reason as a good value, but leaves value
  // holding whatever an earlier option put there. The caller therefore has to test count() again
  // before storing value.
  if (option->count() == 0) return {};
  if (parseWhole(text, lowest, highest, value)) return {};
  return option->get_name() + " takes a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

bool isFolder(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a folder counts as a folder; a path that does not
  // exist gives false.
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Takes TMPDIR, or /tmp when it is unset or empty, and ends the result with one slash if it has
// none, so that a file name can be appended directly: "/var/tmp" becomes "/var/tmp/".
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // The fallback also covers an empty TMPDIR, so text has at least one character when back() reads
  // it.
  std::string text = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace

// On an error line may already be partly filled, because CLI11 writes some of its fields while
// parsing and the checks store values one by one; the caller should drop it unless 0 is returned.
// A 0 means either a line ready to run or help or version printed, and helpOrVersionShown tells
// the two apart.
int parseCommandLine(const std::vector<std::string>& arguments, CommandLine& line, std::ostream& out,
                     std::ostream& errors) {
  CLI::App app{"Kestrum: randomness statistics of response-time series", "kestrum-cli"};
  app.set_help_flag();  // help and version are answered below with our own usage text
  // CLI11 leaves a bound variable alone when its option is absent, so the initial values of
  // procedure, layout and format are the defaults.
  std::string procedure(procedureName(Procedure::Parameters));
  std::string layout = "beautified";
  // Numeric options are bound as text, so that wholeOption and the checks below decide what is a
  // number, which range holds and how the refusal is worded.
  std::string sections, seedText, replicationsText, maxLagText, lengthsText, toleranceText, maxTimesText,
      maxBinsText, mergeText, threadsText, precision, surrogatesText;
  std::vector<std::string> files;
  std::string format = "report";
  bool help = false;
  bool version = false;
  bool keepGoing = false;
  bool keepTemporary = false;
  app.add_option("-p,--procedure", procedure);
  // The pointer is kept where a later check must tell an option that was typed from one left at
  // its default: the text "beautified" alone does not show whether --layout was given.
  auto* layoutOption = app.add_option("--layout", layout);
  auto* sectionsOption = app.add_option("--sections", sections);
  auto* seedOption = app.add_option("--seed", seedText);
  auto* replicationsOption = app.add_option("--replications", replicationsText);
  auto* maxLagOption = app.add_option("--max-lag", maxLagText);
  auto* precisionOption = app.add_option("--precision", precision);
  auto* lengthsOption = app.add_option("--lengths", lengthsText);
  auto* toleranceOption = app.add_option("--tolerance", toleranceText);
  auto* maxTimesOption = app.add_option("--max-times", maxTimesText);
  auto* maxBinsOption = app.add_option("--max-bins", maxBinsText);
  auto* mergeOption = app.add_option("--merge-threshold", mergeText);
  auto* threadsOption = app.add_option("--threads", threadsText);
  auto* surrogatesOption = app.add_option("--surrogates", surrogatesText);
  auto* keepTemporaryOption = app.add_flag("--keep-temporary", keepTemporary);
  app.add_option("--output-dir", line.outputDirectory);
  app.add_option("--format", format);
  auto* detailsOption = app.add_option("--details", line.settings.detailsPath);
  auto* htmlOption = app.add_option("--html", line.htmlPath);
  auto* plotOption = app.add_option("--plot", line.plotPath);
  auto* idsOption = app.add_option("--ids", line.idsPath);
  std::string plotSeriesText;
  auto* plotSeriesOption = app.add_option("--plot-series", plotSeriesText);
  auto* nameByPathOption = app.add_flag("--name-by-path", line.nameByPath);
  app.add_flag("--keep-going", keepGoing);
  app.add_flag("-q,--quiet", line.quiet);
  app.add_flag("-y,--yes", line.answerYes);
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  // Takes the arguments that belong to no option. How many are right depends on --output-dir, so
  // they are counted after the parse.
  app.add_option("FILES", files);

  const std::vector<std::string> split = splitAttachedValues(arguments);
  // CLI11 takes arguments from the back of the vector it is given, so they have to be passed in
  // reverse; in plain order INPUT and OUTPUT would change places.
  std::vector<std::string> reversed(split.rbegin(), split.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ExtrasError&) {
    // ExtrasError is also a ParseError, so its handler has to stand first to be reached. The
    // search goes through the arguments in the order typed, so as to name an unknown option; a
    // lone "-" is passed over because it stands for a standard stream.
    for (const std::string& argument : split) {
      if (argument.size() > 1 && argument[0] == '-' && app.get_option_no_throw(argument) == nullptr) {
        return usageError(errors, "unknown option '" + argument + "'");
      }
    }
    return usageError(errors, "too many files given");
  } catch (const CLI::ParseError& error) {
    std::string reason = error.what();
    // A message of several lines is cut at the first line break, which keeps the error on one
    // line.
    if (reason.find('\n') != std::string::npos) reason.resize(reason.find('\n'));
    return usageError(errors, reason);
  }
  // Answered before the files are counted, so "kestrum-cli --help" alone succeeds. A command line
  // that CLI11 cannot parse has already been refused by then, and with both flags help wins.
  if (help) {
    out << Usage;
    line.helpOrVersionShown = true;
    return 0;
  }
  if (version) {
    out << "kestrum-cli " << KESTRUM_VERSION << "\n";
    line.helpOrVersionShown = true;
    return 0;
  }

  RunSettings& settings = line.settings;
  // An empty name can come from an unset shell variable in quotes; it would count as a file below.
  for (const std::string& file : files) {
    if (file.empty()) return usageError(errors, "a file name is empty");
  }
  if (line.outputDirectory.empty()) {
    // Without --output-dir the position gives the meaning: first INPUT, then OUTPUT, and nothing
    // else.
    if (files.size() != 2) return usageError(errors, "an INPUT and an OUTPUT file are needed");
    settings.inputPath = files[0];
    settings.outputPath = files[1];
  } else {
    if (files.empty()) return usageError(errors, "--output-dir needs at least one INPUT");
    // With --output-dir each file is an input. No output path is set here, since runCommandLine
    // derives one per input and puts both paths into its own copy of the settings.
    line.inputs = files;
    settings.inputPath = files[0];
  }
  settings.inputChosen = 1;
  settings.outputChosen = 1;
  const std::optional<Procedure> chosen = procedureNamed(procedure);
  if (!chosen) return usageError(errors, "unknown procedure '" + procedure + "'");
  chooseProcedure(settings, *chosen);
  // Options of one procedure given to another are a mistake, not something to ignore.
  const struct {
    // Each entry ties an option to whether the chosen procedure takes it and to the name the error
    // gives. For example, --max-lag without -p is refused, because the default procedure is
    // parameters and the entry names lag-correlations.
    const CLI::Option* option;
    bool applies;
    std::string_view procedure;
  } scoped[] = {
      {layoutOption, *chosen == Procedure::Parameters, procedureName(Procedure::Parameters)},
      {sectionsOption, *chosen == Procedure::Parameters, procedureName(Procedure::Parameters)},
      {maxBinsOption, *chosen == Procedure::Parameters, procedureName(Procedure::Parameters)},
      {keepTemporaryOption, *chosen == Procedure::Parameters, procedureName(Procedure::Parameters)},
      {detailsOption, *chosen == Procedure::Parameters, procedureName(Procedure::Parameters)},
      {replicationsOption, *chosen == Procedure::LagCorrelations, procedureName(Procedure::LagCorrelations)},
      {maxLagOption, *chosen == Procedure::LagCorrelations, procedureName(Procedure::LagCorrelations)},
      {precisionOption, *chosen == Procedure::LagCorrelations, procedureName(Procedure::LagCorrelations)},
      {lengthsOption, *chosen == Procedure::ApproximateEntropy, procedureName(Procedure::ApproximateEntropy)},
      {toleranceOption, *chosen == Procedure::ApproximateEntropy, procedureName(Procedure::ApproximateEntropy)},
      {surrogatesOption, *chosen != Procedure::LagCorrelations, "approximate-entropy and parameters"},
  };
  for (const auto& entry : scoped) {
    if (entry.option->count() > 0 && !entry.applies) {
      // The plural is for --surrogates, the one entry that names two procedures.
      return usageError(errors, entry.option->get_name() + " applies to procedure" +
                                    (entry.option == surrogatesOption ? "s " : " ") + std::string(entry.procedure) + " only");
    }
  }

  AnalysisOptions& options = settings.options;
  // --sections alone switches to the selected layout, but an explicit --layout wins: "--layout all
  // --sections runs" keeps the layout all.
  if (sectionsOption->count() > 0 && layoutOption->count() == 0) layout = "selected";
  // Each flag compares the same text with a different word, so at most one is set; none set means
  // an unknown layout.
  options.beautified = layout == "beautified";
  options.allOutput = layout == "all";
  options.selectedOutput = layout == "selected";
  if (!options.beautified && !options.allOutput && !options.selectedOutput) {
    return usageError(errors, "unknown layout '" + layout + "'");
  }
  if (sectionsOption->count() > 0) {
    // listItems drops empty items, so "--sections=" passes and switches no section on here, while
    // a misspelt name stops the parse.
    for (const std::string& name : listItems(sections)) {
      std::int16_t* field = sectionSwitch(options, name);
      if (field == nullptr) return usageError(errors, "unknown section '" + name + "'");
      *field = 1;
    }
  }

  long long value = 0;
  std::string reason;
  // The assignment inside the condition is intended: an empty reason means the option was absent
  // or usable. The same pattern serves the numeric options below, and the range here is that of 16
  // bits, so the cast loses nothing.
  if (!(reason = wholeOption(seedOption, seedText, -32768, 32767, value)).empty()) return usageError(errors, reason);
  if (seedOption->count() > 0) settings.fixedSeed = static_cast<std::int16_t>(value);
  // Leaves the reading of the clock to runOne, which can then print the seed. With --output-dir
  // each input reads the clock for itself.
  line.seedFromClock = seedOption->count() == 0;
  if (!(reason = wholeOption(replicationsOption, replicationsText, 1, 32767, value)).empty()) {
    return usageError(errors, reason);
  }
  if (replicationsOption->count() > 0) settings.replications = static_cast<std::int16_t>(value);
  if (!(reason = wholeOption(maxLagOption, maxLagText, 1, 32767, value)).empty()) return usageError(errors, reason);
  if (maxLagOption->count() > 0) settings.maxLag = static_cast<std::int16_t>(value);
  // A value given is the value used: the classic caps (1000 replications, lag 10) hold only
  // for the values Kestrum chooses itself.
  settings.run.lagValuesAsGiven = replicationsOption->count() > 0 || maxLagOption->count() > 0;
  // precision starts empty and not as "float", so the text is judged when the option was given; an
  // absent option ends as float through the comparison below.
  if (precisionOption->count() > 0 && precision != "float" && precision != "double") {
    return usageError(errors, "--precision takes float or double");
  }
  settings.run.lagInDouble = precision == "double";
  if (!(reason = wholeOption(maxTimesOption, maxTimesText, 1, HighestMaxTimes, value)).empty()) return usageError(errors, reason);
  if (maxTimesOption->count() > 0) settings.run.maxTimes = static_cast<int>(value);
  if (!(reason = wholeOption(maxBinsOption, maxBinsText, 2, HighestMaxBins, value)).empty()) return usageError(errors, reason);
  if (maxBinsOption->count() > 0) settings.run.maxBins = static_cast<int>(value);
  if (!(reason = wholeOption(mergeOption, mergeText, 1, 1000000, value)).empty()) return usageError(errors, reason);
  if (mergeOption->count() > 0) settings.run.mergeThreshold = static_cast<int>(value);
  if (!(reason = wholeOption(surrogatesOption, surrogatesText, 1, 100000, value)).empty()) {
    return usageError(errors, reason);
  }
  if (surrogatesOption->count() > 0) settings.run.surrogates = static_cast<int>(value);
  // Set first as the default and replaced below when --threads is given.
  settings.run.threads = hardwareThreads();
  if (!(reason = wholeOption(threadsOption, threadsText, 1, HighestThreads, value)).empty()) return usageError(errors, reason);
  if (threadsOption->count() > 0) settings.run.threads = static_cast<int>(value);
  if (lengthsOption->count() > 0) {
    long long first = 0;
    long long last = 0;
    // The first dash divides the range. "3" has none and means 3 to 3; "2-4" gives 2 and 4; "-3"
    // and "2-" leave an empty side, which parseWhole refuses; "4-2" fails because the first length
    // exceeds the last.
    const std::size_t dash = lengthsText.find('-');
    // In the case without a dash, (last = first) > 0 copies the single length as well as testing
    // it; since first is at least 1 by then, the test holds.
    const bool usable = dash == std::string::npos
                            ? parseWhole(lengthsText, 1, 10, first) && (last = first) > 0
                            : parseWhole(lengthsText.substr(0, dash), 1, 10, first) &&
                                  parseWhole(lengthsText.substr(dash + 1), 1, 10, last) && first <= last;
    if (!usable) return usageError(errors, "--lengths takes A-B with whole numbers 1 <= A <= B <= 10");
    settings.firstLength = static_cast<std::int16_t>(first);
    settings.lastLength = static_cast<std::int16_t>(last);
  }
  if (toleranceOption->count() > 0) {
    std::size_t used = 0;
    // Starts outside the accepted range, so a value that was never read cannot pass for a
    // tolerance.
    double tolerance = -1.0;
    try {
      tolerance = std::stod(toleranceText, &used);
    } catch (...) {
      // Marks the failure, so that text without a number and numbers out of double's range get the
      // same refusal as trailing characters.
      used = 0;
    }
    // The range test is written as a negation because stod also reads "nan": comparisons with NaN
    // are false, so the negated form refuses it, where tolerance < 0.0 || tolerance > 10.0 would
    // let it through.
    if (used == 0 || used != toleranceText.size() || !(tolerance >= 0.0 && tolerance <= 10.0)) {
      return usageError(errors, "--tolerance takes a number from 0 to 10");
    }
    settings.entropyTolerance = tolerance;
  }
  if (format != "report" && format != "csv") return usageError(errors, "unknown format '" + format + "'");
  // Has to be stored before the checks of --details and --surrogates below, which read
  // settings.format and not the text.
  settings.format = format == "csv" ? ResultFormat::Csv : ResultFormat::Report;
  if (detailsOption->count() > 0 && settings.format != ResultFormat::Csv) {
    return usageError(errors, "--details needs --format csv");
  }
  // Each input of a folder run starts from the same settings, so all of them would write their
  // pictures to one path.
  if ((htmlOption->count() > 0 || plotOption->count() > 0) && !line.outputDirectory.empty()) {
    return usageError(errors, "--html and --plot take one INPUT, not --output-dir");
  }
  // An empty idsPath is normal when --ids is absent, so the path is judged when the option was
  // given; "-" is refused because the ids cannot come from standard input.
  if (idsOption->count() > 0 && (line.idsPath.empty() || line.idsPath == "-")) {
    return usageError(errors, "--ids takes the path of an ids file");
  }
  if (plotOption->count() > 0 && !isPlotFileName(line.plotPath)) {
    return usageError(errors, "--plot takes a folder ending in /, or a file ending in .svg, .png or .pdf");
  }
  // A folder has to exist already. Testing it here refuses a mistyped path before the analysis and
  // not after it.
  if (plotOption->count() > 0 && line.plotPath.back() == '/' && !isFolder(line.plotPath)) {
    return usageError(errors, "--plot: '" + line.plotPath + "' is not an existing folder");
  }
  if (plotSeriesOption->count() > 0) {
    if (plotOption->count() == 0) return usageError(errors, "--plot-series needs --plot");
    std::string bad;
    // On failure bad may name the item that could not be read; when it is empty the message leaves
    // that part out.
    if (!readPlotSeries(plotSeriesText, line.plotSeries, bad)) {
      return usageError(errors, "--plot-series takes a comma list of all, N, A-B and S/C/T (numbers, ids or *)" +
                                    (bad.empty() ? std::string() : "; '" + bad + "' is none of them"));
    }
    // Procedure names were checked above, so this concerns a valid run whose plots would hold
    // nothing for the list to choose from.
    if (settings.procedureApproximateEntropy != 0 && surrogatesOption->count() == 0) {
      return usageError(errors, "--plot-series: approximate-entropy has panels per series only with --surrogates");
    }
    line.plotSeriesGiven = true;
  }
  if (nameByPathOption->count() > 0 && line.outputDirectory.empty()) {
    return usageError(errors, "--name-by-path needs --output-dir");
  }
  // The classic reports have no room for the copies' bands: they would be drawn for nothing.
  if (surrogatesOption->count() > 0 && settings.format != ResultFormat::Csv && htmlOption->count() == 0 &&
      plotOption->count() == 0) {
    return usageError(errors, "--surrogates needs --format csv, --html or --plot");
  }
  settings.run.keepGoing = keepGoing;
  settings.keepFailedTemporary = keepTemporary;
  settings.quietNotes = line.quiet;
  if (*chosen == Procedure::LagCorrelations) {
    // Every series in flight holds a whole table of shuffled correlations: a run whose one table
    // would exceed the run's storage is refused before it starts.
    const LagRunShape shape = lagRunShape(settings.maxLag, settings.replications, settings.run);
    // A table of exactly MaxReplicationStorage bytes is still accepted. The shape needs the lag,
    // the replications and the run options in their final form, which is why this check comes
    // after them.
    if (shape.tableBytes > MaxReplicationStorage) {
      const long long mebibyte = 1LL << 20;
      return usageError(errors, std::to_string(shape.replications) + " replications of lags up to " +
                                    std::to_string(shape.columns) + " need " +
                                    std::to_string((shape.tableBytes + mebibyte - 1) / mebibyte) +
                                    " MiB per series, above the most of " +
                                    std::to_string(MaxReplicationStorage / mebibyte) +
                                    " MiB; lower --replications, --max-lag or --max-times");
    }
  }

  // The comparison is with the bare "-", so a file of that name can still be given as "./-".
  if (settings.inputPath == "-") {
    if (!line.outputDirectory.empty()) return usageError(errors, "- cannot be an INPUT with --output-dir");
    // The path is replaced on the next line, so this flag is what still tells that "-" was given.
    line.inputIsStandardInput = true;
    settings.inputPath = "/dev/stdin";
    // Names a folder explicitly, since /dev/stdin has no ordinary folder beside it where a
    // temporary file could go.
    settings.temporaryDirectory = temporaryFolder();
  }
  // With --output-dir the outputs are files derived from the inputs, so "-" has a meaning as
  // OUTPUT for a single run alone.
  if (line.outputDirectory.empty() && settings.outputPath == "-") {
    settings.outputPath = "/dev/stdout";
    settings.outputIsStream = true;
    settings.run.reportInPlace = true;
  }
  return 0;
}

