/*
 * Runs the import command: the arguments are parsed and checked into ImportSettings, the table is
 * read whole into memory, and then the records and the id table are written. Every usage error
 * returns before the table is read, and a table that fails returns before the writers are called.
 * Reports and notes go to the errors stream, so records sent to standard output stay unmixed with
 * them.
 */
#include "cli/import_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/argument_text.h"
#include "cli/exit_codes.h"
#include "importer/imported_files.h"
#include "importer/long_table.h"
#include "shell/import_words.h"

namespace {

// The defaults told here are set elsewhere: units and delimiter by the initial values in
// runImport. A change to either needs the other changed too.
const char* const ImportUsage =
    "usage: kestrum-cli import [options] CSV OUTPUT\n"
    "Writes the interval data file OUTPUT from CSV, a table with a header row and one row per\n"
    "response. Rows are grouped into series by (subject, condition, task) in order of first\n"
    "appearance; times keep their order. A column of whole numbers from -32768 to 32767 keeps\n"
    "its ids; any other is numbered 1, 2, 3 ... in order of first appearance, and the numbers\n"
    "are listed in OUTPUT.ids.csv (column,id,number), which kestrum-cli reads beside its INPUT.\n"
    "Nothing is written unless every row is usable. CSV - reads standard input; OUTPUT - writes\n"
    "standard output (then give --ids-output).\n"
    "  --columns LIST     key=name pairs naming the CSV's columns, for example\n"
    "                     subject=participant,time=t (keys subject, condition, task, time;\n"
    "                     each name defaults to its key; empty items are ignored); an id key\n"
    "                     may join columns with +, as task=block+session: one id per\n"
    "                     combination of values, numbered\n"
    "  --where COLUMN=VALUE, --where COLUMN!=VALUE   keep only the rows whose COLUMN is (or is\n"
    "                     not) VALUE; repeatable: every column named must match, a column\n"
    "                     named with = several times matches any of its values (default: all\n"
    "                     rows)\n"
    "  --skip-missing     leave out rows whose id or time is empty, NA, NaN, null or undefined\n"
    "                     (any case), with one note per column and reason (default: refuse them)\n"
    "  --ids-output FILE  where the id table goes (default OUTPUT.ids.csv; needed with OUTPUT -)\n"
    "  --time-unit s|ms|us   unit of the CSV's times (default ms)\n"
    "  --to-unit s|ms|us     unit written, in whole units rounded half away from zero\n"
    "                        (default ms)\n"
    "  --delimiter C      the field delimiter, one character or 'tab' (default ,)\n"
    "  -h, --help\n";

// Returns the exit status so that a caller can report and leave in one statement.
int usageError(std::ostream& errors, const std::string& reason) {
  errors << "kestrum-cli import: " << reason << " (kestrum-cli import --help lists the options)\n";
  return ExitUsage;
}

// Matches the exact lower-case spelling; on false, unit keeps its earlier value.
bool readUnit(const std::string& text, TimeUnit& unit) {
  if (text == "s") {
    unit = TimeUnit::Seconds;
  } else if (text == "ms") {
    unit = TimeUnit::Milliseconds;
  } else if (text == "us") {
    unit = TimeUnit::Microseconds;
  } else {
    return false;
  }
  return true;
}

// "" when list is usable, else the reason.
std::string readColumns(const std::string& list, ImportSettings& settings) {
  // Marks the keys named in this list, which tells a repeated key from one that still has its
  // default name. On a failure settings may already hold the earlier pairs, so the caller must
  // give up on them.
  std::array<bool, ColumnKeyCount> given{};
  for (const std::string& item : listItems(list)) {
    // Only the first = separates, so a column name may itself contain one: time=a=b names the
    // column a=b.
    std::size_t equals = item.find('=');
    if (equals == std::string::npos) return "--columns takes key=name pairs, not '" + item + "'";
    std::string key = item.substr(0, equals);
    std::string name = item.substr(equals + 1);
    int found = -1;
    for (int k = 0; k < ColumnKeyCount; ++k) {
      if (key == columnKeyName(static_cast<ColumnKey>(k))) found = k;
    }
    if (found < 0) return "unknown key '" + key + "' in --columns (keys: subject, condition, task, time)";
    if (name.empty()) return "--columns gives no column name for " + key;
    if (given[static_cast<std::size_t>(found)]) return "--columns names " + key + " twice";
    // Only id keys join columns; in the name for time a + is an ordinary character.
    if (found != KeyTime && name.find('+') != std::string::npos) {
      const std::vector<std::string> parts = joinedNames(name);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) return "--columns " + item + " joins an empty column name";
        // Each part is compared with those before it, so task=block+block is refused.
        for (std::size_t j = 0; j < i; ++j) {
          if (parts[i] == parts[j]) return "--columns " + item + " joins the column '" + parts[i] + "' twice";
        }
      }
    }
    given[static_cast<std::size_t>(found)] = true;
    settings.columnNames[static_cast<std::size_t>(found)] = name;
  }
  // Runs after all pairs are stored, so defaults count as well and order does not matter:
  // subject=time alone clashes with the default name of time, while subject=task,task=subject is a
  // valid swap.
  for (int a = 0; a < ColumnKeyCount; ++a) {
    for (int b = a + 1; b < ColumnKeyCount; ++b) {
      if (settings.columnNames[static_cast<std::size_t>(a)] == settings.columnNames[static_cast<std::size_t>(b)]) {
        return std::string("--columns gives ") + columnKeyName(static_cast<ColumnKey>(a)) + " and " +
               columnKeyName(static_cast<ColumnKey>(b)) + " the same column '" +
               settings.columnNames[static_cast<std::size_t>(a)] + "'";
      }
    }
  }
  return {};
}

