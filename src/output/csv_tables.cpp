/*
 * Lays out result records as rows of the CSV tables. Headers come from fixed name lists, while
 * rows are built by appending cells one after another, so only the matching order ties a cell to
 * its column. Both follow the sequence head, ids, own columns, bands, tail; a column added to a
 * list needs its cell at the same place in the writer. The header gets its bands from a flag and a
 * computed row from the result's surrogateCount, so a caller has to keep the two in agreement, and
 * likewise for the ids.
 */
#include "output/csv_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parameters/dependency/best_model.h"
#include "output/csv_format.h"

namespace {

// A NaN stands for a missing number, since csvNumber writes it as NA; a value and its absence can
// then take the same path into a row.
const double Missing = std::numeric_limits<double>::quiet_NaN();

// The ids columns are inserted at Head.size(), directly after these four, and head() writes its
// cells in this order.
const std::vector<std::string> Head = {"subject", "condition", "task", "series"};
const std::vector<std::string> IdColumns = {"subject_id", "condition_id", "task_id"};
// Status and reason must stay the last two names: writeLeftOutRow fills everything between the
// head and them with NA.
const std::vector<std::string> Tail = {"times",    "intervals", "merged",   "base_intervals", "base_mean", "base_sd",
                                       "base_min", "base_max",  "warnings", "status",         "reason"};

std::vector<std::string> columns(const std::vector<std::string>& own, bool withTail = true) {
  std::vector<std::string> all = Head;
  all.insert(all.end(), own.begin(), own.end());
  if (withTail) all.insert(all.end(), Tail.begin(), Tail.end());
  return all;
}

// Indexed by model number, so this order must agree with DependencyResult::model and with the
// rmsd_ columns of the parameters table.
const char* const ModelNames[ModelCount] = {"random", "perseveration", "alternation"};

// The columns of one band, after a prefix: the copies' mean, SD, three points, the observed
// value's percentile among them and z.
const char* const BandColumns[] = {"mean", "sd", "p025", "p500", "p975", "percentile", "z"};

std::vector<std::string> bandColumns(const std::string& prefix) {
  std::vector<std::string> names;
  for (const char* column : BandColumns) names.push_back(prefix + column);
  return names;
}

// own, with extra inserted after its first `at` columns.
std::vector<std::string> inserted(std::vector<std::string> own, std::size_t at, const std::vector<std::string>& extra) {
  // own is taken by value, so the shared column lists passed in stay unchanged. The position must
  // not exceed own.size().
  own.insert(own.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
  return own;
}

void appendBand(std::vector<std::string>& cells, const SurrogateSummary& band) {
  // Same order as BandColumns: low, median and high go under p025, p500 and p975.
  for (double value : {band.mean, band.sd, band.low, band.median, band.high, band.percentile, band.z}) {
    cells.push_back(csvNumber(value));
  }
}

// The ids of a series after its head: each the table's id, or NA where it has none.
void appendIds(std::vector<std::string>& cells, const SeriesLabels* labels, const StudyIds& ids) {
  // StudyIdColumns has to equal the number of names in IdColumns, or every later cell of the row
  // shifts against the header.
  for (int column = 0; column < StudyIdColumns; ++column) {
    std::string id;
    // Null labels mean that the series header was not read: the test stops before labelNumber
    // dereferences them, and each ids cell becomes NA.
    const bool found = labels != nullptr && findStudyId(ids, column, labelNumber(*labels, column), id);
    cells.push_back(found ? csvText(id) : std::string(CsvMissing));
  }
}

std::vector<std::string> head(const SeriesLabels& labels, const StudyIds* ids) {
  std::vector<std::string> cells = {csvInteger(labels.subject), csvInteger(labels.condition), csvInteger(labels.task),
                                    csvInteger(labels.ordinal)};
  if (ids != nullptr) appendIds(cells, &labels, *ids);
  return cells;
}

void appendTail(std::vector<std::string>& cells, const SeriesDescriptives& d) {
  // Only computed series come through here, so the status is the constant 0 and the reason is
  // empty; left-out series get theirs in writeLeftOutRow.
  const std::vector<std::string> tail = {csvInteger(d.times),    csvInteger(d.intervals), csvInteger(d.merged),
                                         csvInteger(d.baseIntervals), csvNumber(d.meanBase), csvNumber(d.sdBase),
                                         csvNumber(d.minBase),   csvNumber(d.maxBase),   csvText(d.warnings),
                                         "0",                    ""};
  cells.insert(cells.end(), tail.begin(), tail.end());
}

// The place just after the column of this name: where the bands of a table go.
std::size_t columnAfter(const std::vector<std::string>& names, const std::string& name) {
  // The name must be in the list: a failed find would give size() + 1, past the end. In the
  // entropy table apen_plain has index 9 (four head columns, then the sixth of its own), so the
  // result is 10, the index of the tail's first column.
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
}

void appendMissing(std::vector<std::string>& cells, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) cells.push_back(CsvMissing);
}

}  // namespace

