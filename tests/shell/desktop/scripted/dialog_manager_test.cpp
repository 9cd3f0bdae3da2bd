// The dialog manager's keyboard habits over the scripted backend: the first focus and its
// selected text, typing over it, Tab and Shift+Tab among the tab stops, arrows among radio buttons.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

// The focus at each look of the dialog with that caption.
std::vector<int> focusAtLooks(const std::string& caption) {
  std::vector<int> focus;
  for (const DialogSnapshot& dialog : snapshots(caption, "look")) focus.push_back(dialog.focus);
  return focus;
}

TEST(DialogManager, TheFirstFocusSelectsTheStoredPathSoTypingReplacesIt) {
  struct Case {
    const char* name;
    std::vector<Action> second;  // in the second opening, before Enter
    std::string expected;
  };
  const Case cases[] = {
      {"typing replaces the preselected path", {typeKeys("okdata.txt")}, "okdata.txt"},
      {"typed in two goes", {typeKeys("ok"), typeKeys("data.txt")}, "okdata.txt"},
      {"a click in the field puts the caret at the end", {click(control::InputFileField), typeKeys(".bak")},
       "mydata.txt.bak"},
      {"Tab round to the field selects it again",
       {click(control::InputFileField), pressTab(), pressTab(), pressTab(), pressTab(), typeKeys("b.txt")}, "b.txt"},
      {"Shift+Tab back to the field selects it too", {pressTab(), pressShiftTab(), typeKeys("c.txt")}, "c.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::InputFile), typeKeys("mydata.txt"), pressEnter(), menu(item::InputFile)};
    script.insert(script.end(), c.second.begin(), c.second.end());
    script.insert(script.end(), {pressEnter(), menu(item::Exit)});
    runSession(script);
    EXPECT_TRUE(record().faults.empty()) << record().faults.front();
    const auto opened = snapshots("Input File", "open");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].focus, control::InputFileField);
    EXPECT_FALSE(opened[0].find(control::InputFileField)->allSelected());  // nothing to select yet
    EXPECT_EQ(opened[1].focus, control::InputFileField);
    EXPECT_TRUE(opened[1].find(control::InputFileField)->allSelected());
    EXPECT_EQ(settingsAfter().inputPath, c.expected);
  }
}

TEST(DialogManager, TypingWithTheFocusOffAnyFieldIsAScriptFault) {
  runSession({menu(item::OutputFile), pressTab(), typeKeys("x.txt"), click(control::Cancel), menu(item::Exit)});
  ASSERT_EQ(record().faults.size(), 1u);
  EXPECT_NE(record().faults[0].find("no edit field"), std::string::npos);
}

TEST(DialogManager, TabAndShiftTabVisitTheTabStopsInTemplateOrder) {
  struct Case {
    const char* caption;
    int command;
    bool backwards;
    int presses;
    std::vector<int> focus;  // the first focus, then after each press
    int close;
  };
  using namespace control;
  const Case cases[] = {
      {"Input File", item::InputFile, false, 4, {InputFileField, Browse, Ok, Cancel, InputFileField}, Cancel},
      {"Output File", item::OutputFile, true, 4, {OutputFileField, Cancel, Ok, Browse, OutputFileField}, Cancel},
      // Radio buttons have no tab stop: Tab passes them by.
      {"Procedure", item::Procedure, false, 2, {DialogOk, DialogCancel, DialogOk}, DialogCancel},
      {"Options", item::Options, false, 11,
       {Autocorrelations, Runs, AIndex, Parameters, Models, Fit, DeviationsRandom, DeviationsPerseveration,
        DeviationsAlternation, DialogOk, DialogCancel, Autocorrelations},
       DialogCancel},
      {"Options", item::Options, true, 2, {Autocorrelations, DialogCancel, DialogOk}, DialogCancel},
      {"About Kestrum", item::About, false, 1, {Ok, Ok}, Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + (c.backwards ? " backwards" : ""));
    std::vector<Action> script = {menu(c.command), look()};
    for (int i = 0; i < c.presses; ++i) {
      script.push_back(c.backwards ? pressShiftTab() : pressTab());
      script.push_back(look());
    }
    script.insert(script.end(), {click(c.close), menu(item::Exit)});
    runSession(script);
    EXPECT_TRUE(record().faults.empty());
    EXPECT_EQ(focusAtLooks(c.caption), c.focus);
  }
}

