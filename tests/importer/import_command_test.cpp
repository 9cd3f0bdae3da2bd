/*
 * Runs the import command on small CSV tables and compares its exit status, its messages and the
 * files it leaves, mostly byte for byte. A test writes its input into a temporary folder, runIn
 * makes that folder the current one for the length of the call and returns what the command said,
 * and filesIn then shows whether anything was left behind or is lacking. Most behaviour is held in
 * one table of cases that a single test walks through; limits, file errors, replaced files and
 * command-line mistakes have tests of their own. The current folder belongs to the whole process,
 * so these runs must not overlap in threads.
 */
#include "cli/import_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/temporary_directory.h"

namespace {

struct Outcome {
  // The statuses expected in these tests: 0 for an import done, 1 for an input that cannot be
  // opened, 2 for an output that cannot be written, 3 for a table refused because of its content,
  // and 64 for a mistake on the command line.
  int status;
  std::string out;
  // Not for failures alone: the Done line and the Note lines of a successful import arrive here
  // too, so an import that went well still has text in it. The help text is the one thing these
  // tests look for in out.
  std::string errors;
};

// Runs the command inside the test's folder and gives back its status with both streams as text.
// Names such as "in.csv" in the arguments are resolved against that folder, so the caller must
// have written its input there first.
Outcome runIn(const TemporaryDirectory& directory, std::vector<std::string> arguments) {
  // Paths relative to the work folder, so that the messages are the same on every machine.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(directory.path);
  std::ostringstream out;
  std::ostringstream errors;
  // The order inside the braces matters. A braced list is evaluated from left to right, so
  // runImport has filled both streams before out.str() and errors.str() copy them. As arguments of
  // an ordinary function call the three could run in another order, and the texts could be copied
  // while still empty.
  Outcome outcome{runImport(arguments, out, errors), out.str(), errors.str()};
  // Back to the former folder before the caller goes on, so that the process does not stay in a
  // temporary folder and the next call starts from the same place as this one.
  std::filesystem::current_path(before);
  return outcome;
}

// Names of what lies directly in the folder, without their paths. The tests compare this with the
// full list they expect, so a leftover temporary file fails them just as a missing output does.
std::vector<std::string> filesIn(const TemporaryDirectory& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no fixed order. Sorting makes the comparison repeatable,
  // and it means that the expected lists must be written in sorted order as well: "in.csv",
  // "out.txt", "out.txt.ids.csv".
  std::sort(names.begin(), names.end());
  return names;
}

// The file name is part of the text, so this fits just those runs whose input is called in.csv;
// the test of the limits uses other names and spells the line out. It ends in a line end because
// the expected notes are appended to it directly.
const char* const Refused = "Error: the table 'in.csv' cannot be imported; nothing was written\n";

// One run of the table test. The CSV text and the options go in; which of the expected texts are
// compared depends on status. A refused case leaves intervals and ids empty, and there the test
// checks instead that neither file exists.
struct ImportCase {
  const char* name;
  std::string csv;
  // Placed before the two file names, one string per argument: an option and its value are two
  // strings, as in "--delimiter", "tab", or a single one when joined by '=', as in
  // "--delimiter=,". An empty list tests the defaults.
  std::vector<std::string> options;
  // 0 or 3 in this table, which is why the test needs two branches and no more. Runs that end in
  // another status are in the tests further down.
  int status;
  std::string notes;      // the Note lines expected after the Error line (status 3) or the Done line (0)
  // One line per series: subject, condition, task, the count of times, then the times. "3 1 2 3 0
  // 250 600" is series 3, 1, 2 with the three times 0, 250 and 600. Series stand in the order in
  // which their first rows appear, and times in row order, not sorted, so a clock that goes back
  // stays visible: "1 1 1 3 2 2 -2".
  std::string intervals;  // the interval file expected (status 0)
  // Holds rows for numbered columns alone. When block and session are joined into the task, the
  // pairs themselves are the ids: 1+1, 1+2 and 2+1 become tasks 1, 2 and 3 in order of first
  // appearance, and the rows read "task,1+1,1" and so on.
  std::string ids;        // the id table expected (status 0)
};

// The id table when the three id columns hold whole numbers and keep them: the header and no rows.
// The file is still written, so successful cases expect this text and not an absent file.
const std::string NoIds = "column,id,number\n";

// How ids become numbers, by two cases. In a column of whole numbers the value counts and not the
// spelling, so 007 and +7 are both subject 7 and their rows join in one series. A single text id
// changes the whole column: with 12 and P3, the 12 is no longer kept but becomes 1, and P3 becomes
// 2. The choice is made per column, so text subjects do not renumber the tasks beside them.
const std::vector<ImportCase>& importCases() {
  static const std::vector<ImportCase> cases = {
      {"default columns, whole-number ids kept, series in order of first appearance",
       "subject,condition,task,time\n3,1,2,0\n-4,1,1,10\n3,1,2,250\n3,1,2,600\n-4,1,1,400\n", {}, 0, "",
       "3 1 2 3 0 250 600\n-4 1 1 2 10 400\n", NoIds},
      {"other columns ignored, named columns found anywhere",
       "rt,block,note,cond,participant\n0,1,x,2,7\n500,1,y,2,7\n", {"--columns", "subject=participant,condition=cond,task=block,time=rt"},
       0, "", "7 2 1 2 0 500\n", NoIds},
      {"only some keys given, the rest keep their default names",
       "subject,condition,task,t\n1,1,1,5\n", {"--columns", "time=t"}, 0, "", "1 1 1 1 5\n", NoIds},
      {"text ids numbered by first appearance, per column",
       "subject,condition,task,time\nanna,pre,1,0\nbob,pre,1,0\nanna,post,1,0\nanna,pre,1,9\n", {}, 0, "",
       "1 1 1 2 0 9\n2 1 1 1 0\n1 2 1 1 0\n",
       "column,id,number\nsubject,anna,1\nsubject,bob,2\ncondition,pre,1\ncondition,post,2\n"},
      {"one text id makes the whole column numbered, the numbers among it too",
       "subject,condition,task,time\n12,1,1,0\nP3,1,1,0\n12,1,1,5\n", {}, 0, "", "1 1 1 2 0 5\n2 1 1 1 0\n",
       "column,id,number\nsubject,12,1\nsubject,P3,2\n"},
      {"whole-number ids written differently are one id",
       "subject,condition,task,time\n007,1,1,0\n+7,1,1,5\n", {}, 0, "", "7 1 1 2 0 5\n", NoIds},
      {"whole-number ids at the ends of the 16-bit range",
       "subject,condition,task,time\n-32768,32767,0,1\n", {}, 0, "", "-32768 32767 0 1 1\n", NoIds},
      {"RFC 4180 quoting: delimiters, doubled quotes and line ends inside quotes",
       "subject,condition,task,time\n\"Smith, J\",\"say \"\"hi\"\"\",\"two\nlines\",\"12\"\n", {}, 0, "",
       "1 1 1 1 12\n",
       "column,id,number\nsubject,\"Smith, J\",1\ncondition,\"say \"\"hi\"\"\",1\ntask,\"two\nlines\",1\n"},
      {"a byte-order mark and CRLF line ends",
       "\xEF\xBB\xBFsubject,condition,task,time\r\n1,1,1,5\r\n1,1,1,7\r\n", {}, 0, "", "1 1 1 2 5 7\n", NoIds},
      {"blank lines are no rows; the last row needs no line end",
       "subject,condition,task,time\n\n1,1,1,5\n\n\n1,1,1,7", {}, 0, "", "1 1 1 2 5 7\n", NoIds},
      {"tab delimiter",
       "subject\tcondition\ttask\ttime\n1\t2\t3\t4.5\n", {"--delimiter", "tab"}, 0,
       "Note: column 4 ('time'): warning: rounding to whole ms moves 1 of 1 times by more than a tenth of a ms; if "
       "they are not in ms, give their unit with --time-unit (--time-unit s), or keep their fractions with a finer "
       "--to-unit\n",
       "1 2 3 1 5\n", NoIds},
      {"semicolon delimiter with decimal commas left alone in other columns",
       "subject;condition;task;time;rate\n1;2;3;4;0,5\n", {"--delimiter", ";"}, 0, "", "1 2 3 1 4\n", NoIds},
      {"seconds to milliseconds",
       "subject,condition,task,time\n1,1,1,0.258\n1,1,1,1.381\n1,1,1,607.631\n", {"--time-unit", "s"}, 0, "",
       "1 1 1 3 258 1381 607631\n", NoIds},
      {"microseconds to milliseconds, half away from zero",
       "subject,condition,task,time\n1,1,1,1500\n1,1,1,2499\n1,1,1,-1500\n", {"--time-unit", "us"}, 0,
       "Note: column 4 ('time'): warning: rounding to whole ms moves 3 of 3 times by more than a tenth of a ms; if "
       "they are not in us, give their unit with --time-unit (--time-unit ms), or keep their fractions with a finer "
       "--to-unit\n"
       "Note: line 3, column 4 ('time'): warning: rounding to whole ms makes 1 pair of different successive times "
       "in a series equal (the first pair ends on this line); if they are not in us, give their unit with "
       "--time-unit (--time-unit ms), or keep them apart with a finer --to-unit\n"
       "Note: line 4, column 4 ('time'): warning: the times of subject '1', condition '1', task '1' go back on "
       "this line, from 2 to -2 ms (once in the series); two sessions or a clock reset? A column that tells them "
       "apart can join the key, as in --columns task=task+session\n",
       "1 1 1 3 2 2 -2\n", NoIds},
      {"milliseconds to microseconds",
       "subject,condition,task,time\n1,1,1,1.5\n", {"--to-unit", "us"}, 0, "", "1 1 1 1 1500\n", NoIds},
      {"milliseconds to seconds", "subject,condition,task,time\n1,1,1,2500\n1,1,1,2499\n", {"--to-unit", "s"}, 0,
       "Note: column 4 ('time'): warning: rounding to whole s moves 2 of 2 times by more than a tenth of a s; if "
       "they are not in ms, give their unit with --time-unit (--time-unit s), or keep their fractions with a finer "
       "--to-unit\n"
       "Note: line 3, column 4 ('time'): warning: the times of subject '1', condition '1', task '1' go back on "
       "this line, from 3 to 2 s (once in the series); two sessions or a clock reset? A column that tells them "
       "apart can join the key, as in --columns task=task+session\n",
       "1 1 1 2 3 2\n", NoIds},
      {"empty items of --columns are ignored, and an attached value is the option's own",
       "subject,condition,task,t\n1,1,1,5\n", {"--columns=,time=t,", "--delimiter=,"}, 0, "", "1 1 1 1 5\n",
       NoIds},

      // Warnings: the table is imported, and the Note lines after Done say what rounding did.
      {"seconds read as milliseconds: most times move and successive ones join",
       "subject,condition,task,time\n1,1,1,0.512\n1,1,1,1.204\n1,1,1,1.388\n1,1,1,2.951\n2,1,1,0.25\n", {}, 0,
       "Note: column 4 ('time'): warning: rounding to whole ms moves 4 of 5 times by more than a tenth of a ms; if "
       "they are not in ms, give their unit with --time-unit (--time-unit s), or keep their fractions with a finer "
       "--to-unit\n"
       "Note: line 3, column 4 ('time'): warning: rounding to whole ms makes 2 pairs of different successive times "
       "in a series equal (the first pair ends on this line); if they are not in ms, give their unit with "
       "--time-unit (--time-unit s), or keep them apart with a finer --to-unit\n",
       "1 1 1 4 1 1 1 3\n2 1 1 1 0\n", NoIds},
      {"a tenth exactly is no move, and half of the times moved is not most",
       "subject,condition,task,time\n1,1,1,10.1\n1,1,1,20.9\n1,1,1,30.11\n1,1,1,40.89\n1,1,1,50\n1,1,1,60.5\n",
       {}, 0,
       "", "1 1 1 6 10 21 30 41 50 61\n", NoIds},
      {"equal times stay equal, and times of other series are no neighbours",
       "subject,condition,task,time\n1,1,1,7.2\n2,1,1,7.4\n1,1,1,7.2\n1,1,1,9\n2,1,1,9\n", {}, 0,
       "Note: column 4 ('time'): warning: rounding to whole ms moves 3 of 5 times by more than a tenth of a ms; if "
       "they are not in ms, give their unit with --time-unit (--time-unit s), or keep their fractions with a finer "
       "--to-unit\n",
       "1 1 1 3 7 7 9\n2 1 1 2 7 9\n", NoIds},
      {"a time in seconds: no finer unit left to suggest",
       "subject,condition,task,time\n1,1,1,-0.4\n1,1,1,0.4\n", {"--time-unit", "ms", "--to-unit", "us"}, 0, "",
       "1 1 1 2 -400 400\n", NoIds},
      {"below a unit, of both signs, rounded to zero",
       "subject,condition,task,time\n1,1,1,-0.4\n1,1,1,0.4\n1,1,1,0.04\n", {"--time-unit", "us", "--to-unit", "us"},
       0,
       "Note: column 4 ('time'): warning: rounding to whole us moves 2 of 3 times by more than a tenth of a us; if "
       "they are not in us, give their unit with --time-unit (--time-unit ms)\n"
       "Note: line 3, column 4 ('time'): warning: rounding to whole us makes 2 pairs of different successive times "
       "in a series equal (the first pair ends on this line); if they are not in us, give their unit with "
       "--time-unit (--time-unit ms)\n",
       "1 1 1 3 0 0 0\n", NoIds},
      {"a header alone gives an empty interval file", "subject,condition,task,time\n", {}, 0, "", "", NoIds},

      // Raw exports: --where, --skip-missing, keys that join columns, times that go back.
      {"--where keeps the matching rows before any check; one column named twice matches either value",
       "subject,condition,task,time,kind\n1,1,1,0,press\n1,1,1,,instruction\n1,1,1,300, press \n1,1,1,x,feedback\n"
       "1,1,1,900,probe\n",
       {"--where", "kind=press", "--where=kind=probe"}, 0, "", "1 1 1 3 0 300 900\n", NoIds},
      {"--where with != leaves rows out, and conditions on two columns must both hold",
       "subject,condition,task,time,kind\n1,1,1,0,press\n2,1,1,5,press\n1,1,1,300,instruction\n1,1,1,600,\n",
       {"--where", "kind!=instruction", "--where", "subject=1"}, 0, "", "1 1 1 2 0 600\n", NoIds},
      {"--where that keeps no row: an empty file and a warning",
       "subject,condition,task,time,kind\n1,1,1,0,press\n1,1,1,5,press\n", {"--where", "kind=Press"}, 0,
       "Note: warning: --where keeps none of the 2 rows\n", "", NoIds},
      {"--where naming a column the header lacks", "subject,condition,task,time\n1,1,1,0\n",
       {"--where", "trial!=x"}, 3, "Note: line 1: the header has no column 'trial' (named by --where trial!=x)\n", "",
       ""},
      {"--skip-missing: every way of saying no value, in any letter case, one note per column and reason",
       "subject,condition,task,time\n1,1,1,0\n1,1,1,\n1,1,1,NA\n1,1,1, na\n1,1,1,NaN\n1,1,1,null\n1,1,1,undefined\n"
       ",1,1,7\nNA,1,1,8\n1,1,1,300\n1,1,1,UNDEFINED\nP2,1,1,5\n",
       {"--skip-missing"}, 0,
       "Note: column 1 ('subject'): 1 row left out whose subject is empty, on line 9\n"
       "Note: column 1 ('subject'): 1 row left out whose subject is 'NA', on line 10\n"
       "Note: column 4 ('time'): 1 row left out whose time is empty, on line 3\n"
       "Note: column 4 ('time'): 2 rows left out whose time is 'NA', the first on line 4\n"
       "Note: column 4 ('time'): 1 row left out whose time is 'NaN', on line 6\n"
       "Note: column 4 ('time'): 1 row left out whose time is 'null', on line 7\n"
       "Note: column 4 ('time'): 2 rows left out whose time is 'undefined', the first on line 8\n",
       "1 1 1 2 0 300\n2 1 1 1 5\n", "column,id,number\nsubject,1,1\nsubject,P2,2\n"},
      {"--skip-missing counts a row under its first missing field, left to right",
       "time,subject,condition,task\nnull,,1,1\n5,1,,1\n9,1,1,1\n", {"--skip-missing"}, 0,
       "Note: column 1 ('time'): 1 row left out whose time is 'null', on line 2\n"
       "Note: column 3 ('condition'): 1 row left out whose condition is empty, on line 3\n",
       "1 1 1 1 9\n", NoIds},
      {"without --skip-missing a time written as NA is refused, with the advice",
       "subject,condition,task,time\n1,1,1,NA\n1,1,1,n/a\n", {}, 3,
       "Note: line 2, column 4 ('time'): the time 'NA' is not a number (--skip-missing leaves out rows without a "
       "value)\n"
       "Note: line 3, column 4 ('time'): the time 'n/a' is not a number\n",
       "", ""},
      {"a key joins columns: one id per pair of values, numbered, in order of first appearance",
       "subject,condition,block,session,time\n1,1,1,1,0\n1,1,1,1,500\n1,1,1,2,20\n1,1,2,1,0\n1,1,1,2,700\n",
       {"--columns", "task=block+session"}, 0, "", "1 1 1 2 0 500\n1 1 2 2 20 700\n1 1 3 1 0\n",
       "column,id,number\ntask,1+1,1\ntask,1+2,2\ntask,2+1,3\n"},
      {"a header column of the whole name is taken whole", "subject,condition,block+session,time\n1,1,7,0\n",
       {"--columns", "task=block+session"}, 0, "", "1 1 7 1 0\n", NoIds},
      {"a joined column the header lacks, and a joined field with a '+' or none",
       "subject,condition,block,session,time\n1,1,1,1+2,0\n1,1,,1,5\n",
       {"--columns", "task=block+session"}, 3,
       "Note: line 2, column 4 ('session'): '1+2' holds a '+', the sign that joins the columns of --columns "
       "task=block+session, so its task would be ambiguous\n"
       "Note: line 3, column 3 ('block'): the task is empty (--skip-missing leaves out rows without a value)\n",
       "", ""},
      {"a column of a joined key that the header lacks", "subject,condition,block,time\n1,1,1,0\n",
       {"--columns", "task=block+session"}, 3,
       "Note: line 1: the header has no column 'session' (joined by --columns task=block+session)\n", "", ""},
      {"two sessions in one series: a warning for every series whose times go back, named by its ids",
       "subject,condition,task,session,time\nP1,a,1,1,1000\nP1,a,1,1,2000\nP2,a,1,1,500\nP1,a,1,2,100\n"
       "P1,a,1,2,900\nP1,a,1,2,50\nP2,a,1,1,400\nP2,a,1,1,400\n",
       {}, 0,
       "Note: line 5, column 5 ('time'): warning: the times of subject 'P1', condition 'a', task '1' go back on "
       "this line, from 2000 to 100 ms (2 times in the series); two sessions or a clock reset? A column that tells "
       "them apart can join the key, as in --columns task=task+session\n"
       "Note: line 8, column 5 ('time'): warning: the times of subject 'P2', condition 'a', task '1' go back on "
       "this line, from 500 to 400 ms (once in the series); two sessions or a clock reset? A column that tells "
       "them apart can join the key, as in --columns task=task+session\n",
       "1 1 1 5 1000 2000 100 900 50\n2 1 1 3 500 400 400\n",
       "column,id,number\nsubject,P1,1\nsubject,P2,2\ncondition,a,1\n"},
      {"the session joined to the key keeps the sessions apart",
       "subject,condition,task,session,time\nP1,a,1,1,1000\nP1,a,1,1,2000\nP1,a,1,2,100\nP1,a,1,2,900\n",
       {"--columns", "task=task+session"}, 0, "", "1 1 1 2 1000 2000\n1 1 2 2 100 900\n",
       "column,id,number\nsubject,P1,1\ncondition,a,1\ntask,1+1,1\ntask,1+2,2\n"},

      // Refused rows: every one gets its note, in line order, and nothing is written.
      {"too few and too many fields",
       "subject,condition,task,time\n1,1,1\n1,1,1,5,6\n1,1,1,5\n", {}, 3,
       "Note: line 2, column 4 ('time'): the row has 3 fields, the header 4\n"
       "Note: line 3, column 5 (''): the row has 5 fields, the header 4\n",
       "", ""},
      {"empty, non-numeric and out-of-range times",
       "subject,condition,task,time\n1,1,1,\n1,1,1,12,5\n1,1,1,\"1,5\"\n1,1,1,2147483648\n", {}, 3,
       "Note: line 2, column 4 ('time'): the time is empty (--skip-missing leaves out rows without a value)\n"
       "Note: line 3, column 5 (''): the row has 5 fields, the header 4\n"
       "Note: line 4, column 4 ('time'): the time '1,5' is not a number\n"
       "Note: line 5, column 4 ('time'): the time '2147483648' ms lies beyond -2147483648 to 2147483647 ms once "
       "converted\n",
       "", ""},
      {"a time beyond 32 bits only once converted",
       "participant,condition,task,t\n1,1,1,2147483.647\n1,1,1,2147483.648\n",
       {"--time-unit", "s", "--columns", "time=t,subject=participant"}, 3,
       "Note: line 3, column 4 ('t'): the time '2147483.648' s lies beyond -2147483648 to 2147483647 ms once "
       "converted\n",
       "", ""},
      {"whole-number ids out of the 16-bit range, and an empty id",
       "subject,condition,task,time\n32768,1,1,0\n1,-32769,1,0\n1,1,,0\n1,1,1,0\n", {}, 3,
       "Note: line 2, column 1 ('subject'): the subject 32768 is outside -32768 to 32767 (a column of whole "
       "numbers keeps them)\n"
       "Note: line 3, column 2 ('condition'): the condition -32769 is outside -32768 to 32767 (a column of whole "
       "numbers keeps them)\n"
       "Note: line 4, column 3 ('task'): the task is empty (--skip-missing leaves out rows without a value)\n",
       "", ""},
      {"broken quoting, with the rows after it still checked",
       "subject,condition,task,time\n1,1,1,a\"b\n1,\"x\"y,1,5\n1,1,1,zz\n1,1,1,\"open\n", {}, 3,
       "Note: line 2, column 4 ('time'): broken quoting: a quote inside an unquoted field, text after a closing "
       "quote, or a quoted field that is never closed\n"
       "Note: line 3, column 2 ('condition'): broken quoting: a quote inside an unquoted field, text after a "
       "closing quote, or a quoted field that is never closed\n"
       "Note: line 4, column 4 ('time'): the time 'zz' is not a number\n"
       "Note: line 5, column 4 ('time'): broken quoting: a quote inside an unquoted field, text after a closing "
       "quote, or a quoted field that is never closed\n",
       "", ""},
      {"a row after a multi-line quoted field is known by its own line",
       "subject,condition,task,time\n\"a\nb\",1,1,5\n1,1,1,x\n", {}, 3,
       "Note: line 4, column 4 ('time'): the time 'x' is not a number\n", "", ""},
      {"CRLF line ends count lines once", "subject,condition,task,time\r\n1,1,1,5\r\n1,1,1,\r\n", {}, 3,
       "Note: line 3, column 4 ('time'): the time is empty (--skip-missing leaves out rows without a value)\n", "", ""},
      {"the wrong delimiter shows as missing columns", "subject;condition;task;time\n1;1;1;5\n", {}, 3,
       "Note: line 1: the header has no column 'subject' (name the subject column with --columns subject=NAME)\n"
       "Note: line 1: the header has no column 'condition' (name the condition column with --columns "
       "condition=NAME)\n"
       "Note: line 1: the header has no column 'task' (name the task column with --columns task=NAME)\n"
       "Note: line 1: the header has no column 'time' (name the time column with --columns time=NAME)\n",
       "", ""},
      {"a column named by --columns that the header lacks", "subject,condition,task,time\n1,1,1,5\n",
       {"--columns", "time=rt"}, 3,
       "Note: line 1: the header has no column 'rt' (named by --columns time=rt)\n", "", ""},
      {"a header naming a used column twice", "subject,time,condition,task,time\n1,1,1,1,5\n", {}, 3,
       "Note: line 1, column 5 ('time'): the header names column 2 'time' too\n", "", ""},
      {"an empty file", "", {}, 3, "Note: line 1: the file holds no header row\n", "", ""},
      {"a file of blank lines", "\n\r\n  \n", {}, 3, "Note: line 1: the file holds no header row\n", "", ""},
  };
  // A reference to the static vector, which lives until the program ends, so the caller may keep
  // references to single cases while it loops.
  return cases;
}

// Walks through the cases above. A success is checked by its messages, both output files and the
// list of files; a refusal by its messages and by the input being the one file left.
TEST(ImportCommand, TableOfCases) {
  for (const ImportCase& c : importCases()) {
    SCOPED_TRACE(c.name);
    // A new folder for every case. With a shared one, the out.txt of an earlier success would
    // still be there when a refused case checks that nothing was written.
    TemporaryDirectory directory;
    writeWholeFile(directory.file("in.csv"), c.csv);
    // A copy, since the cases are const and the two file names still have to be added behind the
    // options.
    std::vector<std::string> arguments = c.options;
    arguments.push_back("in.csv");
    arguments.push_back("out.txt");
    Outcome outcome = runIn(directory, arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.errors;
    if (c.status == 0) {
      // Start of the second line, where the notes begin. The Done line has counts that differ from
      // case to case, so just its beginning is checked here; its full wording has tests of its
      // own. Should there be no line end, find gives npos and adding 1 wraps to 0, so substr below
      // stays in range.
      const std::size_t afterDone = outcome.errors.find('\n') + 1;
      // rfind with position 0 can match at the very start and nowhere else, which makes this a
      // test for "begins with". A plain find would also accept a Done line that stands after some
      // other message.
      EXPECT_EQ(outcome.errors.rfind("Done: ", 0), 0u) << outcome.errors;
      EXPECT_EQ(outcome.errors.substr(afterDone), c.notes);
      EXPECT_EQ(readWholeFile(directory.file("out.txt")), c.intervals);
      EXPECT_EQ(readWholeFile(directory.file("out.txt.ids.csv")), c.ids);
      // These three and no others: a temporary file left beside the outputs would show up here.
      EXPECT_EQ(filesIn(directory), (std::vector<std::string>{"in.csv", "out.txt", "out.txt.ids.csv"}));
    } else {
      // The whole text, not a part of it, so a refused table must not print a Done line or a note
      // beyond those listed. Several cases hold two or more bad rows and expect a note for each,
      // which shows that checking goes on after the first.
      EXPECT_EQ(outcome.errors, Refused + c.notes);
      // Neither out.txt nor the id table may exist, not even empty, although some refused tables
      // contain good rows before or after the bad ones.
      EXPECT_EQ(filesIn(directory), std::vector<std::string>{"in.csv"});
    }
    EXPECT_EQ(readWholeFile(directory.file("in.csv")), c.csv) << "the input is never changed";
  }
}

// The full Done line when every row is used. Subject 1 has two of the three rows and subject 2 has
// one, hence 2 series from 3 rows. The rows of subject 1 are not adjacent, so rows are gathered by
// key and not by runs of equal ids.
TEST(ImportCommand, SaysWhatItWrote) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("in.csv"), "subject,condition,task,time\n1,1,1,0\n2,1,1,0\n1,1,1,5\n");
  Outcome outcome = runIn(directory, {"in.csv", "out.txt"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "Done: 2 series from 3 rows of 'in.csv' written in 'out.txt'; ids in 'out.txt.ids.csv'\n");
}

TEST(ImportCommand, SaysHowManyRowsItUsedWhenRowsWereLeftOut) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("in.csv"),
                 "subject,condition,task,time,kind\n1,1,1,0,press\n1,1,1,,press\n1,1,1,5,note\n1,1,1,9,press\n");
  // Options and their values come first and the two files last. --ids-output replaces the default
  // name of the id table, so out.txt.ids.csv must not appear in the list of files below.
  Outcome outcome = runIn(directory, {"--where", "kind=press", "--skip-missing", "--ids-output", "study.csv", "in.csv",
                                      "out.txt"});
  EXPECT_EQ(outcome.status, 0);
  // "2 of 4 rows" takes the place of the plain "3 rows" in the test above, so the line itself
  // tells the reader that rows were left out. The note follows on a line of its own.
  EXPECT_EQ(outcome.errors,
            "Done: 1 series from 2 of 4 rows of 'in.csv' written in 'out.txt'; ids in 'study.csv'\n"
            "Note: column 4 ('time'): 1 row left out whose time is empty, on line 3\n");
  EXPECT_EQ(readWholeFile(directory.file("out.txt")), "1 1 1 2 0 9\n");
  // The id table has its usual content under the other name; the option changes where it goes and
  // not what it holds.
  EXPECT_EQ(readWholeFile(directory.file("study.csv")), NoIds);
  EXPECT_EQ(filesIn(directory), (std::vector<std::string>{"in.csv", "out.txt", "study.csv"}));
}

