\name{parameters}
\alias{parameters}
\title{Parameters and statistics of the binary series}
\description{
Each series is cast into a binary series (bins of a width chosen per series, 1 where a response
falls in the bin) and analysed for sequential dependency: autocorrelations, runs, the A-index and
three models (Random, Perseveration, Alternation) with their estimates and fit.
}
\usage{
parameters(data, ..., surrogates = NULL, seed = NULL, max_times = 500, max_bins = 5000,
           merge_threshold = 100, keep_going = FALSE, threads = 0, report = NULL,
           ids = NULL, layout = c("beautified", "all", "selected"), sections = NULL,
           keep_temporary = FALSE, subject = "subject", condition = "condition",
           task = "task", time = "time", unit = "ms", details = FALSE)
}
\arguments{
  \item{data}{an interval data file's path, a long data frame or one numeric vector, as in
    \code{\link{lag_correlations}}.}
  \item{...}{no further arguments: an unknown one is an error.}
  \item{surrogates}{\code{NULL} (none), or 1 to 100000 shuffled copies of each series (each with
    its own bin width), whose bands of the fit measures each row gains.}
  \item{seed}{the seed of the copies' streams and of the temporary file's name, -32768 to 32767;
    \code{NULL} reads the clock (a message tells it when there are copies).}
  \item{max_times}{the longest series, 1 to 32767 (default 500).}
  \item{max_bins}{the bin count that stops the width search, 2 to 67108864 (default 5000).}
  \item{merge_threshold, keep_going, threads, report, ids, subject, condition, task, time, unit}{as in
    \code{\link{lag_correlations}}.}
  \item{layout}{the classic report's layout: \code{"beautified"} (headings and tables),
    \code{"all"} (one line of every number per series) or \code{"selected"} (one line of the
    \code{sections} chosen).}
  \item{sections}{\code{NULL}, or the groups of the selected layout, any of
    \code{"autocorrelations"}, \code{"runs"}, \code{"a-index"}, \code{"parameters"},
    \code{"models"}, \code{"fit"}, \code{"deviations-random"}, \code{"deviations-perseveration"}
    and \code{"deviations-alternation"}; given, they imply \code{layout = "selected"} (an empty
    vector: the five label fields only).}
  \item{keep_temporary}{\code{TRUE}: keep the temporary binary-series file (in R's temporary
    folder) after a failed conversion.}
  \item{details}{\code{TRUE}: the long table of every statistic by lag or run length and model
    (\code{kestrum-cli --details}) comes as the attribute \code{"details"}.}
}
\value{
A data frame with a row per series, equal to \code{read.csv()} of
\code{kestrum-cli -p parameters --format csv}: among its columns the chosen bin width, the
observed statistics, each model's estimates and fit, \code{best_model} and \code{bins_capped}.
Its attributes are \code{"seed"} and, with \code{details = TRUE}, \code{"details"}, a data frame
equal to \code{read.csv()} of the \code{--details} table.
}
\examples{
intervals <- system.file("extdata", "intervals.txt", package = "kestrum")
fit <- parameters(intervals, details = TRUE, threads = 2)
fit[c("subject", "condition", "task", "best_model")]
head(attr(fit, "details"))

# A series too long for the default limit is left out with keep_going = TRUE
times <- cumsum(c(0, rep(c(700, 900, 1200), 200)))
kept <- suppressWarnings(parameters(times, keep_going = TRUE, threads = 2))
kept[c("status", "reason")]
}
\seealso{\code{\link{lag_correlations}}, \code{\link{approximate_entropy}}}
