// `kestrum-cli import CSV OUTPUT`: a long CSV table (one row per response) written as an
// interval data file, with the wording of every note and message it prints.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs the import with arguments (those after the word "import"), printing to out (help) and
// errors (messages and notes); returns the exit status: 0 written, 1 the CSV cannot be read,
// 2 a file cannot be written, 3 the table was refused (nothing written), 64 a command-line mistake.
int runImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

// runImport on standard output and standard error.
int runImportCommand(const std::vector<std::string>& arguments);
