// The frame every record run shares: the input and the classic report opened before the records,
// the write stage's last step, and the run's status once the records are done and the files closed.
#pragma once

#include <string>

#include "io/series_input.h"
#include "io/series_source.h"
#include "io/report_file.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"
#include "pipeline/series_slot.h"

// Opens the input (the file, or the series in memory) and, when the run writes the classic report, the report at outputPath (in
// place or by replacement, as options ask). On failure nothing is left open.
StatusCode openRecordRun(SeriesInput& input, ReportFile& report, const SeriesSource& source,
                         const std::string& outputPath, const RecordRunOptions& options);

// The write stage's last step for a record it wrote: false, with the run's status
// OutputUnwritable, once the file it went to can no longer be written; else it counts as written.
bool finishWrittenRecord(RunTally& tally, const ReportFile& file);

// Closes the input and the report and gives the run's status: an interrupted run discards the
// report and leaves the earlier one; otherwise a report that did not reach its file whole
// outranks whatever status stopped the records.
StatusCode closeRecordRun(SeriesInput& input, ReportFile& report, StatusCode status);
