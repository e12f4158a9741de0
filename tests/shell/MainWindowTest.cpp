/*
 * Checks the shown main window that `MainWindowTest` starts once for the whole suite: its
 * captions, pages, console, info page, drawn frames and the way it handles input. Controls are
 * found by Qt object name. Input is either synthesised with `QTest` or delivered by the X server
 * through xdotool, and the GUI's reaction is read through the `GuiProbe` helpers or straight from
 * the Lua interpreter. Because every case shares one window, cases that move a panel or switch a
 * tab set it back. Most cases first draw frames so the scripted GUI is laid out and reacting. The
 * last test builds its own window to check start-up size and shutdown.
 */
#include "MainWindowTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "GLProbe.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"
#include "shell/ColourPanel.h"
#include "shell/QtPlatform.h"

// Both statics are set by `SetUpTestSuite`: the window before any case runs, and the count of
// message boxes the recording platform collected during start-up.
TFrmMain* MainWindowTest::window = nullptr;
size_t MainWindowTest::startupMessages = 0;

TEST_F(MainWindowTest, StartsOnTheGLContextWithoutComplaint) {
  EXPECT_TRUE(window->App().Ready());
  // The recording platform keeps message boxes instead of showing them, so zero means start-up
  // reported nothing.
  EXPECT_EQ(startupMessages, 0u);
}

TEST_F(MainWindowTest, HasTheCaptionsAndPagesInOrder) {
  EXPECT_EQ(window->windowTitle(), " ZQ GPU");
  EXPECT_EQ(window->windowHandle()->title(), " ZQ GPU");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "ZQ GPU");
  EXPECT_EQ(window->size(), QSize(1142, 656));
  // The frame's centre must lie within 2 pixels (x plus y distance) of the centre of the screen's
  // free area, which allows for rounding when the window is centred.
  EXPECT_LE((window->frameGeometry().center() - window->screen()->availableGeometry().center()).manhattanLength(), 2);

  auto* left = Control<QTabWidget>("PageControl1");
  auto* right = Control<QTabWidget>("PageControl2");
  EXPECT_EQ(TabCaptions(left), QStringList{"Renderer"});
  EXPECT_EQ(TabCaptions(right), (QStringList{"Console", "OGL Info", "TabSheet1"}));
  EXPECT_EQ(right->currentWidget()->objectName(), "TabSheet1");
  EXPECT_EQ(right->width(), 289);
  // `right()` is the last pixel column (left + width - 1), so adding 1 requires the right page to
  // start right next to the left one, with no gap and no overlap.
  EXPECT_EQ(left->geometry().right() + 1, right->geometry().left());

  QMenu* file = Control<QMenu>("File1");
  EXPECT_EQ(file->title(), "File");
  // The size is asserted first so that `value(0)` is only read from a menu that really has one
  // action.
  ASSERT_EQ(file->actions().size(), 1);
  EXPECT_EQ(file->actions().value(0)->text(), "Exit");
  QMenu* renderer = Control<QMenu>("Renderer1");
  ASSERT_EQ(renderer->actions().size(), 1);
  EXPECT_EQ(renderer->actions().value(0)->text(), QString::fromUtf8("Save Screenshot\u2026"));
}

TEST_F(MainWindowTest, UnitPageHoldsItsControls) {
  EXPECT_EQ(Control<QListWidget>("UnitList")->height(), 169);
  EXPECT_EQ(Control<QLabel>("Label1")->text(), "Side Colour:");
  auto* panel = Control<TColourPanel>("SideColourPanel");
  EXPECT_EQ(panel->size(), QSize(81, 41));
  EXPECT_EQ(panel->Colour(), QColor(0, 255, 0));
  EXPECT_EQ(Control<QPushButton>("Button1")->text(), "Random");
}

