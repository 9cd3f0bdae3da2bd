// The Qt backend's dialogs on the offscreen platform: the dialog font and its base units, every
// template's texts fitting their controls, the dialog manager's keys, the file chooser, and
// message-box detail text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_backend.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"

using namespace platform;

namespace {

// Drives real Qt dialogs from inside their own modal loops. A test queues its checks with
// whenRunning, then makes the blocking DialogBox or MessageBox call, whose event loop runs them.
// The checks send keys or clicks that close the dialog, and the result and desktopState() are
// examined once the call returns. Queuing has to come first, since nothing after the call runs
// while the dialog is open. The two base-unit tests open no dialog.
Module TestModule{"kestrum", &programResources()};

// The zero timer fires only when an event loop next runs, and only once, so every dialog that is
// opened needs its own call beforehand.
void whenRunning(std::function<void()> check) { QTimer::singleShot(0, std::move(check)); }

// Written by quietDialogProc at each opening and not cleared afterwards, so it is meaningful only
// while that dialog runs.
HWND openedDialog = nullptr;
// Handles no command, so a dialog using it stays open until the check itself calls EndDialog.
BOOL quietDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) openedDialog = dialog;
  return message == WM_INITDIALOG ? 1 : 0;
}

// sendEvent delivers before it returns, so the key's effect can be checked on the next line.
// Printable characters need text as well, because a line edit inserts the event's text and not its
// key code.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &down);
}

TEST(QtDialogFont, IsDejaVuSansWhoseBaseUnitsAre9By15) {
  const QFont font = qtbackend::dialogFont();
  // QFontInfo reports the font actually matched, not the one requested. A substitute stops the
  // test here, as the numbers below hold for this family only.
  ASSERT_EQ(QFontInfo(font).family(), "DejaVu Sans") << "the package fonts-dejavu-core is missing";
  const qtbackend::BaseUnits units = qtbackend::dialogBaseUnits(font);
  // 52 letters of 13-pixel DejaVu Sans are 443 pixels wide: 8.5 on average, rounded up to 9.
  EXPECT_EQ(units.x, 9);
  EXPECT_EQ(units.y, 15);
  EXPECT_EQ(QFontMetrics(font).height(), units.y);
}

TEST(QtDialogFont, BaseUnitsRoundTheAverageLetterWidthUp) {
  // Widths measured as the sum over the 52 letters: whatever the font, x is the smallest whole
  // number at least that sum / 52, and a font twice as large has units at least as large.
  for (int pixels : {10, 13, 17, 26}) {
    QFont font = qtbackend::dialogFont();
    font.setPixelSize(pixels);
    const int sum = QFontMetrics(font).horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qtbackend::BaseUnits units = qtbackend::dialogBaseUnits(font);
    // The two bounds together pin x to the rounded-up average. With a sum of 443, 9 passes (468 >=
    // 443 and 416 < 443), 8 fails the first and 10 the second.
    EXPECT_GE(units.x * 52, sum) << pixels;
    EXPECT_LT((units.x - 1) * 52, sum) << pixels;
  }
}

// The width a control's text needs inside the control, and the width it has there.
struct Fit {
  int needed = 0;
  int available = 0;
};

// Padding is counted on one side only: check boxes, radio buttons and plain widgets have it taken
// off the available width, while push buttons have it added to the needed width.
Fit fitOf(QWidget* widget, const QString& text) {
  const QFontMetrics metrics(widget->font());
  const int textWidth = metrics.horizontalAdvance(text);
  QStyle* style = widget->style();
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = text;
    // The contents rectangle leaves out the indicator and its spacing, so it is narrower than the
    // widget.
    return {textWidth, style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width()};
  }
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = text;
    return {textWidth, style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width()};
  }
  if (auto* push = qobject_cast<QPushButton*>(widget)) {
    // The margin applies on both sides: a 30-pixel text with a margin of 4 needs 38 pixels of the
    // full button width.
    return {textWidth + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push), push->width()};
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return {textWidth, group->width()};
  return {textWidth, widget->contentsRect().width()};
}

