// The Options dialog: which boxes may change when, what each report style does to the nine
// switches, and what OK and Cancel keep.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

const std::vector<int> AllZero(9, 0);
// The parentheses matter: they mean nine elements of value 1, whereas braces would make a list of
// the two numbers 9 and 1.
const std::vector<int> AllOne(9, 1);
const std::string LockedText = "Can only be turned on under option selected";

// The order is beautified, all, selected, and expectations such as {0, 1, 0} rely on it. The same
// type serves for stored options and for marks on the dialog, so the two can be compared with one
// expected value.
struct Style {
  int beautified, allOutput, selectedOutput;
  bool operator==(const Style&) const = default;
};

// Reads the style kept in the settings after the session, while marksOf reads the buttons in a
// snapshot of the dialog. Tests use both because the stored state and the shown state can differ.
Style styleAfter() {
  const AnalysisOptions& o = settingsAfter().options;
  return {o.beautified, o.allOutput, o.selectedOutput};
}

Style marksOf(const DialogSnapshot& dialog) {
  return {dialog.check(control::BeautifiedOutput), dialog.check(control::AllOutput),
          dialog.check(control::SelectedOutput)};
}

// The script is taken by value, so the caller's list stays unchanged when Exit is added at the
// end.
std::vector<Action> withExit(std::vector<Action> script) {
  script.push_back(menu(item::Exit));
  return script;
}

TEST(OptionsDialog, FirstOpeningMarksBeautifiedWithNineEmptyBoxes) {
  runSession(withExit({menu(item::Options), click(control::DialogCancel)}));
  const auto opened = snapshots("Options", "open");
  ASSERT_EQ(opened.size(), 1u);
  // The parentheses around the Style value keep the preprocessor from taking the commas inside its
  // braces as separators between macro arguments.
  EXPECT_EQ(marksOf(opened[0]), (Style{1, 0, 0}));
  EXPECT_EQ(sectionMarks(opened[0]), AllZero);
  EXPECT_TRUE(record().messages.empty());
}

TEST(OptionsDialog, BoxesAreLockedUnderBeautifiedAndAllOutput) {
  struct Case {
    const char* name;
    std::vector<Action> before;
    std::vector<int> marks;
  };
  // The second case goes to Selected Output first and back again, so it shows that the lock
  // returns and is not only the state at the start.
  const Case cases[] = {
      {"Beautified Output at the start", {}, AllZero},
      {"Beautified Output clicked", {click(control::SelectedOutput), click(control::BeautifiedOutput)}, AllZero},
      {"All Output", {click(control::AllOutput)}, AllOne},
  };
  for (const Case& c : cases) {
    for (int box : SectionBoxIds) {
      SCOPED_TRACE(std::string(c.name) + ", box " + std::to_string(box));
      std::vector<Action> script = {menu(item::Options)};
      script.insert(script.end(), c.before.begin(), c.before.end());
      // A click on a locked box brings up the warning, which must be answered before the dialog
      // goes on. The looks before and after it are both compared with the same marks, so the
      // refused click must not flip the box even for a moment that lasts beyond the warning.
      script.insert(script.end(), {look(), click(box), answerOk(), look(), click(control::DialogCancel)});
      runSession(withExit(script));
      ASSERT_EQ(record().messages.size(), 1u);
      const ShownMessage& warning = record().messages[0];
      EXPECT_EQ(warning.text, LockedText);
      EXPECT_EQ(warning.caption, "Warning");
      EXPECT_EQ(warning.style, platform::MB_ICONQUESTION);
      // This warning belongs to the dialog, whereas the one about the procedure after OK belongs
      // to the main window.
      EXPECT_EQ(warning.owner, "Options");
      const auto looked = snapshots("Options", "look");
      ASSERT_EQ(looked.size(), 2u);
      EXPECT_EQ(sectionMarks(looked[0]), c.marks);
      EXPECT_EQ(sectionMarks(looked[1]), c.marks);
      EXPECT_TRUE(record().faults.empty());
    }
  }
}

