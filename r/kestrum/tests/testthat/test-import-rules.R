# Data frames go through the import's own rules: text ids numbered by first appearance and given
# back in the result, times in seconds converted exactly from their decimal text; the numbers
# equal those of kestrum-cli import followed by kestrum-cli.

# Text ids, times in seconds with three decimals (one that a binary double holds just below its
# half: 1.2345 s is 1235 ms only when converted from its decimal text), and whole-number tasks.
seconds_table <- function() {
  set.seed(5)
  rows <- lapply(1:6, function(i) {
    n <- 40 + 10 * i
    t <- round(cumsum(c(0.2, runif(n - 1, 0.3, 1.5))), 3)
    data.frame(participant = sprintf("P%02d", (i + 1) %/% 2), cond = c("fast", "slow")[(i - 1) %% 2 + 1],
               task = 1L, t = t)
  })
  table <- do.call(rbind, rows)
  table$t[3] <- 1.2345
  table$t[4] <- 2.0115
  table
}

import_with_cli <- function(table) {
  intervals <- cli_import(table, c("--time-unit", "s", "--columns", "subject=participant,condition=cond,task=task,time=t"))
  list(intervals = intervals, ids = read.csv(paste0(intervals, ".ids.csv")))
}

test_that("text ids and seconds give the CSV of import + CLI, the ids in their columns", {
  table <- seconds_table()
  imported <- import_with_cli(table)
  columns <- list(subject = "participant", condition = "cond", time = "t", unit = "s", threads = 2)
  procedures <- list(
    list(fun = lag_correlations, args = list(seed = 4, replications = 100), cli = c("-p", "lag-correlations", "--seed", "4", "--replications", "100")),
    list(fun = approximate_entropy, args = list(), cli = c("-p", "approximate-entropy")),
    list(fun = parameters, args = list(), cli = c("-p", "parameters")))
  for (p in procedures) {
    cli <- run_cli(p$cli, imported$intervals)
    result <- suppressMessages(do.call(p$fun, c(list(table), columns, p$args)))
    expect_identical(bare(result), cli$csv)
    expect_identical(names(result)[1:7], c("subject", "condition", "task", "series", "subject_id", "condition_id", "task_id"))
    expect_identical(unique(result$subject_id), sprintf("P%02d", 1:3))
    # The imported file with its ids file beside it, as kestrum-cli reads it.
    from_path <- suppressMessages(do.call(p$fun, c(list(imported$intervals, threads = 2), p$args)))
    expect_identical(bare(from_path), cli$csv)
  }
})

test_that("write_intervals writes the bytes of kestrum-cli import, and read_intervals reads them back", {
  table <- seconds_table()
  imported <- import_with_cli(table)
  path <- tempfile(fileext = ".txt")
  write_intervals(table, path, subject = "participant", condition = "cond", time = "t", unit = "s")
  expect_identical(readLines(path), readLines(imported$intervals))
  expect_identical(readLines(paste0(path, ".ids.csv")), readLines(paste0(imported$intervals, ".ids.csv")))
  back <- read_intervals(path)
  expect_identical(names(back), c("subject", "condition", "task", "time"))
  expect_identical(nrow(back), nrow(table))
  expect_identical(back$time[3:4], c(1235L, 2012L))
  expect_identical(back$subject, match(table$participant, unique(table$participant)))
})

test_that("one numeric vector is one series with ids 1, 1, 1", {
  times <- read_intervals(example_file())
  first <- times$time[times$subject == times$subject[1] & times$condition == times$condition[1] &
                      times$task == times$task[1]]
  path <- write_series_file(data.frame(subject = 1, condition = 1, task = 1, time = first), tempfile())
  cli <- run_cli(c("-p", "approximate-entropy"), path)
  expect_identical(bare(approximate_entropy(first, threads = 2)), cli$csv)
  in_seconds <- approximate_entropy(first / 1000, unit = "s", threads = 2)
  expect_identical(bare(in_seconds), cli$csv)
})

test_that("a file that cannot be read, or data that cannot be written, is an error saying where", {
  path <- tempfile(fileext = ".txt")
  writeLines(c("1 1 1 3 0 500 900", "1 2 1 3 0 x 900"), path)
  expect_error(read_intervals(path), "series 2 (subject 1, condition 2, task 1), line 2, field 6: 'x' is not a number",
               fixed = TRUE)
  expect_error(read_intervals(tempfile()), "Cannot open file")
  target <- tempfile(fileext = ".txt")
  long <- data.frame(subject = 1L, condition = 1L, task = 1L, time = c(0, 5e9, 9e9))
  expect_error(write_intervals(long, target), "row 2, column 'time': the time 5000000000 lies beyond the 32-bit range")
  expect_false(file.exists(target))
  expect_error(write_intervals(data.frame(subject = 40000L, condition = 1L, task = 1L, time = 0), target),
               "row 1, column 'subject': the id 40000 is a whole number outside -32768 to 32767")
  expect_error(write_intervals(long[1, ], file.path(tempfile(), "no", "such.txt")), "Cannot open file")
})

test_that("an ids file beside the interval file that cannot be used is an error naming it", {
  path <- write_series_file(data.frame(subject = 1, condition = 1, task = 1, time = cumsum(rep(900, 20))), tempfile())
  writeLines(c("column,id,number", "subject,P01,1", "subject,P02,1"), paste0(path, ".ids.csv"))
  expect_error(approximate_entropy(path, threads = 1),
               "the ids file '.*[.]ids[.]csv' cannot be used: line 3, column 3: subject 1 has an id on line 2 already \\(it stands beside the input; ids = names another\\)")
})

test_that("write_intervals warns of times that go back, as the import does", {
  long <- data.frame(subject = "P01", condition = "a", task = 1L, time = c(0, 900, 1800, 1700, 2600))
  expect_warning(write_intervals(long, tempfile()),
                 "row 4: warning: the times of the series (subject 'P01', condition 'a', task '1') go back on this row, from 1800 to 1700 ms (once in the series)",
                 fixed = TRUE)
})

test_that("ids = names the ids file of a path, as kestrum-cli's --ids does", {
  table <- seconds_table()
  imported <- import_with_cli(table)
  elsewhere <- tempfile(fileext = ".txt")
  file.copy(imported$intervals, elsewhere)
  ids <- tempfile(fileext = ".csv")
  file.copy(paste0(imported$intervals, ".ids.csv"), ids)
  cli <- run_cli(c("-p", "approximate-entropy", "--ids", ids), elsewhere)
  expect_identical(bare(approximate_entropy(elsewhere, ids = ids, threads = 2)), cli$csv)
  expect_false("subject_id" %in% names(approximate_entropy(elsewhere, threads = 2)))
  expect_error(approximate_entropy(elsewhere, ids = tempfile()), "cannot be used: it is no file that can be read")
  expect_error(approximate_entropy(table, ids = ids), "`ids` names the ids file of an interval file's path")
})