TEST(QtDialogFont, EveryTextFitsItsControlInEveryTemplate) {
  for (const DialogTemplate& dialogTemplate : programResources().dialogs) {
    SCOPED_TRACE(dialogTemplate.name);
    // Shows that the queued check ran to its end: a failed ASSERT leaves only the lambda, not the
    // test.
    bool checked = false;
    whenRunning([&] {
      QWidget* dialog = qtbackend::widgetOf(openedDialog);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->font(), qtbackend::dialogFont());
      const QList<QWidget*> children = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      // Children are paired with template controls by index below, so the counts must agree first.
      // Searching direct children only keeps a widget's inner parts out of the list.
      ASSERT_EQ(children.size(), static_cast<qsizetype>(dialogTemplate.controls.size()));
      for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        if (control.text.empty()) continue;
        SCOPED_TRACE(control.text);
        QWidget* widget = children[static_cast<qsizetype>(i)];
        const Fit fit = fitOf(widget, QString::fromStdString(control.text));
        EXPECT_LE(fit.needed, fit.available) << "the text is cut in control " << control.id;
        EXPECT_LE(QFontMetrics(widget->font()).height(), widget->height()) << "control " << control.id;
      }
      checked = true;
      // Without this the modal loop would go on and DialogBox would not return.
      EndDialog(openedDialog, 0);
    });
    DialogBox(&TestModule, dialogTemplate.name.c_str(), nullptr, quietDialogProc);
    EXPECT_TRUE(checked);
  }
}