TEST(OptionsDialog, StyleThenOkOrCancel) {
  struct Case {
    const char* name;
    std::vector<Action> clicks;
    int closeWith;
    Style style;
    std::vector<int> switches;
    std::vector<int> nextMarks;  // the nine boxes at the next opening
  };
  // The style is kept as clicked, even on Cancel; OK and Cancel differ only in the nine switches.
  // OK stores the marks shown. On Cancel the switches stay as the style button left them: zero
  // after All Output although its marks are all one, and one after Beautified Output although its
  // marks are all zero. The expected values assume that each session starts from the settings of a
  // fresh program.
  const Case cases[] = {
      {"All Output, OK", {click(control::AllOutput)}, control::DialogOk, {0, 1, 0}, AllOne, AllOne},
      {"All Output, Cancel", {click(control::AllOutput)}, control::DialogCancel, {0, 1, 0}, AllZero, AllZero},
      {"Beautified Output, OK", {click(control::BeautifiedOutput)}, control::DialogOk, {1, 0, 0}, AllZero, AllZero},
      {"Beautified Output, Cancel", {click(control::BeautifiedOutput)}, control::DialogCancel, {1, 0, 0}, AllOne,
       AllOne},
      {"All Output then Beautified Output, Cancel",
       {click(control::AllOutput), click(control::BeautifiedOutput)}, control::DialogCancel, {1, 0, 0}, AllOne, AllOne},
      {"Selected Output, OK", {click(control::SelectedOutput)}, control::DialogOk, {0, 0, 1}, AllZero, AllZero},
      {"Selected Output, Cancel", {click(control::SelectedOutput)}, control::DialogCancel, {0, 0, 1}, AllZero, AllZero},
      {"nothing clicked, OK", {}, control::DialogOk, {1, 0, 0}, AllZero, AllZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::Options)};
    script.insert(script.end(), c.clicks.begin(), c.clicks.end());
    // The dialog is opened a second time and cancelled without a click, so its opening shows what
    // the first closing kept and the settings are not changed again.
    script.insert(script.end(), {click(c.closeWith), menu(item::Options), click(control::DialogCancel)});
    runSession(withExit(script));
    EXPECT_TRUE(record().messages.empty());
    EXPECT_EQ(styleAfter(), c.style);
    EXPECT_EQ(sectionSwitches(settingsAfter().options), c.switches);
    const auto opened = snapshots("Options", "open");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(marksOf(opened[1]), c.style);
    EXPECT_EQ(sectionMarks(opened[1]), c.nextMarks);
    // The first "end" snapshot is the closing under test, with result 1 for OK and 0 for Cancel;
    // the second belongs to the reopened dialog.
    EXPECT_EQ(snapshots("Options", "end").at(0).result, c.closeWith == control::DialogOk ? 1 : 0);
  }
}

TEST(OptionsDialog, SelectedOutputKeepsTheMarksAndEachClickFlipsOneBox) {
  // All Output marks all nine boxes, and going on to Selected Output unlocks them without
  // clearing. Runs is clicked once, 1 to 0; Fit three times, 1 to 0 to 1 to 0, so an odd number of
  // clicks counts as one.
  runSession(withExit({menu(item::Options), click(control::AllOutput), click(control::SelectedOutput), look(),
                       click(control::Runs), click(control::Fit), click(control::Fit), click(control::Fit), look(),
                       click(control::DialogOk)}));
  EXPECT_TRUE(record().messages.empty());
  const auto looked = snapshots("Options", "look");
  ASSERT_EQ(looked.size(), 2u);
  EXPECT_EQ(sectionMarks(looked[0]), AllOne);
  std::vector<int> flipped = AllOne;
  flipped[1] = 0;  // Runs
  flipped[5] = 0;  // Fit, clicked three times
  EXPECT_EQ(sectionMarks(looked[1]), flipped);
  EXPECT_EQ(sectionSwitches(settingsAfter().options), flipped);
  EXPECT_EQ(styleAfter(), (Style{0, 0, 1}));
}

