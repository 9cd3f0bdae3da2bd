# The three procedures: each checks what R can tell about its arguments, hands the input and the
# options to the engine, and returns the engine's tidy CSV read by read.csv(), so that the data
# frame equals read.csv() of kestrum-cli's --format csv for the same series and options.

no_more_arguments <- function(...) {
  extra <- list(...)
  if (length(extra) == 0L) return(invisible())
  named <- names(extra)
  if (is.null(named)) named <- rep("", length(extra))
  shown <- ifelse(nzchar(named), paste0("`", named, "`"), "an unnamed argument")
  kestrum_stop(paste0("unknown argument", if (length(extra) > 1L) "s", ": ", paste(unique(shown), collapse = ", ")))
}

# A whole number given as one finite number; its range is the engine's to check (the note of an
# out-of-range value names the argument). Values beyond R's integers are kept at its limits.
whole_option <- function(value, name) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value) || !is.finite(value) || value != round(value)) {
    kestrum_stop(sprintf("`%s` must be one whole number, not %s", name, shown_value(value)))
  }
  min(max(value, -.Machine$integer.max), .Machine$integer.max)
}

number_option <- function(value, name) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value) || !is.finite(value)) {
    kestrum_stop(sprintf("`%s` must be one finite number, not %s", name, shown_value(value)))
  }
  as.double(value)
}

flag_option <- function(value, name) {
  if (!is.logical(value) || length(value) != 1L || is.na(value)) {
    kestrum_stop(sprintf("`%s` must be TRUE or FALSE, not %s", name, shown_value(value)))
  }
  value
}

shown_value <- function(value) {
  if (is.null(value)) return("NULL")
  if (length(value) != 1L) return(sprintf("%s of length %d", class(value)[1L], length(value)))
  if (is.character(value)) return(sprintf("\"%s\"", value))
  format(value)
}

# The seed: NULL reads the clock; a value must fit the generator's signed 16 bits.
seed_option <- function(seed) {
  if (is.null(seed)) return(list(seed = engine_clock_seed(), from_clock = TRUE))
  value <- whole_option(seed, "seed")
  if (value < -32768 || value > 32767) {
    kestrum_stop(sprintf("`seed` must be a whole number from -32768 to 32767, not %s", format(seed)))
  }
  list(seed = value, from_clock = FALSE)
}

surrogates_option <- function(surrogates) {
  if (is.null(surrogates)) return(0)
  value <- whole_option(surrogates, "surrogates")
  if (value < 1) {
    kestrum_stop(sprintf("`surrogates` must be NULL (none) or a whole number from 1 to 100000, not %s",
                         format(surrogates)))
  }
  value
}

threads_option <- function(threads) {
  whole_option(threads, "threads")
}

# The classic report's path, also written: NULL for none.
report_option <- function(report) {
  if (is.null(report)) return(NULL)
  if (!is.character(report) || length(report) != 1L || is.na(report) || !nzchar(report)) {
    kestrum_stop(sprintf("`report` must be NULL or one file path, not %s", shown_value(report)))
  }
  path.expand(report)
}

section_names <- c("autocorrelations", "runs", "a-index", "parameters", "models", "fit",
                   "deviations-random", "deviations-perseveration", "deviations-alternation")

# The study's ids file for an interval file's path (kestrum-cli's --ids): NULL reads PATH.ids.csv
# when it stands beside the file. A data frame's ids come from the data frame.
ids_option <- function(ids, data) {
  if (is.null(ids)) return(NULL)
  if (!is.character(ids) || length(ids) != 1L || is.na(ids) || !nzchar(ids)) {
    kestrum_stop(sprintf("`ids` must be NULL or one file path, not %s", shown_value(ids)))
  }
  if (!(is.character(data) && length(data) == 1L)) {
    kestrum_stop("`ids` names the ids file of an interval file's path; a data frame's ids are its own")
  }
  path.expand(ids)
}

# The third procedure's report layout and, for "selected", its sections (given sections imply
# "selected"); as switches in their fixed order.
layout_options <- function(layout, sections, layout_given) {
  if (!is.character(layout) || !(layout[1L] %in% c("beautified", "all", "selected")) ||
      !(length(layout) == 1L || identical(layout, c("beautified", "all", "selected")))) {
    kestrum_stop(sprintf("`layout` must be \"beautified\", \"all\" or \"selected\", not %s", shown_value(layout)))
  }
  chosen <- layout[1L]
  if (!is.null(sections)) {
    if (!is.character(sections) || anyNA(sections)) kestrum_stop("`sections` must be NULL or section names")
    unknown <- setdiff(sections, c(section_names, ""))
    if (length(unknown) > 0L) {
      kestrum_stop(sprintf("`sections` has the unknown section %s (sections: %s)",
                           paste0("\"", unknown, "\"", collapse = ", "), paste(section_names, collapse = ", ")))
    }
    if (!layout_given) chosen <- "selected"
  }
  list(layout = match(chosen, c("beautified", "all", "selected")) - 1L,
       sections = section_names %in% sections)
}

# A limit of the longest series or of the bins: 0 is no limit that R takes (the engine reads it
# as the procedure's own); the engine checks the rest of the range.
limit_option <- function(value, name, lowest) {
  value <- whole_option(value, name)
  if (value < lowest) kestrum_stop(sprintf("`%s` is %s, below its lowest value %d", name, format(value), lowest))
  value
}

