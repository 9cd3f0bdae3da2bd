# Notes arrive as warnings, failures as errors that carry their notes and status, options out of
# range and bad data as errors that name the argument, the series or the row, and the cause.

small <- function() {
  data.frame(subject = rep(c("a", "b"), each = 30), condition = 1L, task = 1L,
             time = c(cumsum(rep(c(700, 1100, 900), 10)), cumsum(rep(c(800, 1000, 1200), 10))))
}

test_that("a time that goes back is a warning naming the series; the result is still returned", {
  data <- small()
  data$time[5] <- data$time[4] - 10
  expect_warning(result <- approximate_entropy(data, threads = 1),
                 "series 1 (subject 'a', condition 1, task 1): warning: its time 3390 is below the time before it, 3400",
                 fixed = TRUE)
  expect_identical(nrow(result), 4L)
})

test_that("series left out by keep_going are warnings, and the count of them closes the notes", {
  data <- rbind(small(), data.frame(subject = "c", condition = 1L, task = 1L, time = c(0, 800)))
  notes <- character()
  result <- withCallingHandlers(parameters(data, keep_going = TRUE, threads = 1),
                                warning = function(w) {
                                  notes <<- c(notes, conditionMessage(w))
                                  invokeRestart("muffleWarning")
                                })
  expect_identical(nrow(result), 3L)
  expect_identical(result$subject_id, c("a", "b", "c"))
  expect_match(notes[length(notes)], "1 of 3 series left out")
  expect_true(any(grepl("series 3 (subject 'c', condition 1, task 1)", notes, fixed = TRUE)))
})

test_that("without keep_going the failing series is an error with its notes and status", {
  data <- rbind(small(), data.frame(subject = "c", condition = 1L, task = 1L, time = c(0, 800)))
  failure <- tryCatch(parameters(data, threads = 1), kestrum_error = identity)
  expect_s3_class(failure, "error")
  expect_true(failure$status > 0L)
  expect_match(failure$notes[1], "series 3 (subject 'c', condition 1, task 1)", fixed = TRUE)
  expect_match(conditionMessage(failure), failure$notes[1], fixed = TRUE)
})

test_that("an option out of range, or of the wrong kind, is an error naming it", {
  data <- small()
  # The ranges come from the engine (the request's check), the kinds from R.
  bad <- list(
    list(quote(lag_correlations(data, max_lag = 0)), "`max_lag` is 0, outside 1 to 32767"),
    list(quote(lag_correlations(data, replications = 40000)), "`replications` is 40000, outside 1 to 32767"),
    list(quote(lag_correlations(data, seed = 40000)), "`seed` must be a whole number from -32768 to 32767, not 40000"),
    list(quote(lag_correlations(data, precision = "half")), "`precision` must be \"float\" or \"double\", not \"half\""),
    list(quote(approximate_entropy(data, lengths = 0:2)), "`lengths` is 0, outside 1 to 10"),
    list(quote(approximate_entropy(data, lengths = 3:11)), "`lengths` is 11, outside 3 to 10"),
    list(quote(approximate_entropy(data, lengths = c(1, 3))), "`lengths` must be consecutive whole numbers"),
    list(quote(approximate_entropy(data, tolerance = 11)), "`tolerance` is 11, outside 0 to 10"),
    list(quote(approximate_entropy(data, surrogates = 0)), "`surrogates` must be NULL (none) or a whole number"),
    list(quote(parameters(data, max_times = 0)), "`max_times` is 0, below its lowest value 1"),
    list(quote(parameters(data, max_times = 40000)), "`max_times` is 40000, outside 0 to 32767"),
    list(quote(parameters(data, max_bins = 1)), "`max_bins` is 1, outside 2 to 67108864"),
    list(quote(parameters(data, merge_threshold = 2e6)), "`merge_threshold` is 2e+06, outside 1 to 1000000"),
    list(quote(parameters(data, threads = 2000)), "`threads` is 2000, outside 0 to 1024"),
    list(quote(parameters(data, threads = 1.5)), "`threads` must be one whole number, not 1.5"),
    list(quote(parameters(data, keep_going = NA)), "`keep_going` must be TRUE or FALSE, not NA"),
    list(quote(parameters(data, details = "yes")), "`details` must be TRUE or FALSE, not \"yes\""),
    list(quote(parameters(data, sections = "everything")), "`sections` has the unknown section \"everything\""),
    list(quote(parameters(data, max_lag = 3)), "unknown argument: `max_lag`"))
  for (case in bad) {
    failure <- tryCatch(suppressMessages(eval(case[[1]])), kestrum_error = identity)
    expect_s3_class(failure, "kestrum_error")
    expect_match(conditionMessage(failure), case[[2]], fixed = TRUE, info = deparse(case[[1]]))
  }
})

