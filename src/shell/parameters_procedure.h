// The third procedure's sequence: seed once per program run, name and create the temporary
// binary-series file beside the input, convert, report, compute the dependency report, delete.
#pragma once

#include "shell/procedure_table.h"
#include "shell/result_outputs.h"
#include "shell/run_settings.h"
#include "shell/shell_front.h"

// Splits inputPath into the four path pieces, draws eight letters and creates the file
// temporaryPath exclusively (never replacing a file or following a link; a taken name is drawn
// again). False when no file could be created there.
bool makeTemporaryPath(RunSettings& settings);

// Leaves the final status in lastStatus; false when it has already shown a failure message through
// front. outputs, when given, are put in place after the stages, or thrown away when the conversion
// fails. settings.run goes to the stages as it is (its front included).
bool runParametersProcedure(const ShellFront& front, RunSettings& settings,
                            const ProcedureTable& procedures = builtInProcedures(), ResultOutputs* outputs = nullptr);
