// Outputs: the paths it refuses, and a run that writes the HTML report and the plot file beside
// the report, after which Open HTML Report hands the page to the desktop's browser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "session.h"

using namespace scripted;

namespace {

TEST(OutputsDialog, RefusesWhatCannotBeWritten) {
  // Each case gives the fields to fill, the field that must have the focus after the refusal, and
  // the message. The focus goes to the field to be changed, not always the one typed into: details
  // alone lead to the empty CSV field, and a path used twice leads to the second field that names
  // it.
  const struct {
    const char* name;
    std::vector<Action> fields;
    int focus;
    const char* message;
  } cases[] = {
      {"details without the CSV table", {typeText(control::DetailsFile, "/tmp/d.csv")}, control::CsvFile,
       "The CSV of every statistic is written with the CSV table: choose the CSV table too"},
      {"a plot file of no known kind", {typeText(control::PlotFile, "/tmp/plot.txt")}, control::PlotFile,
       "The plot file takes a name ending in .svg, .png or .pdf"},
      {"one file for two outputs", {typeText(control::CsvFile, "/tmp/a.csv"), typeText(control::HtmlFile, "/tmp/a.csv")},
       control::HtmlFile, "File '/tmp/a.csv' is named twice: each output needs a file of its own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script{menu(menuCommand::Outputs)};
    script.insert(script.end(), c.fields.begin(), c.fields.end());
    // The look comes after the message is answered and before Cancel, so it shows that the dialog
    // stayed open and where the focus went.
    script.insert(script.end(), {click(control::Ok), answerOk(), look(), click(control::Cancel), menu(item::Exit)});
    runSession(script);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
    const auto looked = snapshots("Outputs", "look");
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0].focus, c.focus);
    EXPECT_TRUE(settingsAfter().csvPath.empty());
    EXPECT_TRUE(desktopState().htmlPath.empty());
    EXPECT_TRUE(desktopState().plotPath.empty());
  }
}

TEST(OutputsDialog, ARunWritesTheHtmlReportAndThePlotAndOpensThePage) {
  const auto folder = freshFolder("outputs-pictures");
  const auto input = folder / "intervals.txt";
  std::filesystem::copy_file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "intervals.txt", input);
  const auto html = folder / "report.html";
  const auto plot = folder / "plots.svg";
  // Open HTML Report is tried twice: at the start, when no page exists and a message answers it,
  // and after the run, when it opens the page without a message. The input, the output, the
  // procedure and the extra files must all be set before Run.
  runSession({menu(menuCommand::OpenHtmlReport), answerOk(), menu(item::InputFile),
              typeText(control::InputFileField, input.string()), click(control::Ok), menu(item::OutputFile),
              typeText(control::OutputFileField, (folder / "report.txt").string()), click(control::Ok),
              menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
              menu(menuCommand::Outputs), typeText(control::HtmlFile, html.string()),
              typeText(control::PlotFile, plot.string()), click(control::Ok), menu(item::Run), answerOk(),
              menu(menuCommand::OpenHtmlReport), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  ASSERT_EQ(record().messages.size(), 2u);
  EXPECT_EQ(record().messages[0].text, "No HTML report yet: choose one under Outputs, then Run");
  EXPECT_EQ(record().messages[1].caption, "Done");
  const std::string page = wholeFile(html);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // page begins with the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find(input.string()), std::string::npos);
  EXPECT_NE(wholeFile(plot).find("<svg"), std::string::npos);
  // The list holds exactly one entry, so the early attempt must not have opened anything.
  EXPECT_EQ(record().opened, std::vector<std::string>{html.string()});
}

}  // namespace
