// Modal dialogs on Qt, built from their templates: controls placed by dialog units, every click
// sent as WM_COMMAND with the control's number, check and radio marks set only by the program,
// the dialog manager's keys (Tab, Shift+Tab, arrows among radio buttons), and the file chooser.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dialog_navigation.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_state.h"

using namespace platform;

namespace {

// Runs a modal dialog from its template: DialogBox makes a widget for each control, sends
// WM_INITDIALOG to the dialog procedure and processes Qt events until EndDialog sets ended.
// Clicks, Enter, Escape and close requests all pass through sendCommand, which calls the procedure
// at once and does nothing after ended is set. They share the Window on DialogBox's stack:
// controls finds a widget by number, controlWidgets by template position, the form in which the
// key handling asks dialog_navigation.h for the next control. The file chooser stands apart and
// runs its own modal loop.
void sendCommand(HWND dialog, int id) {
  if (dialog->ended || dialog->dialogProcedure == nullptr) return;
  dialog->dialogProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// The index found is also the index into dialogTemplate->controls, because DialogBox adds one
// widget per template control in order. A null widget gives -1, which nextTabStop takes as the
// place before the first control.
int positionOf(HWND dialog, const QWidget* widget) {
  for (std::size_t i = 0; i < dialog->controlWidgets.size(); ++i) {
    if (widget != nullptr && dialog->controlWidgets[i].data() == widget) return static_cast<int>(i);
  }
  return -1;
}

// The dialog manager gives the focus to the control at position; an edit field gets its whole text selected.
void giveFocus(HWND dialog, int position, Qt::FocusReason reason) {
  // The navigation functions return -1 when there is nothing to reach; the focus then stays where
  // it is.
  if (position < 0 || position >= static_cast<int>(dialog->controlWidgets.size())) return;
  QWidget* widget = dialog->controlWidgets[static_cast<std::size_t>(position)];
  if (widget == nullptr) return;
  widget->setFocus(reason);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

void moveTabFocus(HWND dialog, bool backwards) {
  const int from = positionOf(dialog, dialog->widget != nullptr ? dialog->widget->focusWidget() : nullptr);
  // With tab stops at positions 0, 2 and 3, Tab from 3 wraps to 0 and Shift+Tab from 0 wraps to 3.
  giveFocus(dialog, nextTabStop(*dialog->dialogTemplate, from, backwards),
            backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Up and Left go back, Down and Right forward, among the radio buttons of the focused one's
// group; one reached while unmarked sends its number, as a click does.
void moveAmongRadios(HWND dialog, int from, bool backwards) {
  const int next = nextRadioInGroup(*dialog->dialogTemplate, from, backwards);
  // No other radio button in the group: neither the focus nor the marks change, and no command is
  // sent.
  if (next < 0 || next == from) return;
  giveFocus(dialog, next, Qt::OtherFocusReason);
  auto* button = qobject_cast<QAbstractButton*>(dialog->controlWidgets[static_cast<std::size_t>(next)].data());
  // The mark is not set here. The command lets the dialog procedure set it, and a button already
  // marked sends nothing, so arriving on it does not repeat its command.
  if (button != nullptr && !button->isChecked()) sendCommand(dialog, button->property("controlId").toInt());
}

// Watches the keys that reach the controls: Tab and Shift+Tab everywhere, the arrows on buttons
// (an edit field keeps its arrows for the caret).
class DialogManagerKeys : public QObject {
 public:
  DialogManagerKeys(HWND dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the number pad carry KeypadModifier and Shift belongs to Shift+Tab, so both are
    // masked out. With Ctrl, Alt or Meta held, the key goes on to the control untouched.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier) return false;
    switch (key->key()) {
      // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab; both go backwards. Returning
      // true keeps Qt from moving the focus a second time.
      case Qt::Key_Tab: moveTabFocus(dialog_, (key->modifiers() & Qt::ShiftModifier) != 0); return true;
      case Qt::Key_Backtab: moveTabFocus(dialog_, true); return true;
      case Qt::Key_Up:
      case Qt::Key_Left:
      case Qt::Key_Down:
      case Qt::Key_Right: {
        if (qobject_cast<QAbstractButton*>(watched) == nullptr) return false;
        const int from = positionOf(dialog_, qobject_cast<QWidget*>(watched));
        if (from >= 0 && isRadioButton(dialog_->dialogTemplate->controls[static_cast<std::size_t>(from)])) {
          moveAmongRadios(dialog_, from, key->key() == Qt::Key_Up || key->key() == Qt::Key_Left);
        }
        // Arrows on push buttons and check boxes are swallowed too, since QAbstractButton would
        // otherwise move the focus by its own rules.
        return true;
      }
      default: return false;
    }
  }

 private:
  HWND dialog_;
};

// A click never changes the mark by itself: the dialog procedure sets every mark.
class ManualRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // QAbstractButton calls this on a click before it emits clicked, so the command is still sent
  // while the mark stays as it was.
  void nextCheckState() override {}
};

class ManualCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // setChecked does not come through here, so BM_SETCHECK still changes the mark.
  void nextCheckState() override {}
};

// Enter gives the focused push button's number, or command 1; Escape and the close button give
// command 2. None of them closes the dialog unless its procedure calls EndDialog.
class TemplateDialog : public QDialog {
 public:
  TemplateDialog(HWND dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        int id = IDOK;
        // Only a QPushButton gives its own number: Enter on a push button numbered 5 sends 5,
        // while on a check box, radio button or edit field it sends IDOK.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) id = button->property("controlId").toInt();
        sendCommand(dialog_, id);
        event->accept();
        return;
      }
      case Qt::Key_Escape:
        sendCommand(dialog_, IDCANCEL);
        event->accept();
        return;
      default:
        QDialog::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    if (!dialog_->ended) {
      // The window stays open while the procedure decides. If it calls EndDialog, the loop in
      // DialogBox ends and hides the window.
      event->ignore();
      sendCommand(dialog_, IDCANCEL);
    }
  }
  // QDialog's own reject would hide the dialog while DialogBox went on waiting for ended.
  void reject() override { sendCommand(dialog_, IDCANCEL); }
  // Tab while no control has the focus.
  bool focusNextPrevChild(bool next) override {
    moveTabFocus(dialog_, !next);
    return true;
  }

 private:
  HWND dialog_;
};

// The height of a line of text in dialog units (8 units are the font's height).
constexpr int TextLineDialogUnits = 10;

// The parent owns the widget made, and DialogBox sets its geometry afterwards. The controlId
// property lets the key handling get from a widget back to its command number.
QWidget* makeControl(HWND dialog, const ControlTemplate& control, QWidget* parent) {
  const QString text = QString::fromStdString(control.text);
  const int id = control.id;
  QWidget* widget = nullptr;
  switch (control.controlClass) {
    case ControlClass::Static: {
      auto* label = new QLabel(text, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(((control.style & SS_CENTER) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      // A text two lines high or more wraps at its blanks, as a static text of that height does.
      label->setWordWrap(control.height >= 2 * TextLineDialogUnits);
      widget = label;
      break;
    }
    case ControlClass::Edit: {
      auto* edit = new QLineEdit(parent);
      edit->setMaxLength(1 << 20);  // paths are kept whole
      edit->setFrame((control.style & WS_BORDER) != 0);
      widget = edit;
      break;
    }
    case ControlClass::Button: {
      QAbstractButton* button = nullptr;
      // The automatic and the plain styles make the same widget, so BS_AUTOCHECKBOX does not
      // toggle by itself either. A group box leaves button null and so gets no click command.
      switch (control.style & BS_TYPEMASK) {
        case BS_GROUPBOX: {
          auto* group = new QGroupBox(text, parent);
          group->setFocusPolicy(Qt::NoFocus);
          widget = group;
          break;
        }
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX: button = new ManualCheckBox(text, parent); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: button = new ManualRadioButton(text, parent); break;
        default: {
          auto* push = new QPushButton(text, parent);
          // A QPushButton inside a QDialog is auto-default unless told otherwise and then handles
          // Enter itself; with this off, the key reaches TemplateDialog::keyPressEvent.
          push->setAutoDefault(false);
          push->setDefault(false);
          button = push;
          break;
        }
      }
      if (button != nullptr) {
        // Radio buttons are auto-exclusive by default. Qt would then treat all those under this
        // parent as one group and refuse to clear the marked one, which CheckRadioButton has to
        // do.
        button->setAutoExclusive(false);
        QObject::connect(button, &QAbstractButton::clicked, [dialog, id] { sendCommand(dialog, id); });
        widget = button;
      }
      break;
    }
  }
  if (widget != nullptr && control.controlClass != ControlClass::Static &&
      !(control.controlClass == ControlClass::Button && (control.style & BS_TYPEMASK) == BS_GROUPBOX)) {
    // A control without WS_TABSTOP can still take the focus by a click or from giveFocus, as the
    // arrow keys need for the other radio buttons of a group.
    widget->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  }
  widget->setProperty("controlId", id);
  widget->setObjectName(QStringLiteral("control-%1").arg(id));
  widget->setVisible((control.style & WS_VISIBLE) != 0);
  return widget;
}

QAbstractButton* buttonOf(HWND dialog, int id) { return qobject_cast<QAbstractButton*>(qtbackend::controlOf(dialog, id)); }

}  // namespace

namespace qtbackend {

QFont dialogFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

BaseUnits dialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Adding 51 rounds the average up: 416 pixels for the 52 letters give 8, 417 give 9.
  return BaseUnits{(letters + 51) / 52, metrics.height()};
}

QRect dialogUnitsToPixels(BaseUnits units, int x, int y, int width, int height) {
  // Adding half the divisor rounds to the nearest pixel: with base units 9 x 15, a width of 50
  // gives (450 + 2) / 4 = 113 and a height of 14 gives (210 + 4) / 8 = 26.
  auto scale = [](int value, int base, int divisor) { return (value * base + divisor / 2) / divisor; };
  return QRect(scale(x, units.x, 4), scale(y, units.y, 8), scale(width, units.x, 4), scale(height, units.y, 8));
}

QWidget* controlOf(HWND dialog, int id) {
  if (dialog == nullptr) return nullptr;
  auto found = dialog->controls.find(id);
  return found == dialog->controls.end() ? nullptr : found->second.data();
}

}  // namespace qtbackend

namespace platform {

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DialogProcedure procedure) {
  const DialogTemplate* dialogTemplate = findDialogTemplate(instance != nullptr ? instance->resources : nullptr, templateName);
  if (dialogTemplate == nullptr || procedure == nullptr) return -1;
  // The handle is valid only until DialogBox returns. The click handlers, the key filter and the
  // widget all keep this address, so the widget must be deleted before that.
  Window dialog;
  dialog.isDialog = true;
  dialog.dialogProcedure = procedure;
  dialog.dialogTemplate = dialogTemplate;
  QWidget* ownerWidget = qtbackend::widgetOf(owner);
  auto* widget = new TemplateDialog(&dialog, ownerWidget);
  dialog.widget = widget;
  widget->setFont(qtbackend::dialogFont());
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  widget->setObjectName(QString::fromStdString(dialogTemplate->name));
  widget->setWindowTitle(QString::fromStdString(dialogTemplate->caption));
  widget->setWindowModality(Qt::ApplicationModal);
  widget->setSizeGripEnabled(false);

  // The units come from the widget's font, so setFont has to run first.
  const qtbackend::BaseUnits units = qtbackend::dialogBaseUnits(widget->font());
  const QRect frame = qtbackend::dialogUnitsToPixels(units, dialogTemplate->x, dialogTemplate->y,
                                                     dialogTemplate->width, dialogTemplate->height);
  widget->setFixedSize(frame.size());
  // The template's position counts from the owner's client area.
  QPoint origin = frame.topLeft();
  if (QWidget* client = qtbackend::clientAreaOf(owner)) origin = client->mapToGlobal(origin);
  widget->move(origin);

  std::vector<QWidget*> groups;
  auto* keys = new DialogManagerKeys(&dialog, widget);
  for (const ControlTemplate& control : dialogTemplate->controls) {
    QWidget* made = makeControl(&dialog, control, widget);
    made->setGeometry(qtbackend::dialogUnitsToPixels(units, control.x, control.y, control.width, control.height));
    made->installEventFilter(keys);
    // Controls numbered -1 cannot be looked up by number but keep their place in controlWidgets,
    // so positions still match the template. If a number occurs twice, the later control is the
    // one found.
    if (control.id != -1) dialog.controls[control.id] = made;
    dialog.controlWidgets.push_back(made);
    if (control.controlClass == ControlClass::Button && (control.style & BS_TYPEMASK) == BS_GROUPBOX) groups.push_back(made);
  }
  // Siblings made later lie on top, so a group box could cover the controls it surrounds; lowering
  // them all once every control exists prevents that.
  for (QWidget* group : groups) group->lower();

  // The procedure fills the controls before the dialog is shown, and may call EndDialog here, in
  // which case it never appears. A nonzero answer puts the focus on the first tab stop; zero keeps
  // a focus the procedure has set.
  const BOOL setFocus = procedure(&dialog, WM_INITDIALOG, 0, 0);
  if (!dialog.ended) {
    widget->show();
    if (setFocus) giveFocus(&dialog, firstTabStop(*dialogTemplate), Qt::OtherFocusReason);
    while (!dialog.ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  widget->hide();
  delete widget;
  return dialog.result;
}

// This only sets the flag and the result: the calling procedure runs on, and DialogBox leaves its
// loop once the current event processing returns.
void EndDialog(HWND dialog, int result) {
  if (dialog == nullptr || !dialog->isDialog) return;
  dialog->ended = true;
  dialog->result = result;
}

// A null dialog or an unknown number gives a null widget, on which each cast fails, so nothing
// happens. A group box matches none of the casts and keeps its title.
void SetDlgItemText(HWND dialog, int controlId, std::string_view text) {
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QWidget* widget = qtbackend::controlOf(dialog, controlId);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(shown);
  }
}

void SetDlgItemFocus(HWND dialog, int controlId) {
  if (dialog == nullptr || !dialog->isDialog) return;
  giveFocus(dialog, positionOf(dialog, qtbackend::controlOf(dialog, controlId)), Qt::OtherFocusReason);
}

namespace {
BOOL runChooser(OPENFILENAME* chooser, bool forSaving) {
  QFileDialog files(qtbackend::widgetOf(chooser->owner), QString::fromStdString(chooser->title));
  files.setObjectName("FileChooser");
  files.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  files.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The chooser accepts the name of an existing file without asking, so a question before
  // overwriting is up to the caller.
  files.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QDir folder(QString::fromStdString(chooser->initialFolder));
  files.setDirectory(!chooser->initialFolder.empty() && folder.exists() ? folder.absolutePath() : QDir::currentPath());
  files.setWindowModality(Qt::ApplicationModal);
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return 0;
  // The file is written only on acceptance; after a cancel it keeps its earlier value.
  chooser->file = files.selectedFiles().constFirst().toStdString();
  return 1;
}
}  // namespace

BOOL GetOpenFileName(OPENFILENAME* chooser) { return chooser == nullptr ? 0 : runChooser(chooser, false); }

BOOL GetSaveFileName(OPENFILENAME* chooser) { return chooser == nullptr ? 0 : runChooser(chooser, true); }

std::string GetDlgItemText(HWND dialog, int controlId) {
  QWidget* widget = qtbackend::controlOf(dialog, controlId);
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    text = edit->text();
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    text = label->text();
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    text = button->text();
  }
  return text.toStdString();
}

// Both ends of the range are included, and numbers without a button are skipped. With 10, 12 and
// 11, button 11 is marked and 10 and 12 are cleared.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (QAbstractButton* button = buttonOf(dialog, id)) {
      button->setCheckable(true);
      button->setChecked(id == checkId);
    }
  }
}

LRESULT SendDlgItemMessage(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM) {
  QAbstractButton* button = buttonOf(dialog, controlId);
  if (button == nullptr) return 0;
  if (message == BM_GETCHECK) return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  // setChecked does not emit clicked, so a mark set by the program sends no WM_COMMAND back to the
  // procedure.
  if (message == BM_SETCHECK) button->setChecked(wParam != BST_UNCHECKED);
  return 0;
}

}  // namespace platform
