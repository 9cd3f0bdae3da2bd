/*
 * Writes an imported table out as interval records and an id table, staging files under temporary
 * names. A StagedFile goes through openStaged, a run of writes, closeStaged and a rename. The
 * writes only note an error in failed and closeStaged reports it, so the functions that format the
 * content need no checks of their own. The fail lambdas discard what is staged and pass back the
 * path to blame. After a rename temporaryPath is cleared, which leaves discardStaged nothing to
 * unlink.
 */
#include "importer/imported_files.h"

#include <csv.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const IdColumnNames[IdKeyCount] = {"subject", "condition", "task"};

// A file written under a temporary name beside its final place.
struct StagedFile {
  std::string finalPath;
  std::string temporaryPath;
  std::FILE* file = nullptr;
  bool failed = false;
};

bool openStaged(StagedFile& staged, const std::string& path) {
  staged.finalPath = path;
  std::filesystem::path place(path);
  std::filesystem::path directory = place.parent_path();
  // The temporary name shares the final file's directory because rename cannot move a file across
  // file systems. mkstemp fills in the six X's in place, so pattern has to be writable;
  // out/data.txt is staged as out/.data.txt.XXXXXX.
  std::string pattern = (directory / ("." + place.filename().string() + ".XXXXXX")).string();
  int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  // The mask can only be read by setting it, so the two umask calls below set 0 and put the old
  // value back; a mask of 022 then gives mode 0644.
  staged.temporaryPath = pattern;
  // mkstemp makes the file private; the final file gets the usual mode for new files.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  staged.file = ::fdopen(descriptor, "w");
  if (staged.file == nullptr) {
    ::close(descriptor);
    ::unlink(staged.temporaryPath.c_str());
    return false;
  }
  return true;
}

void put(StagedFile& staged, const char* format, ...) __attribute__((format(printf, 2, 3)));
void put(StagedFile& staged, const char* format, ...) {
  // After one failed write the later ones do nothing, so failed stays set until closeStaged looks
  // at it.
  if (staged.failed) return;
  va_list arguments;
  va_start(arguments, format);
  if (std::vfprintf(staged.file, format, arguments) < 0) staged.failed = true;
  va_end(arguments);
}

// A CSV field, quoted (RFC 4180) only when it needs to be.
void putCsvField(StagedFile& staged, const std::string& text) {
  if (staged.failed) return;
  // Empty text and text with a blank at either end are quoted as well, so a reader that strips
  // unquoted blanks still gets them. csv_fwrite doubles inner quotes: a"b becomes "a""b".
  bool plain = !text.empty() && text.find_first_of(",\"\r\n") == std::string::npos && text.front() != ' ' &&
               text.back() != ' ' && text.front() != '\t' && text.back() != '\t';
  if (plain) {
    if (std::fputs(text.c_str(), staged.file) < 0) staged.failed = true;
  } else if (csv_fwrite(staged.file, text.data(), text.size()) != 0) {
    staged.failed = true;
  }
}

// Closes the temporary file; true when every byte reached it.
bool closeStaged(StagedFile& staged) {
  if (staged.file == nullptr) return false;
  bool ok = !staged.failed && std::ferror(staged.file) == 0;
  // fclose flushes the last buffered bytes, so a full disk may show up only here. The handle is
  // gone whatever it returns, and clearing file keeps discardStaged from closing it twice.
  if (std::fclose(staged.file) != 0) ok = false;
  staged.file = nullptr;
  return ok;
}

void discardStaged(StagedFile& staged) {
  if (staged.file != nullptr) (void)std::fclose(staged.file);
  staged.file = nullptr;
  if (!staged.temporaryPath.empty()) ::unlink(staged.temporaryPath.c_str());
  staged.temporaryPath.clear();
}

void writeIntervalRecords(StagedFile& staged, const ImportedTable& table) {
  for (const ImportedSeries& series : table.series) {
    put(staged, "%d %d %d %zu", series.ids[0], series.ids[1], series.ids[2], series.times.size());
    for (std::int32_t time : series.times) put(staged, " %" PRId32, time);
    put(staged, "\n");
  }
}

void writeIdTable(StagedFile& staged, const ImportedTable& table) {
  put(staged, "column,id,number\n");
  for (std::size_t key = 0; key < IdKeyCount; ++key) {
    // A column whose ids were whole numbers gets no lines here: the records carry those ids
    // themselves.
    if (!table.numbered[key]) continue;
    const std::vector<std::string>& texts = table.numberedIds[key];
    for (std::size_t i = 0; i < texts.size(); ++i) {
      put(staged, "%s,", IdColumnNames[key]);
      putCsvField(staged, texts[i]);
      // The position from 1 must match the number numberIds put into the records, where the first
      // id seen is 1.
      put(staged, ",%zu\n", i + 1);
    }
  }
}

}  // namespace

StatusCode writeImportedFiles(const ImportedTable& table, const std::string& outputPath, const std::string& idsPath,
                              std::string& failedPath) {
  StagedFile records;
  StagedFile idTable;
  auto fail = [&](const std::string& path) {
    discardStaged(records);
    discardStaged(idTable);
    failedPath = path;
    return StatusOutputUnwritable;
  };
  // Both files are written and closed before either is renamed, so an error while writing leaves
  // the existing files at both paths untouched.
  if (!openStaged(records, outputPath)) return fail(outputPath);
  writeIntervalRecords(records, table);
  if (!closeStaged(records)) return fail(outputPath);
  if (!openStaged(idTable, idsPath)) return fail(idsPath);
  writeIdTable(idTable, table);
  if (!closeStaged(idTable)) return fail(idsPath);
  // The id table goes first: once the records are in place, their ids can be looked up.
  if (std::rename(idTable.temporaryPath.c_str(), idsPath.c_str()) != 0) return fail(idsPath);
  idTable.temporaryPath.clear();
  if (std::rename(records.temporaryPath.c_str(), outputPath.c_str()) != 0) return fail(outputPath);
  records.temporaryPath.clear();
  return StatusSuccess;
}

StatusCode writeImportedFiles(const ImportedTable& table, const std::string& outputPath, std::string& failedPath) {
  return writeImportedFiles(table, outputPath, idsPathFor(outputPath), failedPath);
}

StatusCode writeImportedStream(const ImportedTable& table, std::FILE* stream, const std::string& idsPath,
                               std::string& failedPath) {
  StagedFile idTable;
  auto fail = [&](const std::string& path) {
    discardStaged(idTable);
    failedPath = path;
    return StatusOutputUnwritable;
  };
  if (!openStaged(idTable, idsPath)) return fail(idsPath);
  writeIdTable(idTable, table);
  if (!closeStaged(idTable)) return fail(idsPath);
  StagedFile records;
  // The stream is only lent: records has no temporaryPath and is never passed to closeStaged or
  // discardStaged, so the stream stays open for the caller.
  records.file = stream;
  writeIntervalRecords(records, table);
  // put may succeed with the bytes still in the buffer; fflush brings out such late errors before
  // the id table is renamed.
  if (records.failed || std::fflush(stream) != 0 || std::ferror(stream) != 0) return fail({});
  if (std::rename(idTable.temporaryPath.c_str(), idsPath.c_str()) != 0) return fail(idsPath);
  idTable.temporaryPath.clear();
  return StatusSuccess;
}