// "--where trial_type=key": the condition as it was given, or "" when it is usable.
std::string readCondition(const std::string& text, ImportSettings& settings) {
  const std::size_t equals = text.find('=');
  // Refuses text without =, and an empty column name as in =x or !=x. This also guarantees a
  // character before the = for the test below. An empty value is accepted.
  if (equals == std::string::npos || equals == 0 || (equals == 1 && text[0] == '!')) {
    return "--where takes COLUMN=VALUE or COLUMN!=VALUE, not '" + text + "'";
  }
  RowCondition condition;
  // For a!=b the = is at 2 and the character before it is !, so equal is false, the column is the
  // first 1 character, a, and the value is b. A column name that ends in ! therefore cannot be
  // tested with =.
  condition.equal = text[equals - 1] != '!';
  condition.column = text.substr(0, condition.equal ? equals : equals - 1);
  condition.value = text.substr(equals + 1);
  settings.conditions.push_back(condition);
  return {};
}

void printNote(std::ostream& errors, const ImportNote& note, const ImportSettings& settings) {
  errors << "Note: " << describeImportNote(note, settings) << "\n";
}

// Compares the files themselves, so two spellings or a link to one file match. A path that does
// not exist yet gives an error and so false, which is why callers compare the texts too.
bool samePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int runImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  CLI::App app{"Kestrum: a long CSV table as an interval data file", "kestrum-cli import"};
  // Removes the library's own help option, so that -h and --help can be an ordinary flag that
  // prints ImportUsage.
  app.set_help_flag();
  std::string columns;
  std::string timeUnit = "ms";
  std::string toUnit = "ms";
  std::string delimiter = ",";
  std::vector<std::string> conditions;
  std::string idsOutput;
  bool skipMissing = false;
  std::string csvPath;
  std::string outputPath;
  bool help = false;
  app.add_option("--columns", columns);
  app.add_option("--time-unit", timeUnit);
  app.add_option("--to-unit", toUnit);
  app.add_option("--delimiter", delimiter);
  // One value per --where, or the option would also swallow the CSV and OUTPUT that follow it;
  // TakeAll keeps the values of every repeat.
  app.add_option("--where", conditions)->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // The option is kept because its count tells an absent --ids-output from one given an empty
  // value.
  auto* idsOutputOption = app.add_option("--ids-output", idsOutput);
  app.add_flag("--skip-missing", skipMissing);
  app.add_flag("-h,--help", help);
  app.add_option("CSV", csvPath);
  app.add_option("OUTPUT", outputPath);
  const std::vector<std::string> split = splitAttachedValues(arguments);
  // CLI11 takes a vector of arguments last first.
  std::vector<std::string> reversed(split.rbegin(), split.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return usageError(errors, error.what());
  }
  // Answered before the values are checked, so help appears even beside a bad unit or a missing
  // file; only a parse error comes first.
  if (help) {
    out << ImportUsage;
    return 0;
  }
  ImportSettings settings;
  if (std::string reason = readColumns(columns, settings); !reason.empty()) return usageError(errors, reason);
  if (!readUnit(timeUnit, settings.timeUnit)) return usageError(errors, "--time-unit takes s, ms or us");
  if (!readUnit(toUnit, settings.toUnit)) return usageError(errors, "--to-unit takes s, ms or us");
  // Must come before the length check, which would refuse the three letters.
  if (delimiter == "tab") delimiter = "\t";
  // The size is in bytes, so an empty delimiter and a character of several UTF-8 bytes are both
  // refused.
  if (delimiter.size() != 1 || delimiter == "\"" || delimiter == "\r" || delimiter == "\n") {
    return usageError(errors, "--delimiter takes one character other than a quote or a line end, or 'tab'");
  }
  settings.delimiter = delimiter[0];
  for (const std::string& condition : conditions) {
    if (std::string reason = readCondition(condition, settings); !reason.empty()) return usageError(errors, reason);
  }
  settings.skipMissing = skipMissing;
  if (csvPath.empty() || outputPath.empty()) return usageError(errors, "a CSV and an OUTPUT file are needed");
  const bool fromStream = csvPath == "-";
  const bool toStream = outputPath == "-";
  if (idsOutputOption->count() > 0 && (idsOutput.empty() || idsOutput == "-")) {
    return usageError(errors, "--ids-output takes a file path (the id table cannot go to standard output)");
  }
  // The default id path is derived from OUTPUT's name, and standard output has none.
  if (toStream && idsOutputOption->count() == 0) {
    return usageError(errors, "OUTPUT - writes the records to standard output: give the id table a file with --ids-output FILE");
  }
  const std::string idsPath = idsOutputOption->count() > 0 ? idsOutput : idsPathFor(outputPath);
  // Must precede any writing, since the CSV would be overwritten. The id table is checked even
  // when the records go to standard output; with the CSV on standard input there is no path to
  // compare.
  if (!fromStream && (samePlace(csvPath, idsPath) || csvPath == idsPath ||
                      (!toStream && (samePlace(csvPath, outputPath) || csvPath == outputPath)))) {
    return usageError(errors, "OUTPUT or OUTPUT.ids.csv would replace the CSV file itself");
  }
  // Otherwise the records and the id table would go to one file.
  if (!toStream && (outputPath == idsPath || samePlace(outputPath, idsPath))) {
    return usageError(errors, "--ids-output names OUTPUT itself");
  }
  const std::string csvName = fromStream ? std::string("standard input") : "'" + csvPath + "'";

  ImportedTable table;
  // The reader takes a path, so standard input is passed as its device file.
  StatusCode status = importLongTable(fromStream ? "/dev/stdin" : csvPath, settings, table);
  if (status == StatusInputUnreadable) {
    if (fromStream) {
      errors << "Error: standard input cannot be read\n";
    } else {
      errors << "Error: the file '" << csvPath << "' cannot be opened or read\n";
    }
    return StatusInputUnreadable;
  }
  if (status == StatusBadContent) {
    errors << "Error: the table " << (fromStream ? "on standard input" : csvName) << " cannot be imported; nothing was written\n";
    // These notes carry the reasons the table was refused.
    for (const ImportNote& note : table.notes) printNote(errors, note, settings);
    return StatusBadContent;
  }
  std::string failedPath;
  // Records go to the C stream stdout, not to the out parameter, which receives only the help
  // text.
  const StatusCode written = toStream ? writeImportedStream(table, stdout, idsPath, failedPath)
                                      : writeImportedFiles(table, outputPath, idsPath, failedPath);
  if (written != StatusSuccess) {
    // An empty failedPath stands for standard output, which has no path to name.
    if (failedPath.empty()) {
      errors << "Error: standard output cannot be written\n";
    } else {
      errors << "Error: the file '" << failedPath << "' cannot be written\n";
    }
    return StatusOutputUnwritable;
  }
  errors << "Done: " << table.series.size() << " series from ";
  // Rows left out show as, say, 90 of 100 rows; with none left out the total stands alone.
  if (table.rowsUsed != table.rows) errors << table.rowsUsed << " of ";
  errors << table.rows << " rows of " << csvName << " written " << (toStream ? "to standard output" : "in '" + outputPath + "'")
         << "; ids in '" << idsPath << "'\n";
  for (const ImportNote& note : table.leftOut) printNote(errors, note, settings);
  for (const ImportNote& note : table.warnings) printNote(errors, note, settings);
  return 0;
}

int runImportCommand(const std::vector<std::string>& arguments) { return runImport(arguments, std::cout, std::cerr); }
