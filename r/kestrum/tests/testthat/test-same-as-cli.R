# Each procedure's data frame equals read.csv() of kestrum-cli's CSV for the same series and
# options: from the file's path, from the same series as a long data frame, and on generated
# series with failures, with keep_going (the rows of the series left out) and without (an
# error carrying the CLI's notes).

cases <- list(
  list(name = "lag correlations as the classic report has them", fun = lag_correlations,
       args = list(seed = 7), cli = c("-p", "lag-correlations", "--seed", "7")),
  list(name = "lag correlations", fun = lag_correlations,
       args = list(seed = 7, replications = 200), cli = c("-p", "lag-correlations", "--seed", "7", "--replications", "200")),
  list(name = "lag correlations in double, lags to 12", fun = lag_correlations,
       args = list(seed = -3, replications = 50, max_lag = 12, precision = "double"),
       cli = c("-p", "lag-correlations", "--seed", "-3", "--replications", "50", "--max-lag", "12", "--precision", "double")),
  list(name = "approximate entropy", fun = approximate_entropy, args = list(), cli = c("-p", "approximate-entropy")),
  list(name = "approximate entropy, lengths 2 to 3, tolerance 0.3, surrogates", fun = approximate_entropy,
       args = list(lengths = 2:3, tolerance = 0.3, surrogates = 15, seed = 5),
       cli = c("-p", "approximate-entropy", "--lengths", "2-3", "--tolerance", "0.3", "--surrogates", "15", "--seed", "5")),
  list(name = "parameters", fun = parameters, args = list(), cli = c("-p", "parameters")),
  list(name = "parameters with surrogates and a merge threshold", fun = parameters,
       args = list(surrogates = 8, seed = 9, merge_threshold = 150),
       cli = c("-p", "parameters", "--surrogates", "8", "--seed", "9", "--merge-threshold", "150"))
)

quietly <- function(expr) suppressWarnings(suppressMessages(expr))

test_that("the bundled examples give the CLI's CSV, from the path and, as imported, from a data frame", {
  long <- read_intervals(example_file())
  imported <- cli_import(long)
  for (case in cases) {
    cli <- run_cli(case$cli, example_file())
    expect_equal(cli$status, 0L, info = case$name)
    from_path <- quietly(do.call(case$fun, c(list(example_file(), threads = 2), case$args)))
    expect_identical(bare(from_path), cli$csv, info = case$name)
    # A data frame is imported, and its import's ids file gives the ids columns.
    cli_imported <- run_cli(case$cli, imported)
    from_frame <- quietly(do.call(case$fun, c(list(long, threads = 2), case$args)))
    expect_identical(bare(from_frame), cli_imported$csv, info = case$name)
    expect_identical(from_frame[setdiff(names(from_frame), c("subject_id", "condition_id", "task_id"))], bare(from_path),
                     ignore_attr = TRUE, info = case$name)
  }
})

# Series held in memory have no lines: the reason of a series left out names none.
without_lines <- function(frame) {
  if (is.character(frame$reason)) frame$reason <- sub("(\\)), line [0-9]+:", "\\1:", frame$reason)
  frame
}

test_that("generated series with failures give the CLI's rows with keep_going", {
  data <- generated_series()
  path <- write_series_file(data, tempfile(fileext = ".txt"))
  imported <- cli_import(data)
  for (case in cases) {
    cli <- run_cli(c(case$cli, "--keep-going"), path)
    expect_equal(cli$status, 6L, info = case$name)
    from_path <- quietly(do.call(case$fun, c(list(path, threads = 2, keep_going = TRUE), case$args)))
    expect_identical(bare(from_path), cli$csv, info = case$name)
    cli_imported <- run_cli(c(case$cli, "--keep-going"), imported)
    from_frame <- quietly(do.call(case$fun, c(list(data, threads = 2, keep_going = TRUE), case$args)))
    expect_identical(bare(from_frame), without_lines(cli_imported$csv), info = case$name)
    expect_true(any(grepl("line [0-9]+:", cli$csv$reason)), info = case$name)
    expect_true(any(from_frame$status != 0L), info = case$name)
  }
})

test_that("the parameters' details table equals the CLI's --details", {
  details <- tempfile(fileext = ".csv")
  cli <- run_cli(c("-p", "parameters", "--details", details), example_file())
  result <- parameters(example_file(), details = TRUE, threads = 2)
  expect_identical(bare(result), cli$csv)
  expect_identical(attr(result, "details"), read.csv(details))
})

test_that("without keep_going a failing series is an error whose notes are the CLI's", {
  data <- generated_series()
  path <- write_series_file(data, tempfile(fileext = ".txt"))
  cli <- run_cli(c("-p", "approximate-entropy"), path)
  expect_equal(cli$status, 4L)
  failure <- tryCatch(quietly(approximate_entropy(path, threads = 2)), kestrum_error = identity)
  expect_s3_class(failure, "kestrum_error")
  expect_identical(failure$status, 4L)
  expect_identical(failure$notes, cli$notes)
  expect_match(conditionMessage(failure), cli$notes[1], fixed = TRUE)
})

test_that("report = writes kestrum-cli's classic report in each layout", {
  reports <- list(
    list(fun = lag_correlations, args = list(seed = 3), cli = c("-p", "lag-correlations", "--seed", "3")),
    list(fun = approximate_entropy, args = list(lengths = 1:3), cli = c("-p", "approximate-entropy", "--lengths", "1-3")),
    list(fun = parameters, args = list(), cli = c("-p", "parameters")),
    list(fun = parameters, args = list(layout = "all"), cli = c("-p", "parameters", "--layout", "all")),
    list(fun = parameters, args = list(sections = c("runs", "fit")), cli = c("-p", "parameters", "--sections", "runs,fit")))
  for (case in reports) {
    expected <- tempfile()
    expect_equal(system2(cli_path(), c("-y", "-q", "--threads", "2", case$cli, example_file(), expected)), 0L)
    report <- tempfile()
    result <- quietly(do.call(case$fun, c(list(example_file(), report = report, threads = 2), case$args)))
    expect_identical(readLines(report), readLines(expected), info = paste(case$cli, collapse = " "))
    expect_true(nrow(result) > 0L)
  }
})

test_that("the tables are the same at every thread count", {
  data <- generated_series()
  for (fun in list(lag_correlations, approximate_entropy, parameters)) {
    one <- suppressWarnings(fun(data, seed = 2, keep_going = TRUE, threads = 1))
    for (threads in c(3, 8)) {
      expect_identical(suppressWarnings(fun(data, seed = 2, keep_going = TRUE, threads = threads)), one)
    }
  }
})