TEST(ImportCommand, ARefusedTableLeavesEarlierFilesAsTheyWere) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("in.csv"), "subject,condition,task,time\n1,1,1,0\n1,1,1,oops\n");
  writeWholeFile(directory.file("out.txt"), "earlier report\n");
  writeWholeFile(directory.file("out.txt.ids.csv"), "earlier ids\n");
  Outcome outcome = runIn(directory, {"in.csv", "out.txt"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(readWholeFile(directory.file("out.txt")), "earlier report\n");
  EXPECT_EQ(readWholeFile(directory.file("out.txt.ids.csv")), "earlier ids\n");
  EXPECT_EQ(filesIn(directory), (std::vector<std::string>{"in.csv", "out.txt", "out.txt.ids.csv"}));
}

// The counterpart of the refused table above: the same two earlier files, now with a good CSV.
// Both must hold the new content alone, with nothing of the longer earlier text left behind the
// new bytes.
TEST(ImportCommand, ASuccessfulImportReplacesEarlierFiles) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("in.csv"), "subject,condition,task,time\n1,1,1,0\n");
  writeWholeFile(directory.file("out.txt"), "earlier report\n");
  writeWholeFile(directory.file("out.txt.ids.csv"), "earlier ids\n");
  EXPECT_EQ(runIn(directory, {"in.csv", "out.txt"}).status, 0);
  EXPECT_EQ(readWholeFile(directory.file("out.txt")), "1 1 1 1 0\n");
  EXPECT_EQ(readWholeFile(directory.file("out.txt.ids.csv")), NoIds);
  // A temporary file is commonly created readable by its owner alone, and a rename would carry
  // that mode over to the output. The check looks at the right of others to read, and so presumes
  // a umask that leaves this right to new files, such as 022.
  auto mode = std::filesystem::status(directory.file("out.txt")).permissions();
  EXPECT_NE(mode & std::filesystem::perms::others_read, std::filesystem::perms::none)
      << "the file gets the usual mode, not the temporary file's private one";
}

