/*
 * Formats computed results as text, either as a block of tables or as one line of numbers per
 * record. A table row gathers one lag or length across the three models, while the numeric line
 * writes each chosen group in a fixed sequence. The caller writes the heading once, before the
 * records, and only for the beautified form. No writer checks for a failed write; the caller looks
 * at report.failed after each record.
 */
#include "parameters/dependency/dependency_writers.h"

namespace {

const char* const TableTitle = "               Model 1        Model 2       Model 3\n";
const char* const TableRule = " ----------------------------------------------------\n";
const char* const TableColumns = " Lag   Obs    Exp    Dev    Exp    Dev    Exp    Dev\n";

// One row of a table: the lag or length, the observed value, then expected and deviation per model.
void writeTableRow(ReportFile& report, int row, double observed, const double (&expected)[ModelCount],
                   const double (&deviation)[ModelCount]) {
  // Three calls build one row, and only the last ends the line. The fields end at columns 4, 11,
  // 18 and 25 up to the deviation of Model 1, then the other deviations end at 39 and 53.
  writeReport(report, "%4d%7.3lf%7.3lf%7.3lf", row, observed, expected[RandomModel], deviation[RandomModel]);
  writeReport(report, "%7.3lf%7.3lf", expected[PerseverationModel], deviation[PerseverationModel]);
  writeReport(report, "%7.3lf%7.3lf\n", expected[AlternationModel], deviation[AlternationModel]);
}

// Writes 21 numbers: 10 lags, 10 run lengths and the A-index. The run deviations are not cut at
// runRows, so the group has the same number of fields for every record.
void writeModelDeviations(ReportFile& report, const ModelFit& fit) {
  for (double deviation : fit.autocorrelationDeviation) writeReport(report, "%7.3lf", deviation);
  for (double deviation : fit.runDeviation) writeReport(report, "%7.3lf", deviation);
  writeReport(report, "%7.3lf", fit.aIndexDeviation);
}

}  // namespace

void writeDependencyHeader(ReportFile& report) {
  writeReport(report, " Dependency statistics on binary-valued series.\n");
  writeReport(report, " $Revision: 3.3 $--$Date: 1999/12/29 20:58:44 $\n");
  writeReport(report, " ----------------------------------------------\n\n");
}