test_that("bad data are errors naming the series, the row and the cause", {
  base <- small()
  times <- list(NA_real_, NaN, Inf, -Inf)
  causes <- c("is NA", "is NaN", "is infinite \\(Inf\\)", "is infinite \\(-Inf\\)")
  for (i in seq_along(times)) {
    data <- base
    data$time[33] <- times[[i]]
    expect_error(parameters(data), paste0("series \\(subject 'b', condition 1, task 1\\), row 33, column 'time': the time ",
                                          causes[i]))
  }
  expect_error(parameters(base, subject = "participant"), "no column 'participant'.*subject =")
  expect_error(parameters(transform(base, time = factor(time))), "column 'time' must hold numbers")
  expect_error(parameters(transform(base, subject = NA)), "row 1, column 'subject': the id is NA")
  expect_error(parameters(list(1, 2)), "`data` must be")
  text <- transform(base, time = as.character(time))
  text$time[7] <- "soon"
  expect_error(parameters(text), "row 7, column 'time': the time 'soon' is not a number")
  expect_error(parameters(transform(base, time = time * 1e7)), "row 2, column 'time'.*32-bit")
  expect_error(parameters(tempfile()), "Cannot open file")
})

test_that("empty data hold no series: a warning, and a table without rows", {
  for (empty in list(small()[0, ], numeric(), transform(small(), time = as.character(time))[0, ])) {
    expect_warning(result <- approximate_entropy(empty), "holds no series")
    expect_identical(nrow(result), 0L)
  }
})

test_that("the caller's data are never changed", {
  data <- small()
  data$time[5] <- data$time[4] - 10
  kept <- data
  suppressWarnings(parameters(data, keep_going = TRUE, threads = 1))
  suppressWarnings(lag_correlations(data, seed = 1, replications = 20, threads = 1))
  expect_identical(data, kept)
})

test_that("the seed is an attribute, and a clock seed is told in a message", {
  data <- small()
  expect_identical(attr(lag_correlations(data, seed = 12, replications = 20), "seed"), 12L)
  expect_message(result <- lag_correlations(data, replications = 20), "seed -?[0-9]+ \\(repeat with seed = -?[0-9]+\\)")
  again <- lag_correlations(data, replications = 20, seed = attr(result, "seed"))
  expect_identical(bare(again), bare(result))
  expect_message(approximate_entropy(data), NA)
})

test_that("rounding that moves most times is a warning naming the column and the unit to give", {
  data <- transform(small(), t = time + 0.4, time = NULL)
  expect_warning(approximate_entropy(data, time = "t", threads = 1),
                 "column 't': warning: rounding to whole ms moves 60 of 60 times by more than a tenth of a ms; if they are not in ms, give their unit with `unit =` \\(unit = \"s\"\\)")
})

test_that("notes name the R arguments that change what they say", {
  expect_warning(lag_correlations(small(), seed = 1, replications = 1, threads = 1),
                 "replications = 1 is used as 2", fixed = TRUE)
  expect_warning(approximate_entropy(small(), tolerance = 0, threads = 1), "tolerance = 0 is used as 0.2", fixed = TRUE)
  failure <- tryCatch(parameters(cumsum(rep(c(700, 900, 1200), 200)), threads = 1), kestrum_error = identity)
  expect_match(failure$notes[1], "it has 600 times, over this procedure's limit of 500; max_times = 600 admits it",
               fixed = TRUE)
})

test_that("a CSV given as an interval file's path is told to come as a data frame", {
  path <- tempfile(fileext = ".csv")
  write.csv(small(), path, row.names = FALSE)
  failure <- tryCatch(parameters(path, threads = 1), kestrum_error = identity)
  expect_identical(failure$status, 3L)
  expect_match(conditionMessage(failure), "Error in input from file")
  expect_match(failure$notes[length(failure$notes)], "read it with read.csv() and give the data frame", fixed = TRUE)
})

# Every warning expr gives, muffled.
warnings_of <- function(expr) {
  seen <- character()
  withCallingHandlers(expr, warning = function(w) {
    seen <<- c(seen, conditionMessage(w))
    invokeRestart("muffleWarning")
  })
  seen
}

test_that("times in seconds given as ms are warnings that name unit =", {
  seconds <- cumsum(c(0.3, rep(c(0.7, 1.1, 0.9), 40)))
  expect_warning(approximate_entropy(data.frame(subject = 1L, condition = 1L, task = 1L, time = seconds * 1000), threads = 1), NA)
  seen <- warnings_of(approximate_entropy(seconds, threads = 1, keep_going = TRUE))
  expected <- c(
    "column 'time': warning: rounding to whole ms moves 85 of 121 times by more than a tenth of a ms; if they are not in ms, give their unit with `unit =` (unit = \"s\")",
    "if its times are in seconds, convert them with a data frame and unit = \"s\" (times in s), or else choose merge_threshold",
    "1 of 1 series left out")
  for (text in expected) expect_true(any(grepl(text, seen, fixed = TRUE)), info = text)
})
