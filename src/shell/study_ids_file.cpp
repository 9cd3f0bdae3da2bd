/*
 * Loads a study's ids file into the settings and words whatever is wrong with it. readStudyIdsFile
 * returns an empty string on success and otherwise a reason fit to show the user. The settings end
 * up with both the ids and their path, or with neither.
 */
#include "shell/study_ids_file.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "importer/id_table.h"

namespace {

// An ids file holds at most three columns of 32767 ids; anything far larger is no ids file.
constexpr long long MostIdsFileBytes = 64LL << 20;

std::string fault(const IdTableFault& fault) {
  std::string place = "line " + std::to_string(fault.line);
  if (fault.column > 0) place += ", column " + std::to_string(fault.column);
  place += ": ";
  switch (fault.cause) {
    case IdTableCause::None: break;
    // Leaves the place out, since a missing header has no line to point to.
    case IdTableCause::NoHeader: return "it holds no header row (column,id,number)";
    case IdTableCause::WrongHeader: return place + "the header is '" + fault.value + "', not column,id,number";
    case IdTableCause::BrokenQuoting:
      return place + "broken quoting: a quote inside an unquoted field, text after a closing quote, or a quoted "
                     "field that is never closed";
    case IdTableCause::FieldCount: return place + "the row has " + fault.value + " fields, not 3";
    case IdTableCause::UnknownColumn: return place + "'" + fault.value + "' is none of subject, condition, task";
    case IdTableCause::IdEmpty: return place + "the id is empty";
    case IdTableCause::NumberNotWhole: return place + "'" + fault.value + "' is not a whole number from -32768 to 32767";
    case IdTableCause::NumberRepeated:
      return place + fault.label + " " + fault.value + " has an id on line " + std::to_string(fault.otherLine) +
             " already (one id per number)";
    case IdTableCause::IdRepeated:
      return place + "the " + fault.label + " id '" + fault.value + "' has a number on line " +
             std::to_string(fault.otherLine) + " already (one number per id)";
  }
  return place + "unknown fault";
}

}  // namespace

bool isRegularFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file counts; folders, pipes and paths that
  // cannot be looked up do not.
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string readStudyIdsFile(const std::string& path, RunSettings& settings) {
  // Cleared before anything can fail, so ids from an earlier file do not survive a failed load.
  settings.ids = StudyIds{};
  settings.idsPath.clear();
  std::ifstream file(path, std::ios::binary);
  struct stat status {};
  if (!file || ::stat(path.c_str(), &status) != 0) return "it cannot be opened or read";
  // Checked before reading, because the whole file is then held in memory. Exactly 64 MiB still
  // passes.
  if (status.st_size > MostIdsFileBytes) return "it is over 64 MiB, too large for an ids file";
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file is not caught here: it goes on to readIdTable as empty text.
  if (file.bad()) return "it cannot be read";
  IdTableFault found;
  if (readIdTable(text.str(), settings.ids, found) != StatusSuccess) {
    // Drops any ids that were stored before the fault was met.
    settings.ids = StudyIds{};
    return fault(found);
  }
  settings.idsPath = path;
  return {};
}
