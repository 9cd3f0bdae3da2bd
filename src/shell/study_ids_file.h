// The study's own ids of a run read from an ids file (column,id,number, as import writes it
// beside the interval data file) into the run's settings; every front reads them so.
#pragma once

#include <string>

#include "shell/run_settings.h"

// Reads the ids file at path into settings (ids, idsPath). Returns "" when read, else why the
// file cannot be used ("line 3, column 2: the id is empty"), with settings left without ids.
std::string readStudyIdsFile(const std::string& path, RunSettings& settings);

// True when path names a regular file (an ids file beside the input is read only then).
bool isRegularFile(const std::string& path);
