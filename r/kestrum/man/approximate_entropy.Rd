\name{approximate_entropy}
\alias{approximate_entropy}
\title{Approximate entropy}
\description{
A normalised approximate entropy of each series' base intervals for each embedding length, with
a matching distance of \code{tolerance} times the series' standard deviation.
}
\usage{
approximate_entropy(data, lengths = 1:2, tolerance = 0.2, surrogates = NULL, ..., seed = NULL,
                    max_times = 1000, merge_threshold = 100, keep_going = FALSE, threads = 0,
                    report = NULL, ids = NULL, subject = "subject", condition = "condition",
                    task = "task", time = "time", unit = "ms")
}
\arguments{
  \item{data}{an interval data file's path, a long data frame or one numeric vector, as in
    \code{\link{lag_correlations}}.}
  \item{lengths}{the embedding lengths, consecutive whole numbers from 1 to 10 (\code{1:2},
    \code{3}).}
  \item{tolerance}{the matching distance in standard deviations, 0 to 10; 0 means 0.2 (with a
    warning).}
  \item{surrogates}{\code{NULL} (none), or 1 to 100000 shuffled copies of each series, analysed as
    the series is, whose band (mean, SD, 2.5, 50 and 97.5 \% points, the observed value's
    percentile and z) each row gains.}
  \item{...}{no further arguments: an unknown one is an error.}
  \item{seed}{the seed of the shuffled copies' streams, -32768 to 32767; \code{NULL} reads the clock
    (a message tells it when there are copies).}
  \item{max_times}{the longest series, 1 to 32767 (default 1000).}
  \item{merge_threshold, keep_going, threads, report, ids, subject, condition, task, time, unit}{as in
    \code{\link{lag_correlations}}.}
}
\value{
A data frame with a row per series and embedding length, equal to \code{read.csv()} of
\code{kestrum-cli -p approximate-entropy --format csv}, with the attribute \code{"seed"}.
}
\examples{
intervals <- system.file("extdata", "intervals.txt", package = "kestrum")
entropy <- approximate_entropy(intervals, threads = 2)
entropy[c("subject", "condition", "task", "m", "apen")]

# Against 20 shuffled copies of each series
banded <- approximate_entropy(intervals, lengths = 2, surrogates = 20, seed = 3, threads = 2)
banded[c("subject", "condition", "task", "apen", "surrogate_mean", "surrogate_z")]
}
\seealso{\code{\link{lag_correlations}}, \code{\link{parameters}}}