// Two failures outside the table's content, told apart by status: 1 when the input cannot be read,
// 2 when the output cannot be written. Each gives one Error line that names the file, with no
// notes.
TEST(ImportCommand, FilesThatCannotBeOpenedOrWritten) {
  TemporaryDirectory directory;
  Outcome missing = runIn(directory, {"absent.csv", "out.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors, "Error: the file 'absent.csv' cannot be opened or read\n");

  writeWholeFile(directory.file("in.csv"), "subject,condition,task,time\n1,1,1,0\n");
  // The folder in the output path does not exist, and the command must not create it: the list of
  // files below would show it. As that list is taken after both runs, it also proves that the
  // missing input left no out.txt.
  Outcome unwritable = runIn(directory, {"in.csv", "no-such-folder/out.txt"});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.errors, "Error: the file 'no-such-folder/out.txt' cannot be written\n");
  EXPECT_EQ(filesIn(directory), std::vector<std::string>{"in.csv"});
}

// Checks the two limits that the 16-bit numbers of the interval file set: at most 32767 times in a
// series, and at most 32767 numbered ids in a column. Both are tested one step beyond the limit,
// and the series length also exactly on it.
TEST(ImportCommand, SeriesAndIdLimits) {
  TemporaryDirectory directory;
  std::string longSeries = "subject,condition,task,time\n";
  for (int i = 0; i < 32769; ++i) longSeries += "s1,1,1," + std::to_string(i) + "\n";
  writeWholeFile(directory.file("long.csv"), longSeries);
  Outcome tooLong = runIn(directory, {"long.csv", "out.txt"});
  EXPECT_EQ(tooLong.status, 3);
  EXPECT_EQ(tooLong.errors,
            "Error: the table 'long.csv' cannot be imported; nothing was written\n"
            "Note: line 32769, column 4 ('time'): the series of subject 's1', condition '1', task '1' reaches "
            "32768 times; a series holds at most 32767\n");

  std::string fullSeries = "subject,condition,task,time\n";
  // One time fewer than the first count refused: 32767 times must still be imported.
  for (int i = 0; i < 32767; ++i) fullSeries += "1,1,1," + std::to_string(i) + "\n";
  writeWholeFile(directory.file("full.csv"), fullSeries);
  EXPECT_EQ(runIn(directory, {"full.csv", "full.txt"}).status, 0);
  // The first 18 characters hold the ids, the count and the first three times, enough to show that
  // the count is written as 32767 without comparing the whole long line.
  EXPECT_EQ(readWholeFile(directory.file("full.txt")).substr(0, 18), "1 1 1 32767 0 1 2 ");

  std::string manyIds = "subject,condition,task,time\n";
  for (int i = 0; i < 32768; ++i) manyIds += "p" + std::to_string(i) + ",1,1,0\n";
  writeWholeFile(directory.file("ids.csv"), manyIds);
  Outcome exhausted = runIn(directory, {"ids.csv", "out.txt"});
  EXPECT_EQ(exhausted.status, 3);
  EXPECT_EQ(exhausted.errors,
            "Error: the table 'ids.csv' cannot be imported; nothing was written\n"
            "Note: line 32769, column 1 ('subject'): the subject 'p32767' would be the 32768th different one; "
            "text ids are numbered 1 to 32767\n");
}

// The arguments are complete here, file names included, unlike the options of the table above.
// reason is the middle of the expected message; the test adds the command's name before it and the
// pointer to the help after it.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string reason;
};