CsvTable csvTableOf(Procedure procedure) {
  switch (procedure) {
    case Procedure::LagCorrelations: return CsvTable::LagCorrelations;
    case Procedure::ApproximateEntropy: return CsvTable::ApproximateEntropy;
    case Procedure::Parameters: break;
  }
  return CsvTable::Parameters;
}

namespace {

// The lists are built once, on the first call, and returned by reference. The band lists are
// derived from the plain ones, so they have to be declared after them.
const std::vector<std::string>& columnsWithoutIds(CsvTable table, bool surrogates) {
  static const std::vector<std::string> lag = columns({"lag", "n", "pairs", "r", "r_exact", "p025", "p500", "p975", "probability",
                                                       "deviation", "replications", "seed", "precision"});
  static const std::vector<std::string> entropy =
      columns({"m", "n", "tolerance", "tolerance_units", "apen", "apen_plain"});
  static const std::vector<std::string> parameters = columns(
      {"bin_width", "bins", "ones", "recuperation", "bins_capped", "pi", "alpha", "alternation_pi", "beta", "run_rows", "a_index",
       "rmsd_c_random", "rmsd_u_random", "rmsd_total_random", "rmsd_c_perseveration", "rmsd_u_perseveration",
       "rmsd_total_perseveration", "rmsd_c_alternation", "rmsd_u_alternation", "rmsd_total_alternation",
       "best_model"});
  static const std::vector<std::string> details =
      columns({"statistic", "k", "model", "observed", "expected", "deviation", "in_fit"}, false);
  static const std::vector<std::string> entropyBands = [] {
    std::vector<std::string> extra = {"surrogates", "surrogate_seed", "surrogates_used"};
    const std::vector<std::string> band = bandColumns("surrogate_");
    extra.insert(extra.end(), band.begin(), band.end());
    // Three counting columns and seven of the band go between the 10 leading columns and the 11 of
    // the tail, which makes 31.
    return inserted(entropy, columnAfter(entropy, "apen_plain"), extra);
  }();
  static const std::vector<std::string> parameterBands = [] {
    std::vector<std::string> extra = {"surrogates", "surrogate_seed", "surrogates_used"};
    // One group of seven columns per model, in the order in which writeParametersRow appends the
    // bands: 3 + 3 * 7 = 24 extra columns.
    for (const char* model : ModelNames) {
      const std::vector<std::string> band = bandColumns(std::string("rmsd_total_") + model + "_surrogate_");
      extra.insert(extra.end(), band.begin(), band.end());
    }
    return inserted(parameters, columnAfter(parameters, "best_model"), extra);
  }();
  static const std::vector<std::string> detailBands = [] {
    std::vector<std::string> extra = {"surrogates_used"};
    const std::vector<std::string> band = bandColumns("surrogate_");
    extra.insert(extra.end(), band.begin(), band.end());
    // The details table has no tail, so its band goes at the very end. It carries the number of
    // copies used but neither the number drawn nor the seed.
    return inserted(details, details.size(), extra);
  }();
  switch (table) {
    case CsvTable::LagCorrelations: return lag;
    case CsvTable::ApproximateEntropy: return surrogates ? entropyBands : entropy;
    case CsvTable::Parameters: return surrogates ? parameterBands : parameters;
    case CsvTable::ParameterDetails: return surrogates ? detailBands : details;
  }
  return lag;
}

}  // namespace

std::vector<std::string> csvColumns(CsvTable table, bool surrogates, bool ids) {
  std::vector<std::string> names = columnsWithoutIds(table, surrogates);
  // Works on a copy of the shared list; the ids land between series and the table's first own
  // column.
  if (ids) names = inserted(names, Head.size(), IdColumns);
  return names;
}

void writeCsvHeader(ReportFile& file, CsvTable table, bool surrogates, bool ids) {
  writeCsvRow(file, csvColumns(table, surrogates, ids));
}

