// The Qt backend on the offscreen platform: the main window and every dialog as their resources
// describe them, marks that only the program sets, keys that only send commands, message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_backend.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/main_window.h"

using namespace platform;

namespace {

Module TestModule{"kestrum", &programResources()};

// Makes the folder on each call, because QPixmap::save does not create missing directories.
QString screenshotPath(const char* name) {
  QDir().mkpath(KESTRUM_SCREENSHOT_DIR);
  return QString(KESTRUM_SCREENSHOT_DIR) + "/" + name;
}

// Runs check once the event loop is running (inside a modal loop or the message loop).
void whenRunning(std::function<void()> check) { QTimer::singleShot(0, std::move(check)); }

// A dialog procedure that notes every command and handles nothing else.
HWND openedDialog = nullptr;
// Shared with the tests through recordingDialogProc and emptied at each WM_INITDIALOG, so a test
// sees only the commands of the dialog it opened last.
std::vector<int> commands;
// Returning 0 for commands leaves the dialog open whatever is clicked or pressed, so a test using
// this procedure has to call EndDialog itself to get DialogBox to return.
BOOL recordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    openedDialog = dialog;
    commands.clear();
    return 1;
  }
  if (message == WM_COMMAND) commands.push_back(static_cast<int>(wParam));
  return 0;
}

// Visibility is part of the match, so a main window that has been closed but not yet destroyed is
// not found.
QMainWindow* findMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "ProgName" && widget->isVisible()) return qobject_cast<QMainWindow*>(widget);
  }
  return nullptr;
}

// Looks one level deep, at the items directly inside each menu of the bar, and gives null when no
// text matches exactly.
QAction* findMenuItem(QMainWindow* window, const QString& text) {
  for (QAction* popup : window->menuBar()->actions()) {
    for (QAction* item : popup->menu()->actions()) {
      if (item->text() == text) return item;
    }
  }
  return nullptr;
}

// QAbstractButton covers push buttons, check boxes and radio buttons in one cast. A group box is
// not a button and keeps its text as a title. Other widgets give an empty string, which matches a
// template control without text.
QString controlText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return {};
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base 8 by 16, x = 100 * 8 / 4 = 200 and y = 35 * 16 / 8 = 70.
TEST(QtBackend, DialogUnitsScaleByTheBaseUnits) {
  EXPECT_EQ(qtbackend::dialogUnitsToPixels({8, 16}, 100, 35, 40, 12), QRect(200, 70, 80, 24));
  // These bases give fractions, which round to nearest with halves going up: 35 * 15 / 8 = 65.625
  // becomes 66, and 12 * 15 / 8 = 22.5 becomes 23.
  EXPECT_EQ(qtbackend::dialogUnitsToPixels({7, 15}, 100, 35, 40, 12), QRect(175, 66, 70, 23));
  EXPECT_EQ(qtbackend::dialogUnitsToPixels({6, 13}, 0, 0, 195, 150), QRect(0, 0, 293, 244));
}