// Mistakes that the command line alone shows, with the exact reason for each. Several cases guard
// the input against being overwritten: "./in.csv" is the same file as "in.csv" though spelled
// otherwise, and output x has the default id table x.ids.csv, which is the input there. The id
// table must also not share a path with the output, nor go to standard output.
TEST(ImportCommand, CommandLineMistakesGiveOneLineAndStatus64) {
  const UsageCase cases[] = {
      {{"in.csv"}, "a CSV and an OUTPUT file are needed"},
      {{"--columns", "speaker=p", "in.csv", "o"}, "unknown key 'speaker' in --columns (keys: subject, condition, task, time)"},
      {{"--columns", "subject", "in.csv", "o"}, "--columns takes key=name pairs, not 'subject'"},
      {{"--columns", "subject=", "in.csv", "o"}, "--columns gives no column name for subject"},
      {{"--columns", "time=a,time=b", "in.csv", "o"}, "--columns names time twice"},
      {{"--columns", "subject=time", "in.csv", "o"}, "--columns gives subject and time the same column 'time'"},
      {{"--time-unit", "min", "in.csv", "o"}, "--time-unit takes s, ms or us"},
      {{"--to-unit", "ns", "in.csv", "o"}, "--to-unit takes s, ms or us"},
      {{"--delimiter", ";;", "in.csv", "o"}, "--delimiter takes one character other than a quote or a line end, or 'tab'"},
      {{"--delimiter", "\"", "in.csv", "o"}, "--delimiter takes one character other than a quote or a line end, or 'tab'"},
      {{"in.csv", "in.csv"}, "OUTPUT or OUTPUT.ids.csv would replace the CSV file itself"},
      {{"in.csv", "./in.csv"}, "OUTPUT or OUTPUT.ids.csv would replace the CSV file itself"},
      {{"x.ids.csv", "x"}, "OUTPUT or OUTPUT.ids.csv would replace the CSV file itself"},
      {{"--ids-output", "./in.csv", "in.csv", "o"}, "OUTPUT or OUTPUT.ids.csv would replace the CSV file itself"},
      {{"--ids-output", "o", "in.csv", "o"}, "--ids-output names OUTPUT itself"},
      {{"--ids-output", "-", "in.csv", "o"}, "--ids-output takes a file path (the id table cannot go to standard output)"},
      {{"in.csv", "-"}, "OUTPUT - writes the records to standard output: give the id table a file with --ids-output FILE"},
      {{"--where", "kind", "in.csv", "o"}, "--where takes COLUMN=VALUE or COLUMN!=VALUE, not 'kind'"},
      {{"--where", "=press", "in.csv", "o"}, "--where takes COLUMN=VALUE or COLUMN!=VALUE, not '=press'"},
      {{"--where", "!=press", "in.csv", "o"}, "--where takes COLUMN=VALUE or COLUMN!=VALUE, not '!=press'"},
      {{"--columns", "task=block+", "in.csv", "o"}, "--columns task=block+ joins an empty column name"},
      {{"--columns", "task=a+b+a", "in.csv", "o"}, "--columns task=a+b+a joins the column 'a' twice"},
  };
  for (const UsageCase& c : cases) {
    TemporaryDirectory directory;
    // A valid table stands ready under both names used as input, so that a status other than 64
    // cannot be blamed on a missing or bad file. x.ids.csv serves the case whose default id table
    // would fall on the input.
    writeWholeFile(directory.file("in.csv"), "subject,condition,task,time\n1,1,1,0\n");
    writeWholeFile(directory.file("x.ids.csv"), "subject,condition,task,time\n1,1,1,0\n");
    Outcome outcome = runIn(directory, c.arguments);
    // The mistake must be found before the table is judged. With --columns time=a,time=b, for
    // example, the header has neither a nor b, and a command that looked at the file first would
    // answer with status 3.
    EXPECT_EQ(outcome.status, 64) << c.reason;
    EXPECT_EQ(outcome.errors, "kestrum-cli import: " + c.reason + " (kestrum-cli import --help lists the options)\n");
    // Some of these command lines name in.csv as an output, so its bytes are compared to show that
    // refusing came before writing.
    EXPECT_EQ(readWholeFile(directory.file("in.csv")), "subject,condition,task,time\n1,1,1,0\n");
  }
  TemporaryDirectory directory;
  // An option that does not exist. Its wording is left open here: the status must be 64 and the
  // message exactly one line, counted by its line ends, so a long usage text would fail.
  Outcome unknown = runIn(directory, {"--bogus", "a", "b"});
  EXPECT_EQ(unknown.status, 64);
  EXPECT_EQ(std::count(unknown.errors.begin(), unknown.errors.end(), '\n'), 1) << unknown.errors;
}

// Help that was asked for is a result and not an error: it goes to out, with status 0 and nothing
// in errors, and it needs no file names.
TEST(ImportCommand, HelpListsTheOptions) {
  TemporaryDirectory directory;
  Outcome help = runIn(directory, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.errors.empty());
  // Pieces of text that the help must contain, so that its layout and wording can change freely
  // around them. Besides options, they cover the default name of the id table, the rule for
  // rounding halves, an example of a joined key, and "-" given as the CSV.
  for (const char* option : {"--columns", "--time-unit", "--to-unit", "--delimiter", "OUTPUT.ids.csv", "half away",
                             "--where", "--skip-missing", "--ids-output", "block+session", "CSV - reads"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