void writeLagRows(ReportFile& file, const LagSeriesResult& result, const StudyIds* ids) {
  const int n = result.descriptives.baseIntervals;
  // Every lag up to the requested maximum gets a row, even one above highestLag, so each series
  // contributes the same maxLag rows whatever its length.
  for (int lag = 1; lag <= result.maxLag; ++lag) {
    std::vector<std::string> cells = head(result.labels, ids);
    // Negative when the lag exceeds the series: n = 5 at lag 7 gives -2, which is written as 0
    // below.
    const int pairs = n - lag;
    const bool tested = lag <= result.test.highestLag;
    // With fewer than three pairs, or a constant part, the correlation says nothing.
    const LagTest none;
    // The untested case binds to an empty LagTest, so lags is not indexed beyond the highest lag
    // tested.
    const LagTest& test = tested ? result.test.lags[static_cast<std::size_t>(lag - 1)] : none;
    const bool defined = tested && pairs >= 3 && test.defined;
    cells.push_back(csvInteger(lag));
    cells.push_back(csvInteger(n));
    cells.push_back(csvInteger(pairs > 0 ? pairs : 0));
    cells.push_back(csvNumber(defined ? test.observed : Missing));
    cells.push_back(csvNumber(defined ? test.exact : Missing));
    // The three points depend on tested alone. With n = 12 and a tested lag 10 there are 2 pairs:
    // r, r_exact, probability and deviation are NA, yet these points are still written.
    cells.push_back(csvNumber(tested ? test.low : Missing));
    cells.push_back(csvNumber(tested ? test.mid : Missing));
    cells.push_back(csvNumber(tested ? test.high : Missing));
    cells.push_back(csvNumber(defined ? test.probability : Missing));
    cells.push_back(csvNumber(defined ? test.deviation : Missing));
    cells.push_back(csvInteger(result.replications));
    cells.push_back(csvInteger(result.seed));
    cells.push_back(result.inDouble ? "double" : "float");
    appendTail(cells, result.descriptives);
    writeCsvRow(file, cells);
  }
}

void writeEntropyRows(ReportFile& file, const EntropySeriesResult& result, const StudyIds* ids) {
  // A last length of zero or less asks for the first length only: first 2 and last 0 give the
  // single row m = 2. A positive last length below the first gives no row.
  const int last = result.lastLength <= 0 ? result.firstLength : result.lastLength;
  for (int m = result.firstLength; m <= last; ++m) {
    const int k = m - result.firstLength;
    // Lengths without a computed value keep their row with NA in apen and apen_plain. With first
    // length 2, last length 4 and two values, m = 2 and 3 have numbers and m = 4 has none.
    const bool computed = k < result.line.valueCount;
    std::vector<std::string> cells = head(result.labels, ids);
    cells.push_back(csvInteger(m));
    cells.push_back(csvInteger(result.descriptives.baseIntervals));
    cells.push_back(csvNumber(result.tolerance));
    cells.push_back(csvNumber(result.toleranceUnits));
    cells.push_back(csvNumber(computed ? result.line.values[k] : Missing));
    cells.push_back(csvNumber(computed ? result.plainValues[k] : Missing));
    if (result.surrogateCount > 0) {
      // A length that was not computed takes a default summary, so the row keeps its full width
      // and surrogates is not read at that index.
      const SurrogateSummary band = computed ? result.surrogates[k] : SurrogateSummary{};
      cells.push_back(csvInteger(result.surrogateCount));
      cells.push_back(csvInteger(result.surrogateSeed));
      cells.push_back(csvInteger(band.used));
      appendBand(cells, band);
    }
    appendTail(cells, result.descriptives);
    writeCsvRow(file, cells);
  }
}

