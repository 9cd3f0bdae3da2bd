// A first look at a CSV table before it is imported: its delimiter, the names of its header row
// and the fields of its first data row, so that a front can offer the columns to choose from.
#pragma once

#include <string>
#include <vector>

struct TableGlance {
  bool readable = false;             // the file could be opened
  char delimiter = ',';              // ',', ';' or '\t': the one the header holds most of
  std::vector<std::string> names;    // the header row's fields, quotes taken off
  std::vector<std::vector<std::string>> rows;  // the fields of the first GlanceRows data rows
};

inline constexpr int GlanceRows = 20;

// Reads the header and the first GlanceRows lines after it of the file at path (a UTF-8
// byte-order mark skipped; a quoted field is taken to end on its line).
TableGlance glanceAtTable(const std::string& path);

// The header field a key most likely names: the key itself (letter case aside), else one of the
// usual names of exports (participant, subject_id, time_elapsed, block, ...); empty for none.
std::string likelyColumn(const TableGlance& glance, const std::string& key);
