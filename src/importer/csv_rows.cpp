#include "importer/csv_rows.h"

#include <csv.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char ParserOptions = CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL;

struct CsvReadState {
  const CsvRowHandler* onRow = nullptr;
  std::vector<std::string> fields;
  long line = 1;         // the line being fed to the parser
  long recordStart = 0;  // the line the record in progress started on; 0 between records
};

void onField(void* text, std::size_t length, void* data) {
  auto* state = static_cast<CsvReadState*>(data);
  if (state->recordStart == 0) state->recordStart = state->line;
  state->fields.emplace_back(text == nullptr ? "" : static_cast<const char*>(text), length);
}

void onRecordEnd(int, void* data) {
  auto* state = static_cast<CsvReadState*>(data);
  (*state->onRow)(state->recordStart, state->fields, CsvRowEnd::Complete);
  state->fields.clear();
  state->recordStart = 0;
}

// Whether bytes hold anything the parser takes for a field: blanks and line ends alone make
// no record (the parser skips them at the start of a record), a delimiter does.
bool holdsField(const char* bytes, std::size_t length, char delimiter) {
  for (std::size_t i = 0; i < length; ++i) {
    char c = bytes[i];
    if (c == delimiter) return true;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return true;
  }
  return false;
}

bool startParser(csv_parser& parser, char delimiter) {
  if (csv_init(&parser, ParserOptions) != 0) return false;
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  return true;
}

void reportBroken(CsvReadState& state) {
  long line = state.recordStart != 0 ? state.recordStart : state.line;
  (*state.onRow)(line, state.fields, CsvRowEnd::BrokenQuoting);
  state.fields.clear();
  state.recordStart = 0;
}

// Feeds the parser one line (or the part of it at hand) at a time, so that every record is
// known by the line it starts on; a byte-order mark at the very start is skipped.
struct CsvFeed {
  CsvFeed(char chosen, const CsvRowHandler& onRow) : delimiter(chosen) { state.onRow = &onRow; }
  char delimiter;
  csv_parser parser{};
  bool parserReady = false;
  CsvReadState state;
  bool first = true;
  bool skippingLine = false;  // after broken quoting: the rest of the line is not read
  bool failed = false;

  bool start() { return parserReady = startParser(parser, delimiter); }

  void feed(const char* bytes, std::size_t left) {
    if (first && left > 0) {
      first = false;
      if (left >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        left -= 3;
      }
    }
    while (left > 0 && !failed) {
      const char* end = static_cast<const char*>(std::memchr(bytes, '\n', left));
      std::size_t length = end == nullptr ? left : static_cast<std::size_t>(end - bytes) + 1;
      bool lineEnds = end != nullptr;
      if (!skippingLine) {
        if (state.recordStart == 0 && holdsField(bytes, length, delimiter)) state.recordStart = state.line;
        std::size_t parsed = csv_parse(&parser, bytes, length, onField, onRecordEnd, &state);
        if (parsed != length) {
          if (csv_error(&parser) != CSV_EPARSE) {
            failed = true;
            break;
          }
          reportBroken(state);
          csv_free(&parser);
          parserReady = startParser(parser, delimiter);
          if (!parserReady) {
            failed = true;
            break;
          }
          skippingLine = !lineEnds;
        }
      } else if (lineEnds) {
        skippingLine = false;
      }
      if (lineEnds) ++state.line;
      bytes += length;
      left -= length;
    }
  }

  void finish() {
    if (!failed && csv_fini(&parser, onField, onRecordEnd, &state) != 0) reportBroken(state);
  }

  ~CsvFeed() {
    if (parserReady) csv_free(&parser);
  }
  CsvFeed(const CsvFeed&) = delete;
  CsvFeed& operator=(const CsvFeed&) = delete;
};

}  // namespace

StatusCode readCsvRows(const std::string& path, char delimiter, const CsvRowHandler& onRow) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return StatusInputUnreadable;
  CsvFeed feed(delimiter, onRow);
  if (!feed.start()) {
    (void)std::fclose(file);
    return StatusInputUnreadable;
  }
  std::vector<char> buffer(1 << 16);
  bool readFailed = false;
  for (;;) {
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got == 0) {
      readFailed = std::ferror(file) != 0;
      break;
    }
    feed.feed(buffer.data(), got);
    if (feed.failed) break;
  }
  if (!readFailed) feed.finish();
  (void)std::fclose(file);
  return readFailed || feed.failed ? StatusInputUnreadable : StatusSuccess;
}

StatusCode readCsvText(std::string_view text, char delimiter, const CsvRowHandler& onRow) {
  CsvFeed feed(delimiter, onRow);
  if (!feed.start()) return StatusInputUnreadable;
  feed.feed(text.data(), text.size());
  feed.finish();
  return feed.failed ? StatusInputUnreadable : StatusSuccess;
}
