// Message boxes on Qt: the text, caption, icon and buttons of the style, modal to the owner.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_backend.h"

namespace platform {

// Shows a modal message box, waits until it is closed and returns IDOK or IDCANCEL. The style's
// icon bits choose a question, a warning or no icon, and its type bits add Cancel for MB_OKCANCEL;
// other types get OK alone.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style, std::string_view detail) {
  QMessageBox box(qtbackend::widgetOf(owner));
  box.setObjectName("MessageBox");
  box.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Qt creates the informative label in this call, so the search for it below has to come later.
  if (!detail.empty()) box.setInformativeText(QString::fromUtf8(detail.data(), static_cast<qsizetype>(detail.size())));
  box.setTextFormat(Qt::PlainText);
  // The detail is plain text too, whatever characters it holds.
  if (auto* informative = box.findChild<QLabel*>("qt_msgbox_informativelabel")) informative->setTextFormat(Qt::PlainText);
  switch (style & MB_ICONMASK) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  const bool withCancel = (style & MB_TYPEMASK) == MB_OKCANCEL;
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = withCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
  box.setDefaultButton(ok);
  // Escape or closing the box counts as this button: Cancel where there is one, otherwise OK, so a
  // box with OK alone returns IDOK.
  box.setEscapeButton(cancel != nullptr ? cancel : ok);
  box.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  return cancel != nullptr && box.clickedButton() == cancel ? IDCANCEL : IDOK;
}

}  // namespace platform
