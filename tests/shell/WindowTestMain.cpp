#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "shell/QtPlatform.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Dialogs keep their last folder in the user's settings; the tests neither read nor
  // write the user's.
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  InstallQtPlatform();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