TEST(QtDialogManager, FirstFocusSelectsThePathAndTypingReplacesIt) {
  // The state is shared by the tests, so each one that uses it starts from defaults.
  desktopState() = DesktopState{};
  desktopState().settings.inputPath = "/old/mydata.txt";
  whenRunning([] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* field = qobject_cast<QLineEdit*>(dialog->findChild<QWidget*>("control-12"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(dialog->focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "/old/mydata.txt");
    // The first character replaces the selected path and the rest are appended. Without the
    // selection the old path would still be in the field.
    for (QChar c : QString("ok.txt")) press(field, c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(field->text(), "ok.txt");
    press(field, Qt::Key_Return);  // command 1: OK
  });
  EXPECT_EQ(DialogBox(&TestModule, "InFile", nullptr, inputFileDialogProc), 1);
  EXPECT_EQ(desktopState().settings.inputPath, "ok.txt");
}

TEST(QtDialogManager, TabShiftTabAndArrowsFollowTheTemplate) {
  desktopState() = DesktopState{};
  std::vector<std::string> focus;
  whenRunning([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto focused = [dialog] { return dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : ""; };
    focus.push_back(focused());  // OK, the first tab stop
    press(dialog->focusWidget(), Qt::Key_Tab);
    focus.push_back(focused());
    // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift held.
    press(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    focus.push_back(focused());
    press(dialog->focusWidget(), Qt::Key_Down);  // a push button: nothing
    focus.push_back(focused());
    auto* lag = qobject_cast<QRadioButton*>(dialog->findChild<QWidget*>("control-61"));
    // click() does not move the focus by itself, so it is set first for the arrows to start from
    // this button.
    lag->setFocus(Qt::MouseFocusReason);  // as a mouse press does
    lag->click();                         // and the procedure marks it
    focus.push_back(focused());
    press(lag, Qt::Key_Down);
    focus.push_back(focused());
    press(dialog->focusWidget(), Qt::Key_Down);
    focus.push_back(focused());
    press(dialog->focusWidget(), Qt::Key_Down);  // round to the first
    focus.push_back(focused());
    press(dialog->focusWidget(), Qt::Key_Up);  // back to the last
    focus.push_back(focused());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog->findChild<QWidget*>("control-63"))->isChecked());
    EXPECT_FALSE(lag->isChecked());
    press(dialog->focusWidget(), Qt::Key_Tab);  // out of the group, to OK
    focus.push_back(focused());
    press(dialog->focusWidget(), Qt::Key_Return);  // 21: OK
  });
  EXPECT_EQ(DialogBox(&TestModule, "Procedure", nullptr, procedureDialogProc), 1);
  // The fourth entry repeats control-21 because the arrow did nothing there; from the fifth on,
  // the arrows go 61, 62, 63, wrap to 61 and back to 63.
  EXPECT_EQ(focus, (std::vector<std::string>{"control-21", "control-22", "control-21", "control-21", "control-61",
                                         "control-62", "control-63", "control-61", "control-63", "control-21"}));
  // The last arrow ended on control-63, so its setting is on and the one first marked through
  // control-61 is off again.
  EXPECT_EQ(desktopState().settings.procedureParameters, 1);
  EXPECT_EQ(desktopState().settings.procedurePermutationTest, 0);
}

TEST(QtDialogManager, BrowseOpensTheChooserInTheFieldsFolderAndFillsTheField) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString chosen = folder.path() + "/series.txt";
  {
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1 1 1 3 0 500 1000\n");
  }
  desktopState() = DesktopState{};
  // This file is never created; only its folder matters for where the chooser starts.
  desktopState().settings.inputPath = (folder.path() + "/typed-before.txt").toStdString();
  QString startedIn, title;
  bool fieldFilled = false;
  whenRunning([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* browse = qobject_cast<QPushButton*>(dialog->findChild<QWidget*>("control-15"));
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->text(), QString::fromUtf8("Browse\u2026"));
    // Queued before the click because click() blocks in the chooser's own loop, nested inside the
    // dialog's.
    whenRunning([&] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->objectName(), "FileChooser");
      startedIn = chooser->directory().absolutePath();
      title = chooser->windowTitle();
      EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
      chooser->selectFile(chosen);
      // QFileDialog declares accept() protected, so it is called through the public QDialog one;
      // being virtual, it still runs the chooser's version.
      static_cast<QDialog*>(chooser)->accept();
    });
    browse->click();
    auto* field = qobject_cast<QLineEdit*>(dialog->findChild<QWidget*>("control-12"));
    fieldFilled = field->text() == chosen;
    // Focus has moved on from Browse to OK, so the Return below takes the chosen path.
    EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>("control-1"));
    press(dialog->focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(DialogBox(&TestModule, "InFile", nullptr, inputFileDialogProc), 1);
  EXPECT_EQ(startedIn, QDir(folder.path()).absolutePath());
  EXPECT_EQ(title, "Choose the input file");
  EXPECT_TRUE(fieldFilled);
  EXPECT_EQ(desktopState().settings.inputPath, chosen.toStdString());
}

TEST(QtMessageBox, DetailIsShownBelowTheUnchangedText) {
  // The tag at the end would vanish into formatting if the detail were read as rich text.
  const std::string detail = "line 3, field 5: '1.345' is not a whole number <b>";
  bool checked = false;
  whenRunning([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Error in input from file 'a.txt'");
    EXPECT_EQ(box->informativeText().toStdString(), detail);
    // This is the object name Qt itself gives the informative label, so the lookup depends on Qt's
    // internals.
    auto* label = box->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    checked = true;
    press(box, Qt::Key_Return);
  });
  EXPECT_EQ(MessageBox(nullptr, "Error in input from file 'a.txt'", "Error", MB_OK, detail), IDOK);
  EXPECT_TRUE(checked);
  // Without detail there is no detail text.
  whenRunning([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->informativeText().isEmpty());
    press(box, Qt::Key_Return);
  });
  EXPECT_EQ(MessageBox(nullptr, "Plain", "Cue", MB_OK), IDOK);
}

}  // namespace
