\name{lag_correlations}
\alias{lag_correlations}
\title{Lag correlations with a permutation test}
\description{
The correlations of each series' base intervals (the differences of its times, with intervals
shorter than the merge threshold merged into the one before) at lags 1 to \code{max_lag}, each
tested against \code{replications} shuffled copies of the series.
}
\usage{
lag_correlations(data, seed = NULL, replications = 1000, max_lag = 10, ...,
                 precision = c("float", "double"), max_times = 950, merge_threshold = 100,
                 keep_going = FALSE, threads = 0, report = NULL, ids = NULL,
                 subject = "subject", condition = "condition", task = "task", time = "time",
                 unit = "ms")
}
\arguments{
  \item{data}{an interval data file's path (with \file{PATH.ids.csv} beside it, as
    \code{\link{write_intervals}} writes it, the study's ids come into the result as for a data
    frame); a data frame with a row per response, whose id and
    time columns \code{subject}, \code{condition}, \code{task} and \code{time} name; or one numeric
    vector, the cumulative times of one series (its ids are then 1, 1, 1).}
  \item{seed}{the generator's seed, a whole number from -32768 to 32767; \code{NULL} reads the
    clock (and a message tells the seed).}
  \item{replications}{shuffled copies per series, 1 to 32767 (1 is used as 2, with a warning).}
  \item{max_lag}{the highest lag, 1 to 32767; lags above n - 2 are not tested.}
  \item{...}{no further arguments: an unknown one is an error.}
  \item{precision}{\code{"float"}: the whole test in 32-bit floats, as the classic report;
    \code{"double"}: in double precision.}
  \item{max_times}{the longest series, 1 to 32767 (default 950).}
  \item{merge_threshold}{intervals shorter than this (in the data's units) merge into the one
    before, 1 to 1000000.}
  \item{keep_going}{\code{TRUE}: leave out a series that cannot be analysed (its row keeps its
    status and reason), with a warning naming it.}
  \item{threads}{threads that compute series, 1 to 1024; 0 (the default): every CPU the process may
    use. The result is the same at every count.}
  \item{report}{\code{NULL}, or a path where the classic report (kestrum-cli's default output) is
    also written, replaced whole when the run ends.}
  \item{ids}{\code{NULL}, or the study's ids file (\code{column,id,number}, as
    \code{\link{write_intervals}} and \code{kestrum-cli import} write it) of an interval file's
    path, instead of \file{PATH.ids.csv} beside it (kestrum-cli's \code{--ids}).}
  \item{subject, condition, task, time}{the names of the data frame's columns. Ids may be text
    (numbered 1, 2, 3 ... by first appearance) or whole numbers from -32768 to 32767; the result
    of a data frame has, after \code{series}, the columns \code{subject_id}, \code{condition_id}
    and \code{task_id} (each number's text, or the number itself), as kestrum-cli's after an
    import; times may be numbers or their decimal text. \code{NULL} for an id: the data
    have no such column, and every row has the id 1 there.}
  \item{unit}{the unit of the data frame's times: \code{"s"}, \code{"ms"} or \code{"us"}. They are
    converted exactly from their decimal text (15 significant digits of a double) to whole
    milliseconds, rounding half away from zero, as \code{kestrum-cli import} does.}
}
\value{
A data frame with a row per series and lag, equal to \code{read.csv()} of
\code{kestrum-cli -p lag-correlations --format csv}: the series' ids and place, the lag, the
observed 32-bit \code{r} and \code{r_exact} in double, the points of the shuffled copies'
distribution, the probability and the descriptives. Its attribute \code{"seed"} is the seed used.
}
\examples{
intervals <- system.file("extdata", "intervals.txt", package = "kestrum")
lags <- lag_correlations(intervals, seed = 1, replications = 200, threads = 2)
head(lags[c("subject", "condition", "task", "lag", "r", "probability")])
attr(lags, "seed")

# The same series as a long data frame, times in seconds
long <- read_intervals(intervals)
long$time <- long$time / 1000
same <- lag_correlations(long, seed = 1, replications = 200, unit = "s", threads = 2)
all.equal(lags, same)
}
\seealso{\code{\link{approximate_entropy}}, \code{\link{parameters}}, \code{\link{kestrum-package}}}
