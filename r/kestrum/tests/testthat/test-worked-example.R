# The worked example runs and draws its figure, and the package's README shows it as it is.

test_that("the worked example runs from the data frame to its figure", {
  script <- system.file("examples", "worked_example.R", package = "kestrum", mustWork = TRUE)
  folder <- tempfile()
  dir.create(folder)
  owd <- setwd(folder)
  on.exit(setwd(owd))
  output <- capture.output(source(script, local = new.env(), print.eval = TRUE))
  expect_true(file.size(file.path(folder, "entropy.pdf")) > 1000)
  expect_true(any(grepl("P01", output)))
})

test_that("the README holds the worked example verbatim", {
  readme <- file.path(test_path(), "..", "..", "README.md")
  skip_if_not(file.exists(readme), "the package's README is not beside its tests")
  script <- readLines(system.file("examples", "worked_example.R", package = "kestrum", mustWork = TRUE))
  text <- readLines(readme)
  first <- which(text == script[1])
  expect_length(first, 1L)
  expect_identical(text[first + seq_along(script) - 1L], script)
})
