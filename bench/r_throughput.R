# The R package's time against kestrum-cli's on the throughput files (bench/make_throughput_data.py),
# in ms per series, median of three runs: kestrum-cli writing its CSV (whole process), the package
# on the file's path and on the same series as a long data frame (the call alone, the data frame
# made beforehand), each returning the data frame of that CSV.
#
#   Rscript bench/r_throughput.R KESTRUM_CLI DATA_DIR [THREADS]
#
# DATA_DIR holds lag.txt, entropy.txt and parameters.txt (bench/throughput.sh makes them in
# build-release/throughput). The package is the installed one (R_LIBS to choose it).
args <- commandArgs(trailingOnly = TRUE)
if (length(args) < 2L) stop("usage: Rscript bench/r_throughput.R KESTRUM_CLI DATA_DIR [THREADS]")
cli <- args[1]
data_dir <- args[2]
threads <- if (length(args) >= 3L) as.integer(args[3]) else 1L
library(kestrum)

median_seconds <- function(run, times = 3L) median(vapply(seq_len(times), function(i) system.time(run())[["elapsed"]], 0))

kinds <- list(
  list(file = "lag.txt", series = 200, cli = "lag-correlations",
       fun = function(data) lag_correlations(data, seed = 1, threads = threads)),
  list(file = "entropy.txt", series = 500, cli = "approximate-entropy",
       fun = function(data) approximate_entropy(data, threads = threads)),
  list(file = "parameters.txt", series = 2000, cli = "parameters",
       fun = function(data) parameters(data, seed = 1, threads = threads)))

cat(sprintf("%-20s %7s %14s %14s %16s\n", "procedure", "threads", "cli ms/series", "R path ms", "R data frame ms"))
for (kind in kinds) {
  path <- file.path(data_dir, kind$file)
  out <- tempfile(fileext = ".csv")
  cli_s <- median_seconds(function() {
    status <- system2(cli, c("-y", "-q", "--seed", "1", "--threads", threads, "-p", kind$cli, "--format", "csv", path, out))
    if (status != 0) stop("kestrum-cli failed on ", path)
  })
  long <- read_intervals(path)
  path_s <- median_seconds(function() kind$fun(path))
  frame_s <- median_seconds(function() kind$fun(long))
  # The same table either way; a data frame's carries the ids columns of an import besides.
  from_path <- kind$fun(path)
  attr(from_path, "seed") <- NULL
  stopifnot(identical(from_path, read.csv(out)))
  from_frame <- kind$fun(long)
  stopifnot(identical(from_frame[names(from_path)], from_path))
  cat(sprintf("%-20s %7d %14.3f %14.3f %16.3f\n", kind$cli, threads, 1000 * cli_s / kind$series,
              1000 * path_s / kind$series, 1000 * frame_s / kind$series))
}
