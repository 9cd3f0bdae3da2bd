\name{kestrum-package}
\alias{kestrum-package}
\alias{kestrum}
\docType{package}
\title{Randomness statistics of produced response times}
\description{
Kestrum's three procedures over series of response times, with the numbers of the command-line
program \code{kestrum-cli}: \code{\link{lag_correlations}} (the correlations of each series'
base intervals at lags 1 to 10, each tested against shuffled copies), \code{\link{approximate_entropy}}
and \code{\link{parameters}} (each series cast into a binary series and analysed for sequential
dependency with three models). Each takes an interval data file's path, a long data frame with a
row per response, or one numeric vector, and returns a data frame equal to \code{read.csv()} of
\code{kestrum-cli --format csv} for the same series and options.

\code{\link{read_intervals}} and \code{\link{write_intervals}} read and write interval data files.
}
\section{Conditions}{
Notes (a time that goes back, a series left out by \code{keep_going = TRUE}, the count of those)
come as warnings of class \code{kestrum_note}. A series that cannot be analysed stops the run with
an error of class \code{kestrum_error}, whose \code{notes} hold every note of the run and whose
\code{status} is kestrum-cli's exit status for it. An interrupt (Ctrl-C) stops a run at the next
series boundary.
}
\seealso{
The user guide, \file{docs/guide.md} in Kestrum's tree, explains every statistic and column.
}
\keyword{package}
