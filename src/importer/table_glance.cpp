/*
 * Reads the start of a delimited text table and guesses which of its columns hold the values an
 * import needs. The header line decides the delimiter, and the same delimiter then splits the
 * header and the rows after it. The column lookup works only on the names gathered this way, so a
 * glance at an unreadable or empty file simply matches nothing.
 */
#include "importer/table_glance.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

std::string lowered(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Splits one line at the delimiter; a field in quotes keeps its delimiters and loses its quotes.
std::vector<std::string> splitLine(const std::string& line, char delimiter) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // Inside quotes a doubled quote stands for one literal quote, so "a ""b""" becomes a "b".
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == delimiter && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

void dropLineEnd(std::string& line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

}  // namespace

TableGlance glanceAtTable(const std::string& path) {
  TableGlance glance;
  std::ifstream file(path, std::ios::binary);
  if (!file) return glance;
  glance.readable = true;
  std::string header;
  std::getline(file, header);
  // A mark left in place would become part of the first column's name and keep it from matching.
  if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
  dropLineEnd(header);
  long best = 0;
  for (const char candidate : {',', ';', '\t'}) {
    const long count = std::count(header.begin(), header.end(), candidate);
    // Strictly greater, so a tie keeps the earlier candidate and a header with none keeps the
    // default: a;b;c,d holds two semicolons and one comma, giving ';'.
    if (count > best) {
      best = count;
      glance.delimiter = candidate;
    }
  }
  if (!header.empty()) glance.names = splitLine(header, glance.delimiter);
  std::string line;
  for (int row = 0; row < GlanceRows && std::getline(file, line); ++row) {
    dropLineEnd(line);
    // A blank line is not stored but still uses up one of the GlanceRows turns.
    if (!line.empty()) glance.rows.push_back(splitLine(line, glance.delimiter));
  }
  return glance;
}

std::string likelyColumn(const TableGlance& glance, const std::string& key) {
  struct Usual {
    const char* key;
    std::vector<const char*> names;
  };
  static const Usual usual[] = {
      {"subject", {"subject", "participant", "subject_id", "participant_id", "pid", "id"}},
      {"condition", {"condition", "cond", "group"}},
      {"task", {"task", "block", "trial_type", "session"}},
      {"time", {"time", "time_elapsed", "onset", "onset_s", "onset_ms", "timestamp", "t"}},
  };
  for (const Usual& entry : usual) {
    if (key != entry.key) continue;
    for (const char* name : entry.names) {
      // Names form the outer loop, so their order outranks column order: for subject, the header
      // id,participant gives participant.
      for (const std::string& field : glance.names) {
        if (lowered(field) == name) return field;
      }
    }
  }
  return {};
}
