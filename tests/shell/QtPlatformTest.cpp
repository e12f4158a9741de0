/*
 * Checks that `TQtPlatformServices` works through Qt: message boxes show their caption and text,
 * the clipboard text goes both ways, and the double-click time comes from Qt's style hints. One
 * case checks that both C formatting and Qt's default locale write numbers with a decimal point.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QStyleHints>

#include "WindowTestSupport.h"
#include "shell/QtPlatform.h"

namespace {

TEST(QtPlatformTest, MessageBoxShowsCaptionAndLines) {
  QString caption, text;
  // The handler is registered before the call because `ShowMessageBox` does not return while the
  // dialog is open; the handler reads the box and accepts it.
  OnModalDialog([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    box->accept();
  });
  TQtPlatformServices platform;
  platform.ShowMessageBox("Shader Error", "first line\rsecond line\r\nthird");
  EXPECT_EQ(caption, "Shader Error");
  // Both "\r" and "\r\n" must turn into "\n".
  EXPECT_EQ(text, "first line\nsecond line\nthird");
}

TEST(QtPlatformTest, ClipboardAndDoubleClickTimeAreQts) {
  TQtPlatformServices platform;
  // The bytes are UTF-8, and the same text has to arrive on Qt's clipboard.
  platform.SetClipboardText("caf\xc3\xa9 \xe4\xb8\xad");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad"));
  QGuiApplication::clipboard()->setText("from Qt");
  EXPECT_EQ(platform.ClipboardText(), "from Qt");
  EXPECT_EQ(platform.DoubleClickTime(), uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

TEST(QtPlatformTest, NumbersUseADecimalPoint) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2.5");
  EXPECT_EQ(QLocale().toString(1.5), "1.5");
}

}  // namespace