void writeParametersRow(ReportFile& file, const ParametersSeriesResult& result, const StudyIds* ids) {
  std::vector<std::string> cells = head(result.labels, ids);
  const DependencyResult& models = result.models;
  // The cells follow the names of the parameters list one for one, from bin_width to best_model;
  // for each model come C, U and the total.
  const std::vector<std::string> own = {
      csvInteger(result.binWidth),           csvInteger(result.binCount),
      csvInteger(result.ones),               csvNumber(result.recuperation),
      csvFlag(result.binsCapped),            csvNumber(models.pi),
      csvNumber(models.alpha),               csvNumber(models.alternationPi),
      csvNumber(models.beta),
      csvInteger(result.observed.runRows),   csvNumber(result.observed.observedAIndex),
      csvNumber(models.model[0].rmsdC),      csvNumber(models.model[0].rmsdU),
      csvNumber(models.model[0].rmsdTotal),  csvNumber(models.model[1].rmsdC),
      csvNumber(models.model[1].rmsdU),      csvNumber(models.model[1].rmsdTotal),
      csvNumber(models.model[2].rmsdC),      csvNumber(models.model[2].rmsdU),
      csvNumber(models.model[2].rmsdTotal),  modelSetName(bestModels(models))};
  cells.insert(cells.end(), own.begin(), own.end());
  if (result.surrogateCount > 0) {
    cells.push_back(csvInteger(result.surrogateCount));
    cells.push_back(csvInteger(result.surrogateSeed));
    // A copy is used or left out as a whole, so every band of the series counts the same copies.
    cells.push_back(csvInteger(result.surrogates.rmsdTotal[0].used));
    for (const SurrogateSummary& band : result.surrogates.rmsdTotal) appendBand(cells, band);
  }
  appendTail(cells, result.descriptives);
  writeCsvRow(file, cells);
}

void writeParameterDetailRows(ReportFile& file, const ParametersSeriesResult& result, const StudyIds* ids) {
  const ObservedStatistics& observed = result.observed;
  // With copies drawn, the autocorrelation rows carry their band; the other rows have none.
  const SurrogateSummary noBand;
  // Writes one row for one statistic under one model. For each model the loops below call it
  // LagCount times for the autocorrelations, LagCount times for the runs and once for the A index.
  auto row = [&](const char* statistic, const std::string& k, int model, double value, double expected,
                 double deviation, bool inFit, const SurrogateSummary& band) {
    std::vector<std::string> cells = head(result.labels, ids);
    cells.insert(cells.end(), {statistic, k, ModelNames[model], csvNumber(value), csvNumber(expected),
                               csvNumber(deviation), csvFlag(inFit)});
    if (result.surrogateCount > 0) {
      // Having no band is recognised by address, not by content, so callers must pass noBand
      // itself; a copy of it would be written with its used count instead of NA.
      cells.push_back(&band == &noBand ? std::string(CsvMissing) : csvInteger(band.used));
      appendBand(cells, band);
    }
    writeCsvRow(file, cells);
  };
  for (int model = 0; model < ModelCount; ++model) {
    const ModelFit& fit = result.models.model[model];
    for (int k = 1; k <= LagCount; ++k) {
      row("autocorrelation", csvInteger(k), model, observed.observedAutocorrelation[k - 1],
          fit.expectedAutocorrelation[k - 1], fit.autocorrelationDeviation[k - 1], true,
          result.surrogates.autocorrelation[k - 1]);
    }
    for (int k = 1; k <= LagCount; ++k) {
      // in_fit is true only for run lengths within runRows: with runRows 4, the rows up to k = 4
      // say TRUE and longer ones FALSE.
      row("run", csvInteger(k), model, observed.observedRun[k - 1], fit.expectedRun[k - 1], fit.runDeviation[k - 1],
          k <= observed.runRows, noBand);
    }
    row("a_index", CsvMissing, model, observed.observedAIndex, fit.expectedAIndex, fit.aIndexDeviation, true, noBand);
  }
}

void writeLeftOutRow(ReportFile& file, CsvTable table, const LeftOutSeries& series, bool surrogates,
                     const StudyIds* ids) {
  if (table == CsvTable::ParameterDetails) return;
  std::vector<std::string> cells;
  if (series.labelsRead) {
    cells = head(series.labels, ids);
  } else {
    // The ordinal is written even when the labels could not be read, so whoever fills a
    // LeftOutSeries must set it in either case.
    cells = {CsvMissing, CsvMissing, CsvMissing, csvInteger(series.labels.ordinal)};
    if (ids != nullptr) appendIds(cells, nullptr, *ids);
  }
  // Counts without the ids columns, because their cells are already in the row. For entropy
  // without bands, 21 - 4 - 2 = 15 cells are NA, and 4 + 15 + 2 gives the full 21; with ids both
  // sides grow by three.
  appendMissing(cells, columnsWithoutIds(table, surrogates).size() - Head.size() - 2);
  cells.push_back(csvInteger(series.status));
  cells.push_back(csvText(series.reason));
  writeCsvRow(file, cells);
}
