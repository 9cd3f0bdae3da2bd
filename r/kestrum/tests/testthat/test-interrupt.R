# An interrupt (Ctrl-C: SIGINT to the R process) stops a long run at the next series boundary and
# reaches R as an interrupt condition, long before the run would have ended.

# True when this process ignores SIGINT (a job started in the background by a shell without job
# control): the R it starts then ignores it too, and no interrupt can reach it.
sigint_ignored <- function() {
  status <- tryCatch(readLines("/proc/self/status"), error = function(e) character())
  mask <- sub("^SigIgn:[[:space:]]*", "", grep("^SigIgn:", status, value = TRUE))
  length(mask) == 1L && bitwAnd(strtoi(substring(mask, nchar(mask)), 16L), 2L) != 0L
}

test_that("an interrupt stops a long run", {
  skip_if_not_installed("callr")
  skip_on_os("windows")
  skip_if(sigint_ignored(), "SIGINT is ignored in this process and so in the R it starts")
  started <- tempfile()
  process <- callr::r_bg(function(started) {
    n <- 900
    data <- data.frame(subject = rep(1:300, each = n), condition = 1L, task = 1L,
                       time = rep(cumsum(rep(c(700, 1100, 900), n / 3)), 300))
    file.create(started)
    begun <- Sys.time()
    outcome <- tryCatch({
      kestrum::lag_correlations(data, seed = 1, replications = 20000, threads = 1)
      "finished"
    }, interrupt = function(e) "interrupted")
    list(outcome = outcome, seconds = as.numeric(difftime(Sys.time(), begun, units = "secs")))
  }, args = list(started = started))
  on.exit(process$kill())
  waited <- 0
  while (!file.exists(started) && waited < 30) {
    Sys.sleep(0.1)
    waited <- waited + 0.1
  }
  Sys.sleep(1)
  process$interrupt()
  process$wait(30000)
  result <- process$get_result()
  expect_identical(result$outcome, "interrupted")
  expect_lt(result$seconds, 10)
})
