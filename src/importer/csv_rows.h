// CsvRows: a CSV file read record by record with libcsv (RFC 4180 quoting, CRLF or LF line
// ends, a UTF-8 byte-order mark at the start skipped), each record with the line it starts on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/status_code.h"

enum class CsvRowEnd {
  Complete,       // the record ended at a line end or at the end of the file
  BrokenQuoting,  // a quote stands inside an unquoted field, text follows a closing quote, or a
                  // quoted field is never closed; fields holds the fields before the broken one
};

// line: the line (from 1) on which the record starts; a quoted field may carry it further.
using CsvRowHandler = std::function<void(long line, const std::vector<std::string>& fields, CsvRowEnd end)>;

// Reads path and calls onRow for every record in file order; blank lines are no records.
// After broken quoting, reading goes on at the next line. Returns StatusInputUnreadable when
// the file cannot be opened or read, StatusSuccess otherwise (whatever the records hold).
StatusCode readCsvRows(const std::string& path, char delimiter, const CsvRowHandler& onRow);

// readCsvRows over text held in memory (the same records, lines and broken quoting).
StatusCode readCsvText(std::string_view text, char delimiter, const CsvRowHandler& onRow);
