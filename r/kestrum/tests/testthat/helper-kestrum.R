# What the tests share: kestrum-cli (its path in KESTRUM_CLI; the comparisons are skipped
# without it), its CSV read with read.csv(), and series written as an interval data file by
# plain R, apart from the package.

cli_path <- function() {
  path <- Sys.getenv("KESTRUM_CLI")
  if (!nzchar(path) || !file.exists(path)) skip("KESTRUM_CLI does not name kestrum-cli")
  path
}

# Runs kestrum-cli with args on input; returns its status, notes (without "Note: ") and CSV
# (read.csv() of it; NULL when none was written).
run_cli <- function(args, input) {
  out <- tempfile(fileext = ".csv")
  err <- tempfile(fileext = ".txt")
  on.exit(unlink(c(out, err)))
  status <- system2(cli_path(), c("-y", "--threads", "2", "--format", "csv", args, shQuote(input), shQuote(out)),
                    stdout = FALSE, stderr = err)
  lines <- readLines(err)
  list(status = status, notes = sub("^Note: ", "", grep("^Note: ", lines, value = TRUE)),
       csv = if (file.exists(out) && file.size(out) > 0) read.csv(out) else NULL,
       text = if (file.exists(out)) readLines(out) else character())
}

# kestrum-cli import of a long data frame (written by write.csv): the interval file, with the ids
# file the import writes beside it.
cli_import <- function(data, args = character()) {
  csv <- tempfile(fileext = ".csv")
  write.csv(data, csv, row.names = FALSE)
  intervals <- tempfile(fileext = ".txt")
  status <- system2(cli_path(), c("import", args, shQuote(csv), shQuote(intervals)), stdout = FALSE, stderr = FALSE)
  if (status != 0) stop("kestrum-cli import failed")
  intervals
}

example_file <- function() system.file("extdata", "intervals.txt", package = "kestrum", mustWork = TRUE)

# A result without the attributes the package adds (seed, details).
bare <- function(frame) {
  attr(frame, "seed") <- NULL
  attr(frame, "details") <- NULL
  frame
}

# A long data frame (subject, condition, task, time) written as "s c t n t0 t1 ..." lines.
write_series_file <- function(data, path) {
  key <- paste(data$subject, data$condition, data$task)
  groups <- split(data$time, factor(key, levels = unique(key)))
  heads <- unique(data[c("subject", "condition", "task")])
  lines <- vapply(seq_along(groups), function(i) {
    paste(heads$subject[i], heads$condition[i], heads$task[i], length(groups[[i]]),
          paste(groups[[i]], collapse = " "))
  }, "")
  writeLines(lines, path)
  path
}

# Generated series: ordinary ones of several lengths, one with a time that goes back, one too
# short for any procedure, one too long for the lag test's and the parameters' default limits
# (950 and 500 times), and
# one whose intervals are mostly shorter than the merge threshold.
generated_series <- function(seed = 11) {
  set.seed(seed)
  one <- function(subject, condition, task, n, step = 900, jitter = 600) {
    times <- cumsum(c(sample(0:300, 1), round(step + runif(n - 1, -jitter, jitter))))
    data.frame(subject = subject, condition = condition, task = task, time = as.integer(times))
  }
  series <- list(one(1, 1, 1, 120), one(1, 2, 1, 300), one(2, 1, 1, 60), one(2, 2, 3, 2),
                 one(3, 1, 1, 960), one(3, 2, 1, 80, step = 60, jitter = 30), one(4, 1, 2, 150))
  back <- one(2, 1, 2, 90)
  back$time[40] <- back$time[39] - 50L
  rbind(series[[1]], series[[2]], series[[3]], back, series[[4]], series[[5]], series[[6]], series[[7]])
}
