/*
 * Fills a scratch folder with figure names and near misses, then compares the whole list from
 * existingPictureFiles, so an extra, absent or misplaced path fails the test.
 */
#include "shell/picture_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_test_support.h"

namespace {

// Of a plot folder's files only those named as figures count, in name order; the HTML report
// comes first; a file that does not exist is not listed.
TEST(PictureFiles, TheFilesAPlotFolderWouldReplaceAreThoseNamedAsFigures) {
  ScratchDirectory scratch;
  const std::string folder = scratch.file("figures") + "/";
  std::filesystem::create_directory(folder);
  struct Name {
    const char* name;
    bool counts;
  };
  // Each false row spoils one part of the pattern: nothing after the number, no digits, a wrong or
  // absent extension, or text before the prefix.
  const Name names[] = {
      {"series-12-rmsd.png", true},       {"figure-1-estimates.svg", true}, {"figure-10-model-fit.svg", true},
      {"figure-1-.svg", false},           {"figure-x-fit.svg", false},      {"figure--fit.svg", false},
      {"figure-2-fit.pdf", false},        {"notes.svg", false},             {"my-series-1-rmsd.svg", false},
      {"series-3-autocorrelations", false},
  };
  for (const Name& n : names) writeTextFile(folder + n.name, "earlier\n");
  const std::string html = scratch.file("report.html");
  writeTextFile(html, "earlier\n");
  // Order is by character, not by number: "figure-1-" precedes "figure-10-" because '-' sorts
  // before '0'.
  EXPECT_EQ(existingPictureFiles(html, folder),
            (std::vector<std::string>{html, folder + "figure-1-estimates.svg", folder + "figure-10-model-fit.svg",
                                      folder + "series-12-rmsd.png"}));
  EXPECT_EQ(existingPictureFiles(scratch.file("missing.html"), scratch.file("missing.svg")), std::vector<std::string>{});
  // An empty first path adds nothing, and a second path without a closing slash is taken as a
  // single file.
  EXPECT_EQ(existingPictureFiles("", html), std::vector<std::string>{html});
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_EQ(existingPictureFiles("", scratch.file("no-folder") + "/"), std::vector<std::string>{});
}

}  // namespace