void writeBeautifiedRecord(ReportFile& report, const BinarySeries& series, const ObservedStatistics& observed,
                           const DependencyResult& result) {
  const ModelFit(&model)[ModelCount] = result.model;
  writeReport(report, " Subject %d", series.subject);
  writeReport(report, " -- Condition %d", series.condition);
  writeReport(report, " -- Task %d", series.task);
  writeReport(report, " -- Interval %d", series.interval);
  writeReport(report, " -- Recuperation %6.3lf\n\n", series.recuperation);
  writeReport(report, " Model 1. Estimated pi = %6.3lf\n", result.pi);
  writeReport(report, " Model 2. Estimated pi = %6.3lf -- Estimated alpha = %6.3lf\n", result.pi, result.alpha);
  writeReport(report, " Model 3. Estimated pi = %6.3lf -- Estimated beta = %6.3lf\n", result.alternationPi,
              result.beta);

  writeReport(report, " Autocorrelations\n");
  // The title goes in as an argument of %s, so its text is never read as a format.
  writeReport(report, "%s", TableTitle);
  writeReport(report, "%s", TableRule);
  writeReport(report, "%s", TableColumns);
  for (int k = 0; k < LagCount; ++k) {
    // Results are stored per model but printed per lag, so each row first collects index k from
    // all three.
    const double expected[ModelCount] = {model[0].expectedAutocorrelation[k], model[1].expectedAutocorrelation[k],
                                         model[2].expectedAutocorrelation[k]};
    const double deviation[ModelCount] = {model[0].autocorrelationDeviation[k],
                                          model[1].autocorrelationDeviation[k],
                                          model[2].autocorrelationDeviation[k]};
    writeTableRow(report, k + 1, observed.observedAutocorrelation[k], expected, deviation);
  }
  // The label takes 7 columns and 18 more reach column 25, where the deviation of Model 1 ends;
  // steps of 14 reach the other two.
  writeReport(report, " RMSD C%18.3lf%14.3lf%14.3lf\n", model[0].rmsdC, model[1].rmsdC, model[2].rmsdC);

  writeReport(report, " Runs\n");
  writeReport(report, "%s", TableTitle);
  writeReport(report, "%s", TableRule);
  writeReport(report, "%s", TableColumns);
  // If the fifth run value is the first below the cutoff, runRows is 4 and lengths 1 to 4 are
  // shown, the same ones rmsdU covers. The second test keeps m inside the arrays.
  for (int m = 0; m < observed.runRows && m < LagCount; ++m) {
    const double expected[ModelCount] = {model[0].expectedRun[m], model[1].expectedRun[m], model[2].expectedRun[m]};
    const double deviation[ModelCount] = {model[0].runDeviation[m], model[1].runDeviation[m],
                                          model[2].runDeviation[m]};
    writeTableRow(report, m + 1, observed.observedRun[m], expected, deviation);
  }
  writeReport(report, " RMSD U%18.3lf%14.3lf%14.3lf\n", model[0].rmsdU, model[1].rmsdU, model[2].rmsdU);

  // Width 11 spans the lag and observed columns, so the values line up with the tables above.
  writeReport(report, " A-index =\n%11.3lf%7.3lf%7.3lf", observed.observedAIndex, model[0].expectedAIndex,
              model[0].aIndexDeviation);
  writeReport(report, "%7.3lf%7.3lf", model[1].expectedAIndex, model[1].aIndexDeviation);
  writeReport(report, "%7.3lf%7.3lf\n", model[2].expectedAIndex, model[2].aIndexDeviation);
  writeReport(report, " RMSD TOTAL%14.3lf%14.3lf%14.3lf\n\n", model[0].rmsdTotal, model[1].rmsdTotal,
              model[2].rmsdTotal);
}

void writeNumericRecord(ReportFile& report, const AnalysisOptions& options, const BinarySeries& series,
                        const ObservedStatistics& observed, const DependencyResult& result) {
  const ModelFit(&model)[ModelCount] = result.model;
  // Values carry no names, so a reader finds them by position: with only autocorrelations and
  // models on, a line holds 5 + 10 + 3 = 18 numbers.
  writeReport(report, "%4d%4d%6d%4d%6.3lf", series.subject, series.condition, series.task, series.interval,
              series.recuperation);
  if (options.autocorrelations != 0) {
    for (double value : observed.observedAutocorrelation) writeReport(report, "%7.3lf", value);
  }
  if (options.runs != 0) {
    for (double value : observed.observedRun) writeReport(report, "%7.3lf", value);
  }
  if (options.aIndex != 0) writeReport(report, "%7.3lf", observed.observedAIndex);
  if (options.deviationsRandom != 0) writeModelDeviations(report, model[RandomModel]);
  if (options.deviationsPerseveration != 0) writeModelDeviations(report, model[PerseverationModel]);
  if (options.deviationsAlternation != 0) writeModelDeviations(report, model[AlternationModel]);
  if (options.fit != 0) {
    writeReport(report, "%7.3lf%7.3lf%7.3lf", model[0].rmsdC, model[1].rmsdC, model[2].rmsdC);
    writeReport(report, "%7.3lf%7.3lf%7.3lf", model[0].rmsdU, model[1].rmsdU, model[2].rmsdU);
    // These are signed differences and may be negative, unlike the roots before them.
    writeReport(report, "%7.3lf%7.3lf%7.3lf", model[0].aIndexDeviation, model[1].aIndexDeviation,
                model[2].aIndexDeviation);
  }
  if (options.parameters != 0) {
    // Models 1 and 2 share the first pi, so four numbers cover all three models.
    writeReport(report, "%7.3lf%7.3lf%7.3lf%7.3lf", result.pi, result.alpha, result.alternationPi, result.beta);
  }
  if (options.models != 0) {
    writeReport(report, "%7.3lf%7.3lf%7.3lf", model[0].rmsdTotal, model[1].rmsdTotal, model[2].rmsdTotal);
  }
  writeReport(report, "\n");
}
