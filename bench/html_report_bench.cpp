// The HTML report and the plot file of 2000 made-up series of each procedure: the page as text
// (no pictures), the whole file with its run-wide figures, and the PDF plot file. Reports the
// page's size as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "output/html_report.h"
#include "output/html_results_fixture.h"
#include "plot/plot_file.h"
#include "plot/plotted_html_report.h"

namespace {

constexpr int Series = 2000;

Procedure procedureOf(const benchmark::State& state) { return static_cast<Procedure>(state.range(0)); }

void pageText(benchmark::State& state) {
  RunResults results = madeUpRunResults(procedureOf(state), Series);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = htmlReportText(results, {});
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void pageFileWithFigures(benchmark::State& state) {
  RunResults results = madeUpRunResults(procedureOf(state), Series);
  const std::string path = "/tmp/kestrum-bench-report.html";
  for (auto _ : state) benchmark::DoNotOptimize(writeHtmlReport(results, path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) {
    std::fseek(file, 0, SEEK_END);
    state.counters["MB"] = static_cast<double>(std::ftell(file)) / 1e6;
    std::fclose(file);
  }
  std::remove(path.c_str());
}

void plotFilePdf(benchmark::State& state) {
  RunResults results = madeUpRunResults(procedureOf(state), Series);
  const std::string path = "/tmp/kestrum-bench-plot.pdf";
  for (auto _ : state) benchmark::DoNotOptimize(writePlotFile(results, path));
  std::remove(path.c_str());
}

}  // namespace

// 0 lag correlations, 1 approximate entropy, 2 parameters.
BENCHMARK(pageText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(pageFileWithFigures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(plotFilePdf)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
