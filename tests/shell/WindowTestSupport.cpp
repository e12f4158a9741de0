/*
 * Waiting and input helpers for the window tests. ProcessUntil spins the Qt event loop in 20 ms
 * slices until a condition holds or ten seconds pass, and DrawFrames and OnModalDialog wait
 * through it. XDo hands input to the X server through xdotool.
 */
#include "WindowTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>

#include "shell/FrmMain.h"

bool ProcessUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool DrawFrames(TFrmMain& window, int count) {
  // Counted from this call, so frames drawn earlier are not counted.
  int64_t target = window.App().FramesDrawn() + count;
  return ProcessUntil([&] { return window.App().FramesDrawn() >= target; });
}

// Split keeping empty parts, so an empty log gives one empty line.
QStringList Lines(const QPlainTextEdit* log) { return log->toPlainText().split('\n'); }

QStringList TabCaptions(const QTabWidget* pages) {
  QStringList captions;
  for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
  return captions;
}

void OnModalDialog(std::function<void(QWidget*)> act) {
  // The zero timer fires only once the event loop runs again, which is inside the dialog's own
  // loop. If no dialog appears within ten seconds, act receives null.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = nullptr;
    ProcessUntil([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; });
    act(dialog);
  });
}

QImage Screenshot(const QWidget& window) {
  QRect frame = window.frameGeometry();
  // Grabs the frame rectangle from the root window, id 0, as the server shows it.
  return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

// True only when xdotool exits with status 0.
bool XDo(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }
