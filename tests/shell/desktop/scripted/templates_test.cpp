// The dialog templates: the styles every dialog and control must carry, and their numbers.
#include <gtest/gtest.h>

#include <set>

#include "session.h"

using namespace platform;

namespace {

// Each name must resolve in the same resource table, and the traces name the dialog and the
// control text, so a failure inside the nested loops can be placed.
TEST(Templates, EveryDialogIsAModalPopupWithCaptionAndSystemMenu) {
  for (const char* name : {"INFILE", "OUTFILE", "PROCEDURE", "OPTIONS", "ABOUT"}) {
    SCOPED_TRACE(name);
    const DialogTemplate* dialog = findDialogTemplate(&programResources(), name);
    ASSERT_NE(dialog, nullptr);
    // The comparison is exact, so an extra style bit fails as much as a missing one.
    EXPECT_EQ(dialog->style, 0x90C80080u);
    std::set<int> ids;
    for (const ControlTemplate& c : dialog->controls) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
      // Controls numbered -1 may repeat. For the others, insert gives false in second when this
      // dialog already used the number.
      if (c.id != -1) {
        EXPECT_TRUE(ids.insert(c.id).second) << "number used twice: " << c.id;
      }
      if (c.controlClass == ControlClass::Edit) {
        EXPECT_EQ(c.style & (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
      }
      if (c.controlClass != ControlClass::Button) continue;
      // The kind of a button is a value in the masked bits, not a set of flags, so it is masked
      // out and compared whole.
      switch (c.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON: EXPECT_NE(c.style & WS_TABSTOP, 0u); break;  // and never a default button
        case BS_RADIOBUTTON: EXPECT_EQ(c.style & WS_TABSTOP, 0u); break;
        case BS_CHECKBOX: EXPECT_NE(c.style & WS_TABSTOP, 0u); break;
        case BS_GROUPBOX: break;
        default: ADD_FAILURE() << "automatic or default button style " << (c.style & BS_TYPEMASK);
      }
    }
  }
}

// The names are in mixed case here and in capitals above, so both tests pass only if the lookup
// ignores case.
TEST(Templates, ControlNumbersOfEachDialog) {
  struct Case {
    const char* name;
    std::set<int> ids;
  };
  const Case cases[] = {
      {"InFile", {11, 12, 15, 1, 2}},  // 15: our Browse button
      {"OutFile", {13, 14, 15, 1, 2}},
      {"Procedure", {61, 62, 63, 21, 22}},
      {"Options", {31, 51, 32, 33, 41, 48, 49, 42, 43, 44, 45, 46, 47, 21, 22}},
      {"About", {-1, 1}},
  };
  for (const Case& c : cases) {
    const DialogTemplate* dialog = findDialogTemplate(&programResources(), c.name);
    ASSERT_NE(dialog, nullptr) << c.name;
    // A set drops order and repeats: it shows which numbers occur, not how often.
    std::set<int> ids;
    for (const ControlTemplate& control : dialog->controls) ids.insert(control.id);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

}  // namespace
