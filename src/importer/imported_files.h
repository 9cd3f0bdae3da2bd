// The files an import writes: the interval data file (one record a line, "subject condition
// task count t0 t1 ...") and its id table, OUTPUT.ids.csv by default (column,id,number).
#pragma once

#include <cstdio>
#include <string>

#include "importer/id_table.h"
#include "importer/long_table.h"
#include "io/status_code.h"


// Writes both files, each first to a temporary file in its own directory that is renamed into
// place only when every byte was written; on failure nothing is left behind. Returns
// StatusSuccess, or StatusOutputUnwritable with failedPath naming the file that failed.
StatusCode writeImportedFiles(const ImportedTable& table, const std::string& outputPath, const std::string& idsPath,
                              std::string& failedPath);
// The same with the id table at idsPathFor(outputPath).
StatusCode writeImportedFiles(const ImportedTable& table, const std::string& outputPath, std::string& failedPath);

// The same with the interval records written to stream (standard output) instead of a file: the
// id table is put in place only once every record reached the stream. failedPath is empty when
// the stream failed.
StatusCode writeImportedStream(const ImportedTable& table, std::FILE* stream, const std::string& idsPath,
                               std::string& failedPath);
