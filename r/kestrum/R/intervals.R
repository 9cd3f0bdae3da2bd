# Interval data files to and from long data frames: reading uses the engine's own reader (the
# same limits and notes as a run), writing the import's own rules and writer (ids numbered,
# times converted, PATH.ids.csv beside the file), as kestrum-cli import does.

read_intervals <- function(path) {
  if (!is.character(path) || length(path) != 1L || is.na(path) || !nzchar(path)) {
    kestrum_stop("`path` must be one file path")
  }
  read <- engine_read(path.expand(path))
  if (read$status != 0L) kestrum_stop(read$error, status = read$status)
  data.frame(subject = read$subject, condition = read$condition, task = read$task, time = read$time)
}

write_intervals <- function(data, path, subject = "subject", condition = "condition", task = "task",
                            time = "time", unit = "ms") {
  if (!is.character(path) || length(path) != 1L || is.na(path) || !nzchar(path)) {
    kestrum_stop("`path` must be one file path")
  }
  if (is.character(data) && length(data) == 1L) {
    kestrum_stop("`data` must be a data frame with a row per response, or a numeric vector of one series' times")
  }
  columns <- long_columns(data, subject, condition, task, time, unit)
  written <- engine_write(columns, path.expand(path), tempfile("kestrum-import-", fileext = ".csv"))
  for (note in written$import_warnings) kestrum_warn(note)
  if (length(written$import_errors) > 0L) {
    kestrum_stop("the data cannot be imported", notes = written$import_errors, status = 3L)
  }
  if (nzchar(written$error)) kestrum_stop(written$error, status = 2L)
  invisible(path)
}
