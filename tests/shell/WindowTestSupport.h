#pragma once
#include <QImage>
#include <QStringList>
#include <functional>
#include <string>

class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TFrmMain;

// Qt-side helpers of the window test.

// Runs the event loop (and with it the frame loop) until `done` or ten seconds pass.
bool ProcessUntil(const std::function<bool()>& done);
bool DrawFrames(TFrmMain& window, int count);
QStringList Lines(const QPlainTextEdit* log);
QStringList TabCaptions(const QTabWidget* pages);
// Calls `act` on the modal dialog that the next step opens, once it is up.
void OnModalDialog(std::function<void(QWidget*)> act);
// The X server's picture of the window, GL surface included.
QImage Screenshot(const QWidget& window);
// Runs xdotool with `arguments`, so that the X server delivers the input.
bool XDo(const std::string& arguments);