TEST(QtBackend, MainWindowHasItsTitleMenuPlaceAndSixLines) {
  // A failed ASSERT inside the lambda returns from the lambda alone, so this flag shows the outer
  // test that the checks ran through to their end.
  bool checked = false;
  // Queued before kestrumMain because that call blocks in the message loop. The lambda may capture
  // locals by reference, since they outlive the loop it runs in.
  whenRunning([&] {
    QMainWindow* window = findMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kestrum");
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    EXPECT_EQ(window->size(), QSize(800, 500));
    QStringList entries;
    for (QAction* popup : window->menuBar()->actions()) {
      entries << popup->text();
      for (QAction* item : popup->menu()->actions()) entries << "  " + item->text();
    }
    // The classic items first in their menus, then our own.
    EXPECT_EQ(entries, QStringList({"Initialize", "  Input File", "  Output File", "  Procedure", "  Options",
                                    "  Run Options", "  Outputs", "  Import CSV Table...", "Finalize", "  Run",
                                    "  Exit", "  Stop", "  Open HTML Report", "Information", "  About"}));
    QWidget* client = window->centralWidget();
    ASSERT_NE(client, nullptr);
    window->grab().save(screenshotPath("main-window.png"));
    const QImage image = client->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 5, image.height() - 5), QColor(Qt::white));
    // Text in the band of the six lines, none below it.
    auto darkPixels = [&](QRect area) {
      int count = 0;
      // QRect's bottom() and right() are the last row and column inside the area, hence the
      // inclusive comparisons.
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      }
      return count;
    };
    for (const InstructionLine& line : InstructionLines) {
      // Each band holds 200 * 14 = 2800 pixels. Asking for just over 20 dark ones proves that text
      // is there without depending on the font's exact shapes.
      EXPECT_GT(darkPixels(QRect(line.x, line.y, 200, 14)), 20) << line.text;
    }
    // Below them, after a blank line, the three settings lines; nothing further down.
    for (int y : {115, 130, 145}) EXPECT_GT(darkPixels(QRect(10, y, 200, 14)), 20) << "settings line at " << y;
    // The four empty areas frame the text: rows 100 to 113 between the two blocks, rows 0 to 8
    // above, columns 0 to 8 at the left, and everything from row 162 down except the last ten
    // rows.
    EXPECT_EQ(darkPixels(QRect(0, 100, 790, 14)), 0);
    EXPECT_EQ(darkPixels(QRect(0, 0, 800, 9)), 0);
    EXPECT_EQ(darkPixels(QRect(0, 0, 9, 170)), 0);
    EXPECT_EQ(darkPixels(QRect(0, 162, 790, image.height() - 172)), 0);
    checked = true;
    // Triggering Exit ends the message loop, which lets kestrumMain return to the test.
    findMenuItem(window, "Exit")->trigger();
  });
  EXPECT_EQ(kestrumMain(&TestModule, nullptr, "", SW_SHOWNORMAL), 0);
  EXPECT_TRUE(checked);
}

TEST(QtBackend, ClosingTheMainWindowEndsWithCodeZero) {
  whenRunning([] {
    QMainWindow* window = findMainWindow();
    ASSERT_NE(window, nullptr);
    window->close();
  });
  // Unlike the Exit item, this goes through the window's own close event, and it must end the loop
  // with the same code.
  EXPECT_EQ(kestrumMain(&TestModule, nullptr, "", SW_SHOWNORMAL), 0);
  EXPECT_EQ(findMainWindow(), nullptr);
}

// Opens each template in turn with a procedure that does nothing, so what is compared is the
// dialog as built from its resource, before any program code sets a mark or text.
TEST(QtBackend, EveryDialogIsBuiltFromItsTemplate) {
  for (const DialogTemplate& dialogTemplate : programResources().dialogs) {
    SCOPED_TRACE(dialogTemplate.name);
    bool checked = false;
    whenRunning([&] {
      QWidget* dialog = qtbackend::widgetOf(openedDialog);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(QApplication::activeModalWidget(), dialog);
      EXPECT_EQ(dialog->windowTitle().toStdString(), dialogTemplate.caption);
      // Expected places are worked out from the dialog's own font, so the comparison holds
      // whichever font the platform supplies.
      const qtbackend::BaseUnits units = qtbackend::dialogBaseUnits(dialog->font());
      EXPECT_GT(units.x, 3);
      EXPECT_GT(units.y, 7);
      EXPECT_EQ(dialog->size(), qtbackend::dialogUnitsToPixels(units, 0, 0, dialogTemplate.width,
                                                                dialogTemplate.height).size());
      // Every control, numbered or not, is a child at its place with its text.
      const QList<QWidget*> children = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      for (const ControlTemplate& control : dialogTemplate.controls) {
        SCOPED_TRACE(control.text);
        const QRect expected = qtbackend::dialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
        QWidget* widget = nullptr;
        for (QWidget* child : children) {
          // Number, place and text must all agree, because a number alone need not single out a
          // control: several unnumbered ones can carry the same id.
          if (child->property("controlId").toInt() == control.id && child->geometry() == expected &&
              controlText(child).toStdString() == control.text) {
            widget = child;
          }
        }
        ASSERT_NE(widget, nullptr) << "no control " << control.id << " at its place";
        EXPECT_TRUE(widget->isVisible());
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
          // Push buttons in a QDialog are auto-default unless told otherwise, and Qt would then
          // let Enter click one of them instead of leaving the key to the dialog's own handling.
          EXPECT_FALSE(push->isDefault());
          EXPECT_FALSE(push->autoDefault());
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
          // Both sides are reduced to a bool, since the Qt flag and the SS_CENTER bit have
          // different values.
          EXPECT_EQ((label->alignment() & Qt::AlignHCenter) != 0, (control.style & SS_CENTER) != 0);
        }
      }
      checked = true;
      // The 7 has to come back as DialogBox's result, which also sets this ending apart from the
      // -1 of a dialog that could not be opened.
      EndDialog(openedDialog, 7);
    });
    EXPECT_EQ(DialogBox(&TestModule, dialogTemplate.name.c_str(), nullptr, recordingDialogProc), 7);
    EXPECT_TRUE(checked);
  }
  EXPECT_EQ(DialogBox(&TestModule, "NoSuchDialog", nullptr, recordingDialogProc), -1);
}

