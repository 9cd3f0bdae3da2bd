# From a data frame to a figure: a study's responses in long form (one row per response, text
# participant ids, conditions as words, times in seconds), their approximate entropy against
# shuffled copies of each series, and a base-graphics figure of both.
library(kestrum)

set.seed(2024)
one_series <- function(participant, condition) {
  gaps <- if (condition == "free") rgamma(200, shape = 3, rate = 3) else 1 + rnorm(200, sd = 0.04)
  data.frame(participant = participant, condition = condition, time = round(cumsum(c(0.5, gaps)), 3))
}
study <- do.call(rbind, lapply(sprintf("P%02d", 1:8), function(p) {
  rbind(one_series(p, "free"), one_series(p, "metronome"))
}))
head(study)

# Times in seconds become whole ms exactly; subject_id and condition_id give the text ids.
entropy <- approximate_entropy(study, lengths = 2, surrogates = 200, seed = 7,
                               subject = "participant", task = NULL, unit = "s")
entropy[c("subject_id", "condition_id", "apen", "surrogate_p025", "surrogate_p975", "surrogate_z")]

# Each series' value with the band of its 200 shuffled copies (2.5 to 97.5 %), by condition.
conditions <- unique(entropy$condition_id)
x <- match(entropy$condition_id, conditions) + seq(-0.25, 0.25, length.out = 8)[entropy$subject]
pdf("entropy.pdf", width = 6, height = 4.5)
plot(x, entropy$apen, xlim = c(0.5, length(conditions) + 0.5),
     ylim = range(entropy$apen, entropy$surrogate_p025, entropy$surrogate_p975),
     xaxt = "n", pch = 19, xlab = "condition", ylab = "approximate entropy (m = 2)",
     main = "Each series against its shuffled copies")
segments(x, entropy$surrogate_p025, x, entropy$surrogate_p975, col = "grey50")
axis(1, at = seq_along(conditions), labels = conditions)
legend("topright", c("observed", "shuffled copies, 2.5 to 97.5 %"), pch = c(19, NA), lty = c(NA, 1),
       col = c("black", "grey50"), bty = "n")
invisible(dev.off())
