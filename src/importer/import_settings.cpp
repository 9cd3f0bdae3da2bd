/*
 * Gives a ColumnKey its fixed word and cuts a '+'-joined column name into parts; empty parts are
 * kept, so "a++b" gives "a", "", "b", and "" gives one empty name.
 */
#include "importer/import_settings.h"

const char* columnKeyName(ColumnKey key) {
  switch (key) {
    case KeySubject: return "subject";
    case KeyCondition: return "condition";
    case KeyTask: return "task";
    case KeyTime: return "time";
  }
  return "";
}

std::vector<std::string> joinedNames(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = name.find('+', start);
    parts.push_back(name.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) return parts;
    start = plus + 1;
  }
}