TEST_F(MainWindowTest, ConsoleHoldsTheFiveStartupLines) {
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  QStringList lines = Lines(console);
  // The console's text is printed on failure so an unexpected start-up line can be seen.
  ASSERT_EQ(lines.size(), 5) << console->toPlainText().toStdString();
  EXPECT_TRUE(lines[0].startsWith("Vendor: "));
  EXPECT_TRUE(lines[1].startsWith("Renderer: "));
  EXPECT_TRUE(lines[2].startsWith("Version: "));
  EXPECT_EQ(lines[3], "");
  QSize pixels = window->RenderWindow()->PixelSize();
  // The resolution line has to match the render page's real pixel size; a page of 853 by 599
  // pixels gives "Resolution: 853x599".
  EXPECT_EQ(lines[4], QString("Resolution: %1x%2").arg(pixels.width()).arg(pixels.height()));

  EXPECT_TRUE(console->isReadOnly());
  EXPECT_EQ(console->palette().color(QPalette::Base), QColor(104, 99, 87));
  EXPECT_EQ(console->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(Control<QLineEdit>("ConsoleCommandEdit")->height(), 21);
}

TEST_F(MainWindowTest, InfoPageListsDriverThenOneExtensionPerLine) {
  auto* info = Control<QPlainTextEdit>("OGLInfoText");
  QStringList lines = Lines(info);
  // More than 8 lines means the five fixed lines after the driver lines are followed by at least
  // one extension.
  ASSERT_GT(lines.size(), 8);
  QStringList console = Lines(Control<QPlainTextEdit>("ConsoleText"));
  // Indices 0 to 2 are the vendor, renderer and version lines, which must match the console's
  // first three lines.
  EXPECT_EQ(lines.mid(0, 3), console.mid(0, 3));
  // `mid(3, 5)` covers indices 3 to 7, the fixed settings block; every line from index 8 on must
  // be a single extension name.
  EXPECT_EQ(lines.mid(3, 5), (QStringList{"", "Settings:", "Multisample: False", "", "OGL Extentions:"}));
  for (const QString& extension : lines.mid(8)) {
    EXPECT_TRUE(extension.startsWith("GL_")) << extension.toStdString();
    EXPECT_FALSE(extension.contains(' ')) << extension.toStdString();
  }

  // The clipboard is cleared first so that text left from earlier cannot make the comparison pass.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(Control<QPushButton>("OGLInfoCopyButton"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), info->toPlainText());
}

TEST_F(MainWindowTest, ShowsTheFramesItDraws) {
  // Thirty frames let the frame loop settle before the screenshot is compared.
  ASSERT_TRUE(DrawFrames(*window, 30));
  TRenderWindow* render = window->RenderWindow();
  QSize size = render->size();
  // Converts a render-page point into a screenshot pixel: its global position minus the window
  // frame's top-left corner.
  auto onScreen = [&](QPoint p) { return render->mapToGlobal(p) - window->frameGeometry().topLeft(); };
  // The two corners, the centre and points on the right and bottom edges; on a 600 by 400 page
  // these are (0,0), (300,200), (599,5) and (7,399).
  const QPoint points[] = {QPoint(0, 0), QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() - 1, 5),
                           QPoint(7, size.height() - 1)};

  // A frame of one colour reaches the screen, over the whole render page; no event is
  // processed in between, so the frame loop cannot draw over it.
  const QColor solid(200, 40, 160);
  PresentSolidFrame(window->App(), {200, 40, 160});
  QImage shot = Screenshot(*window);
  ASSERT_FALSE(shot.isNull());
  for (QPoint p : points) EXPECT_EQ(shot.pixelColor(onScreen(p)), solid) << p.x() << "," << p.y();

  // The frame loop replaces it.
  ASSERT_TRUE(DrawFrames(*window, 2));
  shot = Screenshot(*window);
  // After two more frames none of the sampled points may still show the solid colour.
  for (QPoint p : points) EXPECT_NE(shot.pixelColor(onScreen(p)), solid) << p.x() << "," << p.y();
  // Keeps the drawn frame as an image file at the path the build defines.
  EXPECT_TRUE(shot.save(ZQ_TEST_SCREENSHOT));
}

