// The Procedure dialog: the choice takes effect at the click; only its own two buttons close it.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

// The three switches are compared as one value, so a test fails both when the clicked one is not
// set and when an earlier one is not cleared. EXPECT_EQ needs the defaulted operator==.
struct Flags {
  int permutation, entropy, parameters;
  bool operator==(const Flags&) const = default;
};

// The values are matched to the members of Flags by position, so the order here must follow that
// declaration.
Flags flagsAfter() {
  const RunSettings& s = settingsAfter();
  return {s.procedurePermutationTest, s.procedureApproximateEntropy, s.procedureParameters};
}

TEST(ProcedureDialog, ClickedChoiceHoldsAfterOkAndAfterCancel) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    int closeWith;
    Flags expected;
  };
  // The first row pins the starting choice: with no click the parameters switch is already 1. The
  // Cancel rows expect the clicked choice all the same, so Cancel does not take it back.
  const Case cases[] = {
      {"nothing clicked", {}, control::DialogCancel, {0, 0, 1}},
      {"Lag Correlations, OK", {control::LagCorrelations}, control::DialogOk, {1, 0, 0}},
      {"Lag Correlations, Cancel", {control::LagCorrelations}, control::DialogCancel, {1, 0, 0}},
      {"Approximate Entropy, Cancel", {control::ApproximateEntropy}, control::DialogCancel, {0, 1, 0}},
      {"two clicks, the last holds", {control::LagCorrelations, control::ParametersAndStatistics},
       control::DialogCancel, {0, 0, 1}},
      {"the same twice", {control::ApproximateEntropy, control::ApproximateEntropy}, control::DialogOk, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::Procedure)};
    for (int id : c.clicks) script.push_back(click(id));
    // The look has to come before the closing click, as it reads the marks of the buttons while
    // the dialog is still open.
    script.push_back(look());
    script.push_back(click(c.closeWith));
    script.push_back(menu(item::Exit));
    runSession(script);
    EXPECT_EQ(flagsAfter(), c.expected);
    const auto looked = snapshots("Procedure", "look");
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0].check(control::LagCorrelations), c.expected.permutation);
    EXPECT_EQ(looked[0].check(control::ApproximateEntropy), c.expected.entropy);
    EXPECT_EQ(looked[0].check(control::ParametersAndStatistics), c.expected.parameters);
    // Only the result tells the two buttons apart, 1 for DialogOk and 0 for DialogCancel; the
    // flags come out the same with either.
    EXPECT_EQ(snapshots("Procedure", "end").at(0).result, c.closeWith == control::DialogOk ? 1 : 0);
  }
}

TEST(ProcedureDialog, OpeningMarksTheCurrentChoice) {
  runSession({menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
              menu(item::Procedure), click(control::LagCorrelations), click(control::DialogCancel),
              menu(item::Procedure), click(control::DialogCancel), menu(item::Exit)});
  const auto opened = snapshots("Procedure", "open");
  ASSERT_EQ(opened.size(), 3u);
  // Each opening shows the choice left by the one before: the starting one, then the one closed
  // with OK, then the one closed with Cancel.
  const int expectedMarked[] = {control::ParametersAndStatistics, control::ApproximateEntropy, control::LagCorrelations};
  for (int i = 0; i < 3; ++i) {
    // Counting from the first id to the last reaches the three buttons only while their ids are
    // consecutive; renumbering them means listing them here instead.
    for (int id = control::LagCorrelations; id <= control::ParametersAndStatistics; ++id) {
      EXPECT_EQ(opened[i].check(id), id == expectedMarked[i] ? 1 : 0) << "opening " << i << ", button " << id;
    }
  }
}

TEST(ProcedureDialog, EnterEscapeAndCloseDoNothing) {
  runSession({menu(item::Procedure), click(control::LagCorrelations), pressEnter(), pressEscape(), closeDialog(),
              look(), click(control::DialogCancel), menu(item::Exit)});
  // Still open at the look, after the three keys; only Cancel (22) closed it.
  EXPECT_EQ(snapshots("Procedure", "look").size(), 1u);
  ASSERT_EQ(snapshots("Procedure", "end").size(), 1u);
  // The last dialog record of the session is the end, so nothing opened or was looked at after the
  // dialog closed.
  EXPECT_EQ(record().dialogs.back().moment, "end");
  EXPECT_EQ(flagsAfter(), (Flags{1, 0, 0}));
  EXPECT_TRUE(record().faults.empty());
}

}  // namespace
