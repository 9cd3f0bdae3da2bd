# The three forms of `data` (an interval file's path, a long data frame, one numeric vector) made
# into what the engine reads: a path, or four columns of text that the import's own rules turn
# into series (ids kept or numbered, times converted exactly from their decimal text).

kestrum_stop <- function(message, notes = character(), status = NA_integer_, call = NULL) {
  text <- paste(c(message, notes), collapse = "\n")
  stop(structure(class = c("kestrum_error", "error", "condition"),
                 list(message = text, call = call, notes = notes, status = status)))
}

kestrum_warn <- function(note) {
  warning(structure(class = c("kestrum_note", "warning", "condition"),
                    list(message = note, call = NULL, note = note)))
}

# Ids and times go to the engine as integers, doubles or text; the engine writes a double with
# 15 significant digits (as as.character() does), so that 1.2345 read from a CSV is converted as
# "1.2345" and never as its binary neighbour. Factors and logicals go as their text.
column_values <- function(x) {
  if (is.integer(x) && !is.factor(x)) return(x)
  if (is.double(x) || is.character(x)) return(x)
  as.character(x)
}

# The name a series goes by in a message: its ids as the data give them.
series_name <- function(names, ids) {
  paste0("series (", paste0(names, " ", ifelse(grepl("^-?[0-9]+$", ids), ids, paste0("'", ids, "'")),
                            collapse = ", "), ")")
}

check_column_name <- function(value, argument) {
  if (!is.character(value) || length(value) != 1L || is.na(value) || !nzchar(value)) {
    kestrum_stop(sprintf("`%s` must be one column name, such as %s = \"%s\"", argument, argument, argument))
  }
  value
}

check_unit <- function(unit) {
  if (!is.character(unit) || length(unit) != 1L || !(unit %in% c("s", "ms", "us"))) {
    kestrum_stop("`unit` must be \"s\", \"ms\" or \"us\" (the unit of the times given)")
  }
  unit
}

# The columns of a long data frame (or of one numeric vector, as one series with ids 1, 1, 1),
# as text, checked for what R can tell: missing columns, wrong types, NA, NaN and infinite times.
long_columns <- function(data, subject, condition, task, time, unit) {
  # An id column given as NULL is not in the data: every row has the id 1 there.
  absent <- c(is.null(subject), is.null(condition), is.null(task))
  names <- c(if (absent[1]) "subject" else check_column_name(subject, "subject"),
             if (absent[2]) "condition" else check_column_name(condition, "condition"),
             if (absent[3]) "task" else check_column_name(task, "task"),
             check_column_name(time, "time"))
  unit <- check_unit(unit)
  if (is.data.frame(data)) {
    wanted <- names[c(!absent, TRUE)]
    missing <- wanted[!(wanted %in% names(data))]
    if (length(missing) > 0L) {
      arguments <- c("subject", "condition", "task", "time")[c(!absent, TRUE)][match(missing, wanted)]
      kestrum_stop(sprintf("the data have no column %s (columns: %s); name the columns with %s%s",
                           paste0("'", missing, "'", collapse = ", "),
                           paste0("'", names(data), "'", collapse = ", "),
                           paste0(arguments, " =", collapse = ", "),
                           if (all(arguments != "time")) ", or give NULL for an id the data lack" else ""))
    }
    ids <- lapply(1:3, function(k) if (absent[k]) rep.int(1L, nrow(data)) else data[[names[k]]])
    times <- data[[names[4]]]
  } else if (is.numeric(data) && is.null(dim(data))) {
    ids <- rep(list(rep.int(1L, length(data))), 3L)
    times <- data
  } else {
    kestrum_stop(paste("`data` must be an interval file's path, a data frame with a row per response,",
                       "or a numeric vector of the times of one series"))
  }
  for (k in 1:3) {
    column <- ids[[k]]
    if (!(is.atomic(column) && is.null(dim(column))) || is.complex(column) || is.list(column)) {
      kestrum_stop(sprintf("column '%s' must hold ids (text, whole numbers or a factor), not %s",
                           names[k], class(column)[1L]))
    }
    bad <- which(if (is.character(column)) is.na(column) | !nzchar(trimws(column)) else is.na(column))
    if (length(bad) > 0L) {
      kestrum_stop(sprintf("row %d, column '%s': the id is %s", bad[1L], names[k],
                           if (is.na(column[bad[1L]])) "NA" else "empty"),
                   notes = if (length(bad) > 1L) sprintf("%d rows in all have no id there", length(bad)))
    }
    ids[[k]] <- column_values(column)
  }
  if (!(is.numeric(times) || is.character(times)) || is.factor(times) || !is.null(dim(times))) {
    kestrum_stop(sprintf("column '%s' must hold numbers (or their decimal text), not %s",
                         names[4], class(times)[1L]))
  }
  bad <- if (is.numeric(times)) which(!is.finite(times)) else which(is.na(times))
  if (length(bad) > 0L) {
    row <- bad[1L]
    value <- times[row]
    cause <- if (is.na(value) && !is.nan(value)) "NA" else if (is.nan(value)) "NaN" else
      if (value > 0) "infinite (Inf)" else "infinite (-Inf)"
    kestrum_stop(sprintf("%s, row %d, column '%s': the time is %s",
                         series_name(names[1:3], vapply(ids, function(id) as.character(id[row]), "")), row, names[4], cause),
                 notes = if (length(bad) > 1L) sprintf("%d times in all are NA, NaN or infinite", length(bad)))
  }
  list(ids = ids, times = column_values(times), unit = unit, names = names, frame = is.data.frame(data))
}

# The engine's input: list(path = ) or list(columns = ) from any of the three forms.
engine_input <- function(data, subject, condition, task, time, unit) {
  if (missing(data) || is.null(data)) kestrum_stop("`data` is missing")
  if (is.character(data) && length(data) == 1L && is.null(dim(data))) {
    if (is.na(data) || !nzchar(data)) kestrum_stop("`data` is an empty path")
    return(list(path = path.expand(data)))
  }
  list(columns = long_columns(data, subject, condition, task, time, unit))
}
