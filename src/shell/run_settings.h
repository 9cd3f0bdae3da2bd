// RunSettings: the shell's one record of current choices, alive for the whole program run.
// Every field starts at the value below; nothing is stored between program runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/procedure.h"
#include "io/status_code.h"
#include "parameters/dependency/analysis_options.h"
#include "io/study_ids.h"
#include "pipeline/run_options.h"
#include "random/generator.h"

enum class ResultFormat { Report, Csv };

struct RunSettings {
  std::string inputPath;               // kept whole, however long
  std::int16_t inputChosen = 0;        // set each time the Input File dialog closes with OK
  std::string outputPath;
  std::int16_t outputChosen = 0;
  std::int16_t procedurePermutationTest = 0;     // procedure 1, "Lag Correlations"
  std::int16_t procedureApproximateEntropy = 0;  // procedure 2, "Approximate Entropy"
  std::int16_t procedureParameters = 1;          // procedure 3, "Parameters and Statistics"
  AnalysisOptions options;
  double entropyTolerance = 0.2;
  std::int16_t generatorUnseeded = 1;  // cleared when the third procedure first seeds the generator
  StatusCode lastStatus = 0;
  std::string temporaryPath;
  std::string pathDrive;
  std::string pathDirectory;
  std::string pathName;
  std::string pathExtension;
  // The program's one random generator, used by procedures 1 and 3.
  GeneratorState generator;
  // A seed that replaces every clock reading (the command line's --seed); empty: the clock.
  std::optional<std::int16_t> fixedSeed;

  // Our own extensions; each default gives the classic run.
  std::int16_t maxLag = 10;            // procedure 1
  std::int16_t replications = 1000;    // procedure 1
  std::int16_t firstLength = 1;        // procedure 2
  std::int16_t lastLength = 2;         // procedure 2
  RecordRunOptions run;                // threads, keep-going, limits (its diagnostics, results and front stay unset)
  std::string temporaryDirectory;      // where procedure 3's temporary file goes instead of beside the input
  bool keepFailedTemporary = true;     // false: a failed conversion's temporary file is deleted
  bool outputIsStream = false;         // the output is standard output: no overwrite question
  ResultFormat format = ResultFormat::Report;  // Csv: tidy CSV at outputPath instead of the report
  std::string csvPath;                 // with Report: the tidy CSV here as well (empty: none)
  std::string detailsPath;             // procedure 3 with a CSV: the long table of every statistic
  std::vector<std::string> frontOutputs;  // files the front writes from the run's results (HTML,
                                          // plots): asked about as OUTPUT is, after the details
  bool keepResults = false;            // every series' result record comes back in the run's outcome
  bool quietNotes = false;             // messages carry only the notes that explain a failure or a
                                       // series left out (the command line's -q)
  StudyIds ids;                        // the study's own ids (given: our formats carry them)
  std::string idsPath;                 // the file they were read from, as the notes name it
};

// The procedure the three flags choose: the first flag set, in the order above; the parameters
// when none is.
Procedure procedureOf(const RunSettings& settings);

// Sets the three flags so that exactly the one of procedure is set.
void chooseProcedure(RunSettings& settings, Procedure procedure);

// The seed a procedure uses now: fixedSeed when set, else the low 16 bits of the clock.
std::int16_t currentSeed(const RunSettings& settings);
