// The About box: its texts, and that it closes on command 1 alone.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

// Plays scripted sessions that open the About box, try ways of closing it and exit, then reads
// what the session recorded. The other test examines the box's template directly, without a
// session.
TEST(AboutDialog, ClosesOnOkAndEnterOnly) {
  struct Case {
    const char* name;
    std::vector<Action> keys;
  };
  const Case cases[] = {
      {"OK", {click(control::Ok)}},
      {"Enter", {pressEnter()}},
      {"Escape and close first, then OK", {pressEscape(), closeDialog(), look(), click(control::Ok)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Action> script = {menu(item::About)};
    script.insert(script.end(), c.keys.begin(), c.keys.end());
    script.push_back(menu(item::Exit));
    EXPECT_EQ(runSession(script), 0);
    const auto ends = snapshots("About Kestrum", "end");
    // Exactly one end per session: in the third case Escape and the close request must leave the
    // box open, so that look and the click on OK still find it. The count stays 1 on every pass,
    // so the record covers only the latest session.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].result, 1);
    EXPECT_TRUE(record().faults.empty());
    EXPECT_TRUE(record().ignored.empty());
  }
}

TEST(AboutDialog, ShowsThirteenTextsAndOneButton) {
  const platform::DialogTemplate* about = platform::findDialogTemplate(&platform::programResources(), "About");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->caption, "About Kestrum");
  int texts = 0, centred = 0, buttons = 0;
  for (const auto& c : about->controls) {
    if (c.controlClass == platform::ControlClass::Static) {
      ++texts;
      EXPECT_EQ(c.id, -1);
      if ((c.style & platform::SS_CENTER) != 0) ++centred;
    } else {
      ++buttons;
    }
  }
  EXPECT_EQ(texts, 13);
  EXPECT_EQ(centred, 5);
  EXPECT_EQ(buttons, 1);
  // The texts all share id -1, so they are picked out by position.
  EXPECT_EQ(about->controls[0].text, "Program to calculate randomness statistics:");
  EXPECT_EQ(about->controls[3].text, "to a series of randomly generated intervals (QEL-task)");
}

}  // namespace
