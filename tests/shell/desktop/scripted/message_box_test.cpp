// The desktop's message provider: text, caption and style as given, detail lines passed on
// to the box as its detail text.
#include <gtest/gtest.h>

#include "session.h"
#include "shell/desktop/message_box.h"
#include "shell/shell_front.h"

using namespace scripted;

namespace {

TEST(MessageBoxProvider, DetailReachesTheBoxAndTheTextStaysAsGiven) {
  struct Case {
    const char* detail;
    MessageKind kind;
    platform::UINT style;
  };
  const Case cases[] = {
      {"line 3, field 5: '1.345' is not a whole number", MessageKind::Plain, platform::MB_OK},
      {"series 2, line 4: 'x'\nseries 2 is left out", MessageKind::Exclamation, platform::MB_ICONEXCLAMATION},
      {"", MessageKind::QuestionOkCancel, platform::MB_ICONQUESTION | platform::MB_OKCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    desktopState() = DesktopState{};  // no main window: the box has no owner
    startSession({answerCancel()});
    ShellFront front;
    front.message = messageBoxProvider();
    const MessageAnswer answer = showMessage(front, "Error in input from file 'in.txt'", "Error", c.kind, c.detail);
    ASSERT_EQ(record().messages.size(), 1u);
    const ShownMessage& shown = record().messages[0];
    EXPECT_EQ(shown.text, "Error in input from file 'in.txt'");
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_EQ(shown.style, c.style);
    EXPECT_EQ(shown.detail, c.detail);
    EXPECT_EQ(answer, c.kind == MessageKind::QuestionOkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok);
  }
}

}  // namespace
