// The files an import writes: the interval data file (one record a line, "subject condition
// task count t0 t1 ...") and beside it OUTPUT.ids.csv (column,id,number for the numbered ids).
#pragma once

#include <string>

#include "importer/long_table.h"
#include "io/status_code.h"

// outputPath + ".ids.csv".
std::string idsPathFor(const std::string& outputPath);

// Writes both files, each first to a temporary file in its own directory that is renamed into
// place only when every byte was written; on failure nothing is left behind. Returns
// StatusSuccess, or StatusOutputUnwritable with failedPath naming the file that failed.
StatusCode writeImportedFiles(const ImportedTable& table, const std::string& outputPath, std::string& failedPath);