TEST(OptionsDialog, FlippedMarksAreNotStoredOnCancel) {
  runSession(withExit({menu(item::Options), click(control::SelectedOutput), click(control::Autocorrelations),
                       click(control::DeviationsAlternation), look(), click(control::DialogCancel),
                       menu(item::Options), click(control::DialogCancel)}));
  std::vector<int> flipped = AllZero;
  // Autocorrelations is the first of the nine boxes and DeviationsAlternation the last, so the two
  // ends of the order are covered.
  flipped[0] = flipped[8] = 1;
  EXPECT_EQ(sectionMarks(snapshots("Options", "look").at(0)), flipped);
  EXPECT_EQ(sectionSwitches(settingsAfter().options), AllZero);
  EXPECT_EQ(styleAfter(), (Style{0, 0, 1}));
  EXPECT_EQ(sectionMarks(snapshots("Options", "open").at(1)), AllZero);
}

TEST(OptionsDialog, OkWarnsUnlessTheThirdProcedureIsChosenAndStoresAnyway) {
  struct Case {
    const char* name;
    int procedureButton;
    bool warns;
  };
  for (const Case& c : {Case{"Lag Correlations", control::LagCorrelations, true},
                        Case{"Approximate Entropy", control::ApproximateEntropy, true},
                        Case{"Parameters and Statistics", control::ParametersAndStatistics, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::Procedure), click(c.procedureButton), click(control::DialogOk),
                                  menu(item::Options), click(control::AllOutput), click(control::DialogOk)};
    // The answer is queued only where a warning is expected; for the third procedure there is no
    // message box that could take it.
    if (c.warns) script.push_back(answerOk());
    runSession(withExit(script));
    EXPECT_TRUE(record().faults.empty());
    if (c.warns) {
      ASSERT_EQ(record().messages.size(), 1u);
      const ShownMessage& warning = record().messages[0];
      EXPECT_EQ(warning.text, "Select Procedure Parameters and Statistics to activate these options");
      EXPECT_EQ(warning.caption, "Warning");
      EXPECT_EQ(warning.style, platform::MB_ICONQUESTION);
      EXPECT_EQ(warning.owner, "Kestrum");
    } else {
      EXPECT_TRUE(record().messages.empty());
    }
    // The switches are stored in the cases with a warning as well: the warning informs and does
    // not undo OK.
    EXPECT_EQ(sectionSwitches(settingsAfter().options), AllOne);
    EXPECT_EQ(snapshots("Options", "end").at(0).result, 1);
  }
}

TEST(OptionsDialog, EnterEscapeAndCloseDoNothing) {
  // The look after the three keys and closings proves that the dialog is still open, and Cancel is
  // what finally ends it. All Output is clicked first so that an Enter taken as OK would store
  // nine ones and be noticed.
  runSession(withExit({menu(item::Options), click(control::AllOutput), pressEnter(), pressEscape(), closeDialog(),
                       look(), click(control::DialogCancel)}));
  EXPECT_EQ(snapshots("Options", "look").size(), 1u);
  EXPECT_EQ(record().dialogs.back().moment, "end");
  EXPECT_EQ(sectionSwitches(settingsAfter().options), AllZero);
  EXPECT_TRUE(record().messages.empty());
  EXPECT_TRUE(record().faults.empty());
}

TEST(OptionsDialog, HelpersSetSwitchesAndMarksTogether) {
  // Drive the helpers through the dialog, starting from a mixed state.
  runSession(withExit({menu(item::Options), click(control::SelectedOutput), click(control::Models), look(),
                       click(control::AllOutput), look(), click(control::BeautifiedOutput), look(),
                       click(control::DialogCancel)}));
  const auto looked = snapshots("Options", "look");
  ASSERT_EQ(looked.size(), 3u);
  EXPECT_EQ(sectionMarks(looked[1]), AllOne);   // resetSectionsForAllOutput
  EXPECT_EQ(sectionMarks(looked[2]), AllZero);  // resetSectionsForBeautified
  // The last style button, Beautified Output, cleared the marks but set the switches to one, and
  // Cancel does not copy the marks over them.
  EXPECT_EQ(sectionSwitches(settingsAfter().options), AllOne);
}

}  // namespace
