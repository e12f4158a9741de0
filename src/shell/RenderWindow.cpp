/*
 * Converts the GL window's Qt events into signals in device pixels. Positions and sizes are scaled
 * by the device pixel ratio, and buttons become 0 to 2. Unknown buttons and wheel events with no
 * vertical turn are dropped, and key events go out unchanged.
 */
#include "shell/RenderWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// 0 left, 1 right, 2 middle; -1 for buttons the GUI does not know.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 0;
    case Qt::RightButton:
      return 1;
    case Qt::MiddleButton:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

TRenderWindow::TRenderWindow() {
  // The window needs the OpenGL surface type before a GL context can draw into it.
  setSurfaceType(QSurface::OpenGLSurface);
  setFlag(Qt::WindowDoesNotAcceptFocus);
}

// The result is the logical size times the ratio: 400 x 300 at ratio 1.5 is 600 x 450.
QSize TRenderWindow::PixelSize() const { return size() * devicePixelRatio(); }

// toPoint rounds to the nearest pixel.
QPoint TRenderWindow::PixelPos(QPointF position) const { return (position * devicePixelRatio()).toPoint(); }

bool TRenderWindow::event(QEvent* event) {
  if (event->type() == QEvent::Leave) emit mouseLeft();
  return QWindow::event(event);
}

void TRenderWindow::exposeEvent(QExposeEvent*) {
  // firstExposed fires once, on the first expose that leaves the window visible; later exposes do
  // nothing here.
  if (exposed_ || !isExposed()) return;
  exposed_ = true;
  emit firstExposed();
}

void TRenderWindow::resizeEvent(QResizeEvent*) {
  QSize pixels = PixelSize();
  emit pixelSizeChanged(pixels.width(), pixels.height());
}

void TRenderWindow::mouseMoveEvent(QMouseEvent* event) {
  QPoint p = PixelPos(event->position());
  emit mouseMoved(p.x(), p.y());
}

void TRenderWindow::mousePressEvent(QMouseEvent* event) {
  int button = ButtonNumber(event->button());
  if (button < 0) return;
  QPoint p = PixelPos(event->position());
  emit mousePressed(button, p.x(), p.y());
}

void TRenderWindow::mouseReleaseEvent(QMouseEvent* event) {
  int button = ButtonNumber(event->button());
  if (button < 0) return;
  QPoint p = PixelPos(event->position());
  emit mouseReleased(button, p.x(), p.y());
}

void TRenderWindow::wheelEvent(QWheelEvent* event) {
  // Only the vertical angle is used, so a purely horizontal scroll has a delta of 0 and is
  // skipped.
  int delta = event->angleDelta().y();
  if (delta == 0) return;
  QPoint p = PixelPos(event->position());
  emit wheelTurned(delta, p.x(), p.y());
}

// Press and release share one signal; the event's type tells them apart.
void TRenderWindow::keyPressEvent(QKeyEvent* event) { emit keyEvent(event); }

void TRenderWindow::keyReleaseEvent(QKeyEvent* event) { emit keyEvent(event); }