TEST_F(MainWindowTest, EnterInTheCommandLineRunsLuaAndUpAndDownWalkTheHistory) {
  ASSERT_TRUE(DrawFrames(*window, 1));
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  // Shows the Console page so the command line can take focus; the page is switched back to index
  // 2 at the end because the other cases expect TabSheet1.
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  edit->setFocus();
  // Only the lines added after this count are checked, because earlier cases may have written to
  // the console.
  qsizetype before = Lines(console).size();
  QTest::keyClicks(edit, "print(6 * 7)");
  QTest::keyClick(edit, Qt::Key_Return);
  // "x = (" is incomplete Lua, so it must produce an error line instead of output.
  QTest::keyClicks(edit, "x = (");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "");
  QStringList added = Lines(console).mid(before);
  // Four added lines are expected: the echo and output of the first command, then the echo and
  // error of the second.
  ASSERT_EQ(added.size(), 4) << console->toPlainText().toStdString();
  EXPECT_EQ(added[0], "> print(6 * 7)");
  EXPECT_EQ(added[1], "42");
  EXPECT_EQ(added[2], "> x = (");
  EXPECT_TRUE(added[3].startsWith("LUAError (3): ")) << added[3].toStdString();
  EXPECT_EQ(QApplication::focusWidget(), edit);

  // Up walks back from the newest entry; two Downs from the oldest entry move past the newest and
  // leave the line empty.
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "x = (");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "print(6 * 7)");
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), "");
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// A click the X server delivers (xdotool, not a synthesised Qt event) on the render page
// runs the Lua code bound to the element under it.
TEST_F(MainWindowTest, ARealClickOnTheRenderPageRunsAGuiCallback) {
  // The element sits at (300, 200), so a click at render pixel (310, 220) lands 10 right of and 20
  // below its corner, which the callback's `%x,%y` turns into "10,20".
  ASSERT_TRUE(DrawFrames(*window, 2));
  TLUA& lua = *window->App().Lua();
  lua.DoString(
      "clicked = 0 target = qgui_create(TYPE_ELEMENT) "
      "qgui_set(target, PROP_X, 300) qgui_set(target, PROP_Y, 200) "
      "qgui_setcallback(target, CALLBACK_MOUSECLICK, 'clicked = clicked + 1 at = \"%x,%y\"')");
  QPoint global = window->RenderWindow()->mapToGlobal(QPoint(310, 220));
  std::string command =
      "xdotool mousemove --sync " + std::to_string(global.x()) + " " + std::to_string(global.y()) + " click 1";
  // `std::system` returns 0 only when the xdotool command succeeds; `--sync` makes it wait until
  // the pointer has moved.
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto global_ = [&](const char* name) {
    lua_getglobal(lua.State(), name);
    std::string value = ArgString(lua.State(), -1);
    Pop(lua.State(), 1);
    return value;
  };
  // The click arrives through the X server, so events are processed until the callback has run
  // once.
  ASSERT_TRUE(ProcessUntil([&] { return global_("clicked") == "1"; }));
  EXPECT_EQ(global_("at"), "10,20");
}

TEST_F(MainWindowTest, TypingIntoTheShippedEditRefusesDigitsAndEnterWritesTheLineToTheLog) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  ASSERT_TRUE(PointInto("ui.name", 20, 10));
  ASSERT_TRUE(XDo("click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return HasKeyboardFocus(app, "ui.name"); }));
  // Keys are typed 30 ms apart; the edit must refuse the digit 7, which leaves "zq ".
  ASSERT_TRUE(XDo("type --delay 30 'zq 7'"));
  ASSERT_TRUE(ProcessUntil([&] { return EditText(app, "ui.name") == u"zq "; }));
  ASSERT_TRUE(XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return EditText(app, "ui.name").empty(); }));
  // Return must both empty the edit and add "Typed: zq " as the last entry of `gallery.lines`.
  EXPECT_EQ(LuaValue(app, "gallery.lines[#gallery.lines]"), "Typed: zq ");
}

// Dragging a title bar moves its panel; F2 hides the interface and shows it again; the
// menu's inspector names the element under the real pointer.
TEST_F(MainWindowTest, TheGalleryPanelsDragHideAndAreInspected) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  // The drag presses at (60, 12) inside the panel and releases at (100, 42), so the panel has to
  // move by 40 in x and 30 in y.
  const std::array<int32_t, 4> before = ElementRect(app, "ui.lists");
  ASSERT_TRUE(PointInto("ui.lists", 60, 12));
  ASSERT_TRUE(XDo("mousedown 1"));
  // A frame is drawn between press, move and release so the GUI sees them as separate steps.
  ASSERT_TRUE(DrawFrames(*window, 1));
  ASSERT_TRUE(PointInto("ui.lists", 100, 42));
  ASSERT_TRUE(DrawFrames(*window, 1));
  ASSERT_TRUE(XDo("mouseup 1"));
  ASSERT_TRUE(ProcessUntil([&] {
    std::array<int32_t, 4> after = ElementRect(app, "ui.lists");
    return after[0] == before[0] + 40 && after[1] == before[1] + 30;
  }));
  // Puts the panel back where it was and sends it to the back, so later cases find the original
  // layout.
  app.Lua()->DoString("qgui_set(ui.lists, PROP_X, " + std::to_string(before[0]) + ") qgui_set(ui.lists, PROP_Y, " +
                      std::to_string(before[1]) + ") qgui_sendtoback(ui.lists)");

  // Each F2 press flips the visibility of `ui.text`, first to false and then back to true.
  ASSERT_TRUE(XDo("key F2"));
  ASSERT_TRUE(ProcessUntil([&] { return LuaValue(app, "qgui_get(ui.text, PROP_VISIBLE)") == "false"; }));
  ASSERT_TRUE(XDo("key F2"));
  ASSERT_TRUE(ProcessUntil([&] { return LuaValue(app, "qgui_get(ui.text, PROP_VISIBLE)") == "true"; }));

  ASSERT_FALSE(InspectorShown(app));
  Control<QAction>("Inspector1")->trigger();
  ASSERT_TRUE(InspectorShown(app));
  ASSERT_TRUE(PointInto("ui.reload", 5, 5));
  // The inspector must end up describing the element under the pointer, which is compared by its
  // Lua id.
  const int32_t reload = std::stoi(LuaValue(app, "ui.reload"));
  EXPECT_TRUE(ProcessUntil([&] { return InspectedId(app) == reload; })) << InspectedId(app);
  // F12 has to close the inspector.
  ASSERT_TRUE(XDo("key F12"));
  EXPECT_TRUE(ProcessUntil([&] { return !InspectorShown(app); }));
}

TEST_F(MainWindowTest, TheWheelOverTheShippedListScrollsIt) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  // Selecting index 0 first makes the scroll offset start at 0, so any scrolling shows up as a
  // change.
  app.Lua()->DoString("qgui_set(ui.list, PROP_INDEX, 0)");
  ASSERT_EQ(ListState(app, "ui.list").scrollOffset, 0);
  ASSERT_TRUE(PointInto("ui.list", 30, 30));
  ASSERT_TRUE(XDo("click 5"));  // one notch towards the user
  ASSERT_TRUE(ProcessUntil([&] { return ListState(app, "ui.list").scrollOffset > 0; }));
  const int32_t down = ListState(app, "ui.list").scrollOffset;
  // X button 4 is the wheel turned away from the user, so the offset must fall below the value
  // reached after button 5.
  ASSERT_TRUE(XDo("click 4"));
  ASSERT_TRUE(ProcessUntil([&] { return ListState(app, "ui.list").scrollOffset < down; }));
}

TEST_F(MainWindowTest, ClickingAUnitListCellSelectsItsUnitInTheWindowsList) {
  // Fills the Qt unit list from the app's rows so that a click in the GUI can select a row there.
  window->FillUnitList(window->App().UnitRows());
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  // Finds the leftmost column of cell 1 at local height 20; the click lands 10 pixels to the right
  // of it.
  const int32_t x = UnitCellX(app, "ui.unitList", 1, 20);
  ASSERT_GE(x, 0);
  const int row = FirstUnitOfType(app, 1);
  // The row has to be above 0 and not already current, so a correct selection shows up as a
  // change.
  ASSERT_GT(row, 0);
  ASSERT_NE(window->UnitList()->currentRow(), row);
  ASSERT_TRUE(PointInto("ui.unitList", x + 10, 20));
  ASSERT_TRUE(XDo("click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return window->UnitList()->currentRow() == row; }));
  EXPECT_TRUE(window->UnitList()->item(row)->isSelected());
}

TEST_F(MainWindowTest, KeyboardFocusReturnsToTheWindow) {
  QTabBar* tabs = Control<QTabWidget>("PageControl2")->tabBar();
  tabs->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), tabs);
  ASSERT_TRUE(DrawFrames(*window, 1));
  // Drawing a frame takes the focus away from the tab bar, leaving no widget with focus.
  EXPECT_EQ(QApplication::focusWidget(), nullptr);

  // An edit keeps the focus through frames and while the pointer crosses the render
  // page; a click there takes it.
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  edit->setFocus();
  ASSERT_TRUE(DrawFrames(*window, 1));
  EXPECT_EQ(QApplication::focusWidget(), edit);
  QTest::mouseMove(window->RenderWindow(), QPoint(20, 20));
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), edit);
  // A click on the render page takes the focus from the edit, and after it no widget has focus.
  QTest::mouseClick(window->RenderWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
// Start-up takes the render page's size at the moment the window shows, and closing
// stops the frame loop for good.
TEST(MainWindowLifetimeTest, StartsAtItsShownSizeAndStopsOnExit) {
  // A window of its own with the plain Qt platform, resized before it is shown so that start-up
  // measures 900 by 500.
  TFrmMain window({}, std::make_unique<TQtPlatformServices>(ZQ_TEST_BIN_DIR));
  window.resize(900, 500);
  window.show();
  ASSERT_TRUE(ProcessUntil([&] { return window.Started(); }));
  QSize pixels = window.RenderWindow()->PixelSize();
  // The right page is 289 pixels wide, so the render page must come out narrower than 900 - 289.
  EXPECT_LT(pixels.width(), 900 - 289);
  EXPECT_EQ(Lines(window.findChild<QPlainTextEdit*>("ConsoleText")).value(4),
            QString("Resolution: %1x%2").arg(pixels.width()).arg(pixels.height()));
  ASSERT_TRUE(DrawFrames(window, 3));

  window.findChild<QAction*>("Exit1")->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.App().Ready());
  // Once Exit has run, the frame count must not move during the next 100 ms of event processing.
  int64_t frames = window.App().FramesDrawn();
  QTest::qWait(100);
  EXPECT_EQ(window.App().FramesDrawn(), frames);
}
