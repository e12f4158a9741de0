/*
 * Backs the platform services with Qt's clipboard, style hints and message boxes, and fixes
 * numeric formatting to the C locale for both the C library and Qt.
 */
#include "shell/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>
#include <QStyleHints>
#include <clocale>

namespace {

// Line ends all become "\n". "\r\n" is replaced before a lone '\r', since the other order would
// turn "a\r\nb" into "a\n\nb".
QString MessageText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

}  // namespace

void InstallQtPlatform() {
  // QApplication adopts the user's locale for the C library; Lua source text is built
  // from formatted numbers and needs ".".
  std::setlocale(LC_NUMERIC, "C");
  // Qt's own number formatting follows the same C locale as the C library.
  QLocale::setDefault(QLocale::c());
}

void TQtPlatformServices::ShowMessageBox(std::string_view caption, std::string_view text) {
  // exec() blocks in the box's own event loop until the box is closed. The parent is whichever
  // window is active, possibly none.
  QMessageBox box(QMessageBox::NoIcon, MessageText(caption), MessageText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

// toStdString gives UTF-8.
std::string TQtPlatformServices::ClipboardText() const { return QGuiApplication::clipboard()->text().toStdString(); }

void TQtPlatformServices::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

uint32_t TQtPlatformServices::DoubleClickTime() const {
  // Qt gives this interval in milliseconds.
  return uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