TEST(DialogManager, ArrowsMoveAmongTheRadioButtonsAndTheProcedureMarksThem) {
  using namespace control;
  struct Case {
    const char* name;
    std::vector<Action> keys;  // after a click on Lag Correlations
    std::vector<int> focus;    // at a look after each key
    int finallyMarked;
  };
  const Case cases[] = {
      {"Down, Down, Down wraps round", {pressArrow(Down), pressArrow(Down), pressArrow(Down)},
       {ApproximateEntropy, ParametersAndStatistics, LagCorrelations}, LagCorrelations},
      {"Up wraps back to the last", {pressArrow(Up)}, {ParametersAndStatistics}, ParametersAndStatistics},
      {"Right goes on, Left goes back", {pressArrow(Right), pressArrow(Right), pressArrow(Left)},
       {ApproximateEntropy, ParametersAndStatistics, ApproximateEntropy}, ApproximateEntropy},
      // Tab leaves the group for the next tab stop; arrows on a push button do nothing.
      {"Tab to OK, then arrows", {pressTab(), pressArrow(Down), pressArrow(Up)}, {DialogOk, DialogOk, DialogOk},
       LagCorrelations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::Procedure), click(LagCorrelations)};
    for (const Action& key : c.keys) script.insert(script.end(), {key, look()});
    script.insert(script.end(), {click(DialogCancel), menu(item::Exit)});
    runSession(script);
    EXPECT_TRUE(record().faults.empty());
    EXPECT_EQ(focusAtLooks("Procedure"), c.focus);
    const DialogSnapshot last = snapshots("Procedure", "end").at(0);
    for (int id : {LagCorrelations, ApproximateEntropy, ParametersAndStatistics}) {
      EXPECT_EQ(last.check(id), id == c.finallyMarked ? 1 : 0) << id;
    }
    // The procedure took each arrow's choice at once, as it takes a click.
    const RunSettings& s = settingsAfter();
    EXPECT_EQ(s.procedurePermutationTest, c.finallyMarked == LagCorrelations ? 1 : 0);
    EXPECT_EQ(s.procedureApproximateEntropy, c.finallyMarked == ApproximateEntropy ? 1 : 0);
    EXPECT_EQ(s.procedureParameters, c.finallyMarked == ParametersAndStatistics ? 1 : 0);
  }
}

TEST(DialogManager, ArrowsInOptionsRunTheStyleRulesOfTheReachedButton) {
  using namespace control;
  // From Beautified Output (31) the group goes on to 32 and 33, past the group box between them.
  runSession({menu(item::Options), click(BeautifiedOutput), pressArrow(Down), look(), pressArrow(Down), look(),
              pressArrow(Down), look(), click(DialogCancel), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty());
  EXPECT_EQ(focusAtLooks("Options"), (std::vector<int>{AllOutput, SelectedOutput, BeautifiedOutput}));
  const auto looks = snapshots("Options", "look");
  EXPECT_EQ(sectionMarks(looks[0]), std::vector<int>(9, 1));  // All Output checked every box
  EXPECT_EQ(sectionMarks(looks[1]), std::vector<int>(9, 1));  // Selected Output kept them
  EXPECT_EQ(sectionMarks(looks[2]), std::vector<int>(9, 0));  // Beautified Output cleared them
  EXPECT_EQ(looks[2].check(BeautifiedOutput), 1);
  EXPECT_EQ(settingsAfter().options.beautified, 1);
}

TEST(DialogManager, ArrowsOnACheckBoxChangeNothing) {
  using namespace control;
  runSession({menu(item::Options), click(SelectedOutput), click(Runs), pressArrow(Down), pressArrow(Right), look(),
              click(DialogCancel), menu(item::Exit)});
  const DialogSnapshot looked = snapshots("Options", "look").at(0);
  EXPECT_EQ(looked.focus, Runs);
  EXPECT_EQ(looked.check(Runs), 1);
  EXPECT_EQ(looked.check(AIndex), 0);
  EXPECT_EQ(looked.check(SelectedOutput), 1);
}

}  // namespace
