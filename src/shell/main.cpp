/*
 * Starts the Qt application, fixes its locale and runs the main window's event loop until it ends.
 */
#include <QApplication>

#include "platform/HeapPolicy.h"
#include "shell/FrmMain.h"
#include "shell/QtPlatform.h"

int main(int argc, char** argv) {
  KeepFreedHeap();
  QApplication application(argc, argv);
  // This must come after QApplication, whose constructor adopts the user's locale.
  InstallQtPlatform();
  TFrmMain window;
  window.show();
  return application.exec();
}
