/*
 * Drives the main window's console, render page, screenshot menu and unit controls as a user
 * would, through real X input from xdotool and through Qt test events, and checks what the window
 * and its Lua host show back. Waiting is done with ProcessUntil and DrawFrames, so the frame loop
 * keeps running between steps. Modal dialogs are answered by a polling timer or by OnModalDialog,
 * and either is set up before the click that opens the dialog. Cases that switch PageControl2 set
 * it back to page 2, and the colour case empties the unit list again, so later cases start from
 * the same state.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <string>

#include "GLProbe.h"
#include "MainWindowTest.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"
#include "shell/ColourPanel.h"

// The console, render and unit pages as a user works them, after the cases in
// MainWindowTest.cpp on the same window.
// The console as a user meets it, with real X input: the command line keeps the keyboard
// while the pointer crosses the render page, shows values, gives a half-typed line back
// after a walk through the history, follows the log unless scrolled up, and Ctrl+End
// goes to the end.
TEST_F(MainWindowTest, TheCommandLineAsAUserTypesIntoIt) {
  // Page 0 holds the console; the last step sets page 2 again.
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  ASSERT_TRUE(DrawFrames(*window, 1));
  QPoint centre = edit->mapToGlobal(edit->rect().center());
  // --sync makes xdotool wait until the pointer has arrived before clicking, so the focus comes
  // from a click delivered by the X server rather than from setFocus.
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == edit; }));
  // Read fresh on each call, so ProcessUntil sees output as it arrives.
  auto lastLine = [&] { return Lines(console).last().toStdString(); };

  // The line is typed in two halves, with the pointer on the render page and frames drawn in
  // between. If hovering the page took the keyboard, the second half would be lost and the output
  // would not be abcd.
  ASSERT_TRUE(XDo("type --delay 20 \"print('ab\""));
  ASSERT_TRUE(PointAt(200, 200));
  ASSERT_TRUE(DrawFrames(*window, 3));
  ASSERT_TRUE(XDo("type --delay 20 \"cd')\"") && XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return lastLine() == "abcd"; }))
      << lastLine() << " / typed: " << edit->text().toStdString();

  ASSERT_TRUE(XDo("type --delay 20 '1 + 1'") && XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return lastLine() == "2"; })) << lastLine();
  // x = 4 is typed but not entered. Up shows the previous entry, and Down must give the half-typed
  // line back rather than an empty field.
  ASSERT_TRUE(XDo("type --delay 20 'x = 4'") && XDo("key Up"));
  ASSERT_TRUE(ProcessUntil([&] { return edit->text() == "1 + 1"; })) << edit->text().toStdString();
  ASSERT_TRUE(XDo("key Down"));
  ASSERT_TRUE(ProcessUntil([&] { return edit->text() == "x = 4"; })) << edit->text().toStdString();

  QScrollBar* bar = console->verticalScrollBar();
  // 200 printed lines reach well past one screen; with the bar at its end, the view follows them.
  window->App().Lua()->DoString("for i = 1, 200 do print(i) end");
  EXPECT_EQ(bar->value(), bar->maximum());
  // Scrolling to the top stands for a user reading back, so new output must leave the bar at 0.
  bar->setValue(0);
  window->App().Lua()->DoString("print('more')");
  EXPECT_EQ(bar->value(), 0) << "scrolled up: the log stays";
  // Ctrl+End goes to the end of the log, and from there output is followed again.
  ASSERT_TRUE(XDo("key ctrl+End"));
  ASSERT_TRUE(ProcessUntil([&] { return bar->value() == bar->maximum(); }));
  window->App().Lua()->DoString("print('followed')");
  EXPECT_EQ(bar->value(), bar->maximum());
  // Cleared, so a later case that types starts from an empty line.
  edit->clear();
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// A command that never ends stops on Escape, with an error naming it, and the frames go on.
TEST_F(MainWindowTest, EscapeStopsARunawayCommand) {
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  // Focus is set directly here; the wait makes sure it has arrived before xdotool types.
  edit->setFocus();
  ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == edit; }));
  ASSERT_TRUE(XDo("type --delay 20 'while true do end'") && XDo("key Return"));
  // Once ProcessUntil delivers Return, the endless loop runs inside event handling, and this
  // thread cannot send anything. Escape is therefore sent from a background shell a second later,
  // and the trailing & lets std::system return at once.
  ASSERT_EQ(std::system("(sleep 1; xdotool key Escape) &"), 0);
  ASSERT_TRUE(ProcessUntil([&] { return console->toPlainText().contains("stopped on request"); }));
  // The last line names the task by where it came from and the text typed.
  EXPECT_TRUE(Lines(console).last().contains("Task: <command line: while true do end>"))
      << Lines(console).last().toStdString();
  // Frames still being drawn shows the frame loop goes on after the stop.
  EXPECT_TRUE(DrawFrames(*window, 3));
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// Leaving the render page quickly takes the hover colour and the hint along; a hint
// near the right edge stays inside the page.
TEST_F(MainWindowTest, LeavingTheRenderPageEndsHoverAndHint) {
  TZQApp& app = window->App();
  ASSERT_TRUE(DrawFrames(*window, 2));
  // Evaluates a Lua expression by storing its tostring in the global probe_ and reading it off the
  // Lua stack. The Pop keeps the stack balanced from one call to the next.
  auto lua = [&](const std::string& expression) {
    app.Lua()->DoString("probe_ = tostring(" + expression + ")");
    lua_getglobal(app.Lua()->State(), "probe_");
    std::string value = ArgString(app.Lua()->State(), -1);
    Pop(app.Lua()->State(), 1);
    return value;
  };
  // Pointing into ui.reload brings up its hint and its hover colour.
  ASSERT_TRUE(PointInto("ui.reload", 20, 10));
  ASSERT_TRUE(ProcessUntil([&] { return lua("qgui_get(ui.hint, PROP_VISIBLE)") == "true"; }));
  // The red channel is rounded to a whole number so it compares as text: 62 while hovered, 45
  // after leaving.
  EXPECT_EQ(lua("math.floor(qgui_get(ui.reload, PROP_COL1).red + 0.5)"), "62");
  QPoint outside = window->RenderWindow()->mapToGlobal(QPoint(window->RenderWindow()->width() + 60, 100));
  // There is no --sync and no frame in between. The pointer jumps straight from the element to 60
  // pixels past the page's right edge, so the page gets no motion event on the way out.
  ASSERT_TRUE(XDo("mousemove " + std::to_string(outside.x()) + " " + std::to_string(outside.y())));
  ASSERT_TRUE(ProcessUntil([&] { return lua("qgui_get(ui.hint, PROP_VISIBLE)") == "false"; }));
  EXPECT_EQ(lua("math.floor(qgui_get(ui.reload, PROP_COL1).red + 0.5)"), "45");

  // right is the page width in device pixels. The element is placed 30 pixels wide against it,
  // from right - 30 to right.
  const int right = window->RenderWindow()->PixelSize().width();
  app.Lua()->DoString("edge = qgui_create(TYPE_ELEMENT) qgui_set(edge, PROP_X, " + std::to_string(right - 30) +
                      ") qgui_set(edge, PROP_Y, 300) qgui_set(edge, PROP_W, 30) qgui_set(edge, PROP_H, 30) "
                      "qgui_set(edge, PROP_HINT, 'A hint far too long to fit right of the pointer')");
  // The pointer sits 10 pixels from the edge, so a long hint drawn to the right of it would
  // overflow.
  ASSERT_TRUE(PointAt(right - 10, 310));
  const int width = window->RenderWindow()->PixelSize().width();
  std::array<int32_t, 4> hint{};
  // The rectangle is read on each poll, so it holds the value from the moment the hint's alpha
  // reaches 255.
  ASSERT_TRUE(ProcessUntil([&] {
    hint = ElementRect(app, "ui.hint");
    return lua("qgui_get(ui.hint, PROP_ALPHA)") == "255";
  }));
  // Taking [0] as x and [2] as width: over 150 shows the text keeps its width, and the next two
  // checks keep the hint between 0 and the page width, so it was moved left of the pointer.
  EXPECT_GT(hint[2], 150);
  EXPECT_GE(hint[0], 0);
  EXPECT_LE(hint[0] + hint[2], width);
  // Moving the pointer away from edge lets the hint close before later cases.
  ASSERT_TRUE(PointAt(5, 300));
}

// Renderer > Save Screenshot..., chosen with the real pointer, writes what the page shows,
// opaque.
TEST_F(MainWindowTest, SaveScreenshotWritesAnOpaquePictureOfTheRenderPage) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  // The process id keeps runs from sharing a file. Removing it first means the wait below only
  // sees this run's picture.
  const QString path = QDir::temp().filePath(QString("zq_window_shot_%1.png").arg(QCoreApplication::applicationPid()));
  QFile::remove(path);
  // Answers the file dialog and every message box after it: the question whether to
  // replace a file and any warning, kept for the failure message. The dialog is accepted
  // from the event loop, since its accept may ask that question in a loop of its own, and
  // a timer whose tick has not returned never ticks again.
  QStringList boxes;
  QTimer accept;
  QObject::connect(&accept, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      // Typed, as a user would: selectFile leaves a focused name field as it is.
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes << box->text();
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      // A Yes button answers the replace question; any other box is closed with Ok.
      yes ? yes->click() : box->done(QMessageBox::Ok);
    } else if (modal) {
      boxes << modal->metaObject()->className();
      modal->close();
    }
  });
  // Polls every 50 ms, from the menu click to the end of the test.
  accept.start(50);
  QMenuBar* bar = window->menuBar();
  QMenu* menu = Control<QMenu>("Renderer1");
  // The centre of the menu title on screen, so the real pointer opens the menu.
  QPoint at = bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return menu->isVisible(); }));
  QAction* save = Control<QAction>("SaveScreenshot1");
  // The label ends in the single ellipsis character, not three dots.
  EXPECT_EQ(save->text(), QString::fromUtf8("Save Screenshot\u2026"));
  at = menu->mapToGlobal(menu->actionGeometry(save).center());
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
  // A positive width means the file loads as a picture and has not only been created. The message
  // boxes seen are printed on failure.
  ASSERT_TRUE(ProcessUntil([&] { return QFile::exists(path) && QImage(path).width() > 0; }))
      << boxes.join(" | ").toStdString();
  QImage shot(path);
  // The size matches the render page in device pixels, not the window.
  EXPECT_EQ(shot.size(), window->RenderWindow()->PixelSize());
  EXPECT_FALSE(shot.hasAlphaChannel());
  QFile::remove(path);
}

// Presses, releases, wheel turns and keys reach the page's signals in its own coordinates.
TEST_F(MainWindowTest, RenderPageReportsInputInItsOwnPixels) {
  TRenderWindow* render = window->RenderWindow();
  QSignalSpy pressed(render, &TRenderWindow::mousePressed);
  QSignalSpy released(render, &TRenderWindow::mouseReleased);
  QSignalSpy wheel(render, &TRenderWindow::wheelTurned);
  QList<std::pair<int, int>> keys;  // event type, Qt key
  QObject receiver;
  QObject::connect(render, &TRenderWindow::keyEvent, &receiver, [&](QKeyEvent* event) {
    keys.append({event->type(), event->key()});
  });

  QTest::mouseClick(render, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
  QTest::mouseClick(render, Qt::MiddleButton, Qt::NoModifier, QPoint(30, 40));
  // The back button is sent too, but only two presses come out, so it is not reported.
  QTest::mouseClick(render, Qt::BackButton, Qt::NoModifier, QPoint(50, 60));
  ASSERT_EQ(pressed.count(), 2);
  // The right button arrives as 1 and the middle as 2, each followed by x and y.
  EXPECT_EQ(pressed[0], (QList<QVariant>{1, 10, 20}));
  EXPECT_EQ(pressed[1], (QList<QVariant>{2, 30, 40}));
  EXPECT_EQ(released.count(), 2);

  // One notch down is an angle delta of -120 on y. It is reported unchanged, with the position.
  QWheelEvent notch(QPointF(5, 6), render->mapToGlobal(QPointF(5, 6)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(render, &notch);
  ASSERT_EQ(wheel.count(), 1);
  EXPECT_EQ(wheel[0], (QList<QVariant>{-120, 5, 6}));

  QTest::keyClick(render, Qt::Key_Left);
  // Both the press and the release of one key reach keyEvent, in that order.
  EXPECT_EQ(keys, (QList<std::pair<int, int>>{{QEvent::KeyPress, Qt::Key_Left}, {QEvent::KeyRelease, Qt::Key_Left}}));
}

TEST_F(MainWindowTest, ViewportFollowsTheRenderPage) {
  // At 1000 wide the render page is under 900 pixels. The wait checks that the GL viewport took
  // the page's pixel size.
  window->resize(1000, 600);
  QSize expected;
  ASSERT_TRUE(ProcessUntil([&] {
    expected = window->RenderWindow()->PixelSize();
    std::array<int, 4> viewport = CurrentViewport();
    return expected.width() < 900 && viewport[2] == expected.width() && viewport[3] == expected.height();
  })) << expected.width()
      << "x" << expected.height();
  // After growing again, the viewport width must follow the page once more.
  window->resize(1142, 656);
  ASSERT_TRUE(ProcessUntil([&] { return CurrentViewport()[2] == window->RenderWindow()->PixelSize().width(); }));
}

TEST_F(MainWindowTest, SideColourPanelNeedsASelectedRow) {
  QSignalSpy chosen(window, &TFrmMain::unitSideColourChosen);
  auto* panel = window->SideColourPanel();
  // With no rows there is no selection, so a click opens no dialog and emits nothing.
  window->FillUnitList({});
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(chosen.count(), 0);

  window->FillUnitList({"1: GMs\\a.gmz", "2: GMs\\b.gmz"});
  // Filling the list selects the first row.
  EXPECT_EQ(window->UnitList()->currentRow(), 0);
  window->UnitList()->setCurrentRow(1);

  // Closing the dialog counts as cancelling: no signal, and the panel keeps green.
  OnModalDialog([](QWidget* dialog) { dialog->close(); });
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(panel->Colour(), QColor(0, 255, 0));

  QString dialogName;
  // Set up before the click: the zero timer fires inside the dialog's own loop, where the dialog
  // is found and answered.
  OnModalDialog([&](QWidget* dialog) {
    dialogName = dialog->objectName();
    auto* colours = qobject_cast<QColorDialog*>(dialog);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->currentColor(), QColor(0, 255, 0));
    colours->setCurrentColor(QColor(10, 20, 30));
    colours->accept();
  });
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(dialogName, "ColorDialog");
  ASSERT_EQ(chosen.count(), 1);
  // The signal carries the selected row, 1, and the chosen colour.
  EXPECT_EQ(chosen[0][0].toInt(), 1);
  EXPECT_EQ(chosen[0][1].value<QColor>(), QColor(10, 20, 30));
  EXPECT_EQ(panel->Colour(), QColor(10, 20, 30));

  QSignalSpy random(window, &TFrmMain::randomColoursRequested);
  // Button1 only asks for random colours, so the panel colour stays as it was.
  QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(random.count(), 1);
  EXPECT_EQ(panel->Colour(), QColor(10, 20, 30));
  // Emptied for the cases that follow.
  window->FillUnitList({});
}

TEST_F(MainWindowTest, UnitControlsRecolourTheScene) {
  // The app's own rows: 1600 of them, the first naming a file under GMs.
  window->FillUnitList(window->App().UnitRows());
  ASSERT_EQ(window->UnitList()->count(), 1600);
  EXPECT_TRUE(window->UnitList()->item(0)->text().startsWith("1: GMs\\", Qt::CaseInsensitive));

  window->UnitList()->setCurrentRow(3);
  OnModalDialog([](QWidget* dialog) {
    auto* colours = qobject_cast<QColorDialog*>(dialog);
    ASSERT_NE(colours, nullptr);
    colours->setCurrentColor(QColor(200, 100, 50));
    colours->accept();
  });
  QTest::mouseClick(window->SideColourPanel(), Qt::LeftButton);
  // The chosen colour lands on unit 3, the selected row.
  EXPECT_EQ(window->App().UnitSideColour(3), (std::array<uint8_t, 3>{200, 100, 50}));

  // Button1 recolours every unit: units 0 and 1 end up different, and unit 3 loses the chosen
  // colour.
  QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_NE(window->App().UnitSideColour(0), window->App().UnitSideColour(1));
  EXPECT_NE(window->App().UnitSideColour(3), (std::array<uint8_t, 3>{200, 100, 50}));
  EXPECT_TRUE(DrawFrames(*window, 2));
}
