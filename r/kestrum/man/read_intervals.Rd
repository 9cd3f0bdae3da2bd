\name{read_intervals}
\alias{read_intervals}
\alias{write_intervals}
\title{Read and write interval data files}
\description{
\code{read_intervals} reads an interval data file (records \code{subject condition task count}
followed by \code{count} cumulative times) into a long data frame with a row per time.
\code{write_intervals} writes a long data frame (or one numeric vector) as an interval data
file, grouping its rows into series and converting its ids and times by the rules of
\code{kestrum-cli import}, and writes \code{PATH.ids.csv} beside it (the numbers given to text ids).
}
\usage{
read_intervals(path)
write_intervals(data, path, subject = "subject", condition = "condition", task = "task",
                time = "time", unit = "ms")
}
\arguments{
  \item{path}{the interval data file.}
  \item{data}{a data frame with a row per response, or one numeric vector (one series with ids
    1, 1, 1).}
  \item{subject, condition, task, time, unit}{as in \code{\link{lag_correlations}}.}
}
\details{
Rows are grouped into series by (subject, condition, task) in order of first appearance; a
series' times keep the order of its rows. An id column of whole numbers from -32768 to 32767
keeps them; any other is numbered 1, 2, 3, ... by first appearance. Times are rounded to whole
milliseconds, half away from zero. A series whose times cannot be written (too many, beyond 32
bits) is an error naming its row; nothing is then written.
}
\value{
\code{read_intervals}: a data frame with the integer columns \code{subject}, \code{condition},
\code{task} and \code{time} (a double column when a time is -2147483648, R's integer NA).
\code{write_intervals}: \code{path}, invisibly.
}
\examples{
intervals <- system.file("extdata", "intervals.txt", package = "kestrum")
long <- read_intervals(intervals)
head(long)

copy <- tempfile(fileext = ".txt")
write_intervals(long, copy)
identical(readLines(copy), readLines(intervals))
}