// A click only reports itself; the mark changes when the program sends BM_SETCHECK or calls
// CheckRadioButton. The recorded commands are compared once at the end, so the order of the
// actions below matters.
TEST(QtBackend, ClicksAndKeysSendCommandsAndChangeNoMark) {
  bool checked = false;
  whenRunning([&] {
    auto* box = qobject_cast<QCheckBox*>(qtbackend::controlOf(openedDialog, control::Autocorrelations));
    auto* radio = qobject_cast<QRadioButton*>(qtbackend::controlOf(openedDialog, control::AllOutput));
    auto* cancel = qobject_cast<QPushButton*>(qtbackend::controlOf(openedDialog, control::DialogCancel));
    QWidget* dialog = qtbackend::widgetOf(openedDialog);
    ASSERT_TRUE(box && radio && cancel && dialog);
    box->click();
    radio->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(radio->isChecked());
    SendDlgItemMessage(openedDialog, control::Autocorrelations, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(box->isChecked());
    // Clicking a marked box must not clear it either, so the state read back is still BST_CHECKED.
    box->click();
    EXPECT_EQ(SendDlgItemMessage(openedDialog, control::Autocorrelations, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Marks the last argument and clears the other radio buttons in the range from the first to
    // the second, so both a cleared and a marked one are read back.
    CheckRadioButton(openedDialog, control::BeautifiedOutput, control::SelectedOutput, control::AllOutput);
    EXPECT_EQ(SendDlgItemMessage(openedDialog, control::BeautifiedOutput, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendDlgItemMessage(openedDialog, control::AllOutput, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Enter (no button focused), Escape and the close button.
    box->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so key events on the stack are fine
    // and their commands are recorded before the next line runs.
    QCoreApplication::sendEvent(box, &enter);
    QCoreApplication::sendEvent(box, &escape);
    dialog->close();
    // Enter on a focused push button gives its own number.
    cancel->setFocus();
    QKeyEvent enterOnButton(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(cancel, &enterOnButton);
    // Escape, the close button and the Cancel button have only sent commands, so the dialog is
    // still open here.
    EXPECT_TRUE(dialog->isVisible());
    // In order: box 41, radio 32, box 41 again, Enter 1, Escape 2, close 2, and 22 from Enter on
    // the focused button. Setting marks from the program adds no entry.
    EXPECT_EQ(commands, (std::vector<int>{41, 32, 41, 1, 2, 2, 22}));
    checked = true;
    EndDialog(openedDialog, 0);
  });
  EXPECT_EQ(DialogBox(&TestModule, "Options", nullptr, recordingDialogProc), 0);
  EXPECT_TRUE(checked);
}

TEST(QtBackend, PathFieldsKeepLongText) {
  // The path is 11 + 400 + 9 = 420 characters long, so a field or buffer limited to 255 or 260
  // would give it back cut.
  const std::string path = "/very/long/" + std::string(400, 'x') + "/data.txt";
  std::string readBack;
  whenRunning([&] {
    SetDlgItemText(openedDialog, control::InputFileField, path);
    // Read while the dialog is still open, since the field belongs to it.
    readBack = GetDlgItemText(openedDialog, control::InputFileField);
    EndDialog(openedDialog, 1);
  });
  DialogBox(&TestModule, "InFile", nullptr, recordingDialogProc);
  EXPECT_EQ(readBack, path);
}

// Runs the program's own optionsDialogProc in place of the recording one: the marks come from
// desktopState when the dialog opens and go back to it on acceptance.
TEST(QtBackend, OptionsDialogScreenshot) {
  // The state is shared by the whole process, so it is reset first to keep settings from other
  // tests out of this one.
  desktopState() = DesktopState{};
  desktopState().settings.options.beautified = 0;
  desktopState().settings.options.selectedOutput = 1;
  desktopState().settings.options.runs = 1;
  desktopState().settings.options.models = 1;
  whenRunning([] {
    // openedDialog is set only by recordingDialogProc, so the dialog has to be found as the active
    // modal widget here.
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Options");
    dialog->grab().save(screenshotPath("options-dialog.png"));
    auto* runs = qobject_cast<QCheckBox*>(dialog->findChild<QWidget*>("control-48"));
    auto* selected = qobject_cast<QRadioButton*>(dialog->findChild<QWidget*>("control-33"));
    ASSERT_TRUE(runs && selected);
    EXPECT_TRUE(runs->isChecked());
    EXPECT_TRUE(selected->isChecked());
    runs->click();  // Selected Output: the procedure flips the box
    EXPECT_FALSE(runs->isChecked());
    // Accepts the dialog: DialogBox then returns 1, and the flipped box is stored as 0 while the
    // untouched models setting stays 1.
    qobject_cast<QPushButton*>(dialog->findChild<QWidget*>("control-21"))->click();
  });
  EXPECT_EQ(DialogBox(&TestModule, "Options", nullptr, optionsDialogProc), 1);
  EXPECT_EQ(desktopState().settings.options.runs, 0);
  EXPECT_EQ(desktopState().settings.options.models, 1);
}

TEST(QtBackend, MessageBoxesShowTheirStyleAndAnswer) {
  struct Case {
    UINT style;
    QMessageBox::Icon icon;
    int buttons;
    bool pressCancel;
    int answer;
  };
  // MB_ICONQUESTION alone leaves the button bits at zero, which is MB_OK, so that box has one
  // button; adding MB_OKCANCEL gives two and makes IDCANCEL a possible answer.
  const Case cases[] = {
      {MB_OK, QMessageBox::NoIcon, 1, false, IDOK},
      {MB_ICONEXCLAMATION, QMessageBox::Warning, 1, true, IDOK},  // Escape on an OK-only box is OK
      {MB_ICONQUESTION, QMessageBox::Question, 1, false, IDOK},
      {MB_ICONQUESTION | MB_OKCANCEL, QMessageBox::Question, 2, false, IDOK},
      {MB_ICONQUESTION | MB_OKCANCEL, QMessageBox::Question, 2, true, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    bool checked = false;
    whenRunning([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Caption");
      EXPECT_EQ(box->text(), "File 'a b' does exist\n");
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->buttons().size(), c.buttons);
      checked = true;
      // The box is answered by key rather than by a click, so Return must reach the OK button and
      // Escape the cancelling one.
      QKeyEvent key(QEvent::KeyPress, c.pressCancel ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(box, &key);
    });
    EXPECT_EQ(MessageBox(nullptr, "File 'a b' does exist\n", "Caption", c.style), c.answer);
    EXPECT_TRUE(checked);
  }
}

}  // namespace