# Runs the engine and turns its outcome into a data frame, warnings, messages or an error.
run_engine <- function(procedure, data, options, columns, details = FALSE, seed_matters = TRUE, call = NULL) {
  input <- engine_input(data, columns$subject, columns$condition, columns$task, columns$time, columns$unit)
  seed <- options$seed_choice
  options$seed_choice <- NULL
  options$seed <- seed$seed
  options$seed_from_clock <- seed$from_clock
  options$details <- details
  outcome <- engine_run(procedure, input, options, tempfile("kestrum-import-", fileext = ".csv"), tempdir())
  for (note in outcome$import_warnings) kestrum_warn(note)
  if (length(outcome$import_errors) > 0L) {
    kestrum_stop("the data cannot be imported", notes = outcome$import_errors, status = 3L, call = call)
  }
  if (outcome$status != 0L) {
    kestrum_stop(outcome$headline, notes = outcome$notes, status = outcome$status, call = call)
  }
  if (seed$from_clock && seed_matters) {
    message(sprintf("seed %d (repeat with seed = %d)", seed$seed, seed$seed))
  }
  for (note in outcome$notes) kestrum_warn(note)
  result <- csv_frame(outcome$csv)
  if (details) attr(result, "details") <- csv_frame(outcome$details)
  attr(result, "seed") <- as.integer(seed$seed)
  result
}

# read.csv() of the engine's CSV text. With text ids (a data frame's, or an ids file beside the
# interval file) the engine has put subject_id, condition_id and task_id after series.
csv_frame <- function(text) utils::read.csv(text = text)

column_arguments <- function(subject, condition, task, time, unit) {
  list(subject = subject, condition = condition, task = task, time = time, unit = unit)
}

lag_correlations <- function(data, seed = NULL, replications = 1000, max_lag = 10, ...,
                             precision = c("float", "double"), max_times = 950, merge_threshold = 100,
                             keep_going = FALSE, threads = 0, report = NULL, ids = NULL,
                             subject = "subject", condition = "condition", task = "task", time = "time",
                             unit = "ms") {
  no_more_arguments(...)
  if (!is.character(precision) || !(precision[1L] %in% c("float", "double")) ||
      !(length(precision) == 1L || identical(precision, c("float", "double")))) {
    kestrum_stop(sprintf("`precision` must be \"float\" or \"double\", not %s", shown_value(precision)))
  }
  options <- list(seed_choice = seed_option(seed),
                  replications = whole_option(replications, "replications"),
                  max_lag = whole_option(max_lag, "max_lag"),
                  lag_values_as_given = !missing(replications) || !missing(max_lag),
                  lag_in_double = precision[1L] == "double",
                  max_times = limit_option(max_times, "max_times", 1),
                  merge_threshold = whole_option(merge_threshold, "merge_threshold"),
                  keep_going = flag_option(keep_going, "keep_going"),
                  threads = threads_option(threads),
                  report = report_option(report),
                  ids = ids_option(ids, data))
  run_engine("lag-correlations", data, options, column_arguments(subject, condition, task, time, unit),
             call = sys.call())
}

approximate_entropy <- function(data, lengths = 1:2, tolerance = 0.2, surrogates = NULL, ..., seed = NULL,
                                max_times = 1000, merge_threshold = 100, keep_going = FALSE, threads = 0,
                                report = NULL, ids = NULL, subject = "subject", condition = "condition",
                                task = "task", time = "time", unit = "ms") {
  no_more_arguments(...)
  if (!is.numeric(lengths) || length(lengths) < 1L || anyNA(lengths) || any(lengths != round(lengths)) ||
      !isTRUE(all(diff(lengths) == 1))) {
    kestrum_stop(sprintf("`lengths` must be consecutive whole numbers, such as 1:2 or 3, not %s",
                         paste(format(lengths), collapse = ", ")))
  }
  surrogates <- surrogates_option(surrogates)
  options <- list(seed_choice = seed_option(seed),
                  first_length = whole_option(lengths[1L], "lengths"),
                  last_length = whole_option(lengths[length(lengths)], "lengths"),
                  tolerance = number_option(tolerance, "tolerance"),
                  surrogates = surrogates,
                  max_times = limit_option(max_times, "max_times", 1),
                  merge_threshold = whole_option(merge_threshold, "merge_threshold"),
                  keep_going = flag_option(keep_going, "keep_going"),
                  threads = threads_option(threads),
                  report = report_option(report),
                  ids = ids_option(ids, data))
  run_engine("approximate-entropy", data, options, column_arguments(subject, condition, task, time, unit),
             seed_matters = surrogates > 0, call = sys.call())
}

parameters <- function(data, ..., surrogates = NULL, seed = NULL, max_times = 500, max_bins = 5000,
                       merge_threshold = 100, keep_going = FALSE, threads = 0, report = NULL, ids = NULL,
                       layout = c("beautified", "all", "selected"), sections = NULL, keep_temporary = FALSE,
                       subject = "subject", condition = "condition", task = "task", time = "time", unit = "ms",
                       details = FALSE) {
  no_more_arguments(...)
  surrogates <- surrogates_option(surrogates)
  switches <- layout_options(layout, sections, !missing(layout))
  options <- list(seed_choice = seed_option(seed),
                  surrogates = surrogates,
                  max_times = limit_option(max_times, "max_times", 1),
                  max_bins = limit_option(max_bins, "max_bins", 1),
                  merge_threshold = whole_option(merge_threshold, "merge_threshold"),
                  keep_going = flag_option(keep_going, "keep_going"),
                  threads = threads_option(threads),
                  report = report_option(report),
                  ids = ids_option(ids, data),
                  layout = switches$layout,
                  sections = switches$sections,
                  keep_temporary = flag_option(keep_temporary, "keep_temporary"))
  run_engine("parameters", data, options, column_arguments(subject, condition, task, time, unit),
             details = flag_option(details, "details"), seed_matters = surrogates > 0, call = sys.call())
}
