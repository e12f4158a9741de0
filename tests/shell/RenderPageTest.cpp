/*
 * Tests of the shared main window that concern input reaching the render page and what the shipped
 * Lua interface does with it. Input comes either from the X server through xdotool or from `QTest`
 * and hand-built events. The results are read from Lua globals, from `GuiProbe` helpers, or from
 * the render window's signals recorded by `QSignalSpy`. Cases that move the pointer or change the
 * layout put things back, because every case uses the same window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <string>

#include "MainWindowTest.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

// Input the X server delivers to the render page, and what the shipped interface does with it.
// A click the X server delivers (xdotool, not a synthesised Qt event) on the render page
// runs the Lua code bound to the element under it.
TEST_F(MainWindowTest, ARealClickOnTheRenderPageRunsAGuiCallback) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TLUA& lua = *window->App().Lua();
  lua.DoString(
      "clicked = 0 target = qgui_create(TYPE_ELEMENT) "
      "qgui_set(target, PROP_X, 300) qgui_set(target, PROP_Y, 200) "
      "qgui_setcallback(target, CALLBACK_MOUSECLICK, 'clicked = clicked + 1 at = \"%x,%y\"')");
  // The element's corner is (300, 200), so this click is at local (10, 20).
  QPoint global = window->RenderWindow()->mapToGlobal(QPoint(310, 220));
  std::string command =
      "xdotool mousemove --sync " + std::to_string(global.x()) + " " + std::to_string(global.y()) + " click 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Reads a global through `ArgString` without checking its type.
  auto global_ = [&](const char* name) {
    lua_getglobal(lua.State(), name);
    std::string value = ArgString(lua.State(), -1);
    Pop(lua.State(), 1);
    return value;
  };
  ASSERT_TRUE(ProcessUntil([&] { return global_("clicked") == "1"; }));
  EXPECT_EQ(global_("at"), "10,20");
}

TEST_F(MainWindowTest, TypingIntoTheShippedEditRefusesDigitsAndEnterWritesTheLineToTheLog) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  ASSERT_TRUE(PointInto("ui.name", 20, 10));
  ASSERT_TRUE(XDo("click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return HasKeyboardFocus(app, "ui.name"); }));
  // The typed digit must be refused, so only "zq " reaches the edit.
  ASSERT_TRUE(XDo("type --delay 30 'zq 7'"));
  ASSERT_TRUE(ProcessUntil([&] { return EditText(app, "ui.name") == u"zq "; }));
  ASSERT_TRUE(XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return EditText(app, "ui.name").empty(); }));
  EXPECT_EQ(LuaValue(app, "gallery.lines[#gallery.lines]"), "Typed: zq ");
}

// Dragging a title bar moves its panel; F2 hides the interface and shows it again; the
// menu's inspector names the element under the real pointer.
TEST_F(MainWindowTest, TheGalleryPanelsDragHideAndAreInspected) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  const std::array<int32_t, 4> before = ElementRect(app, "ui.lists");
  ASSERT_TRUE(PointInto("ui.lists", 60, 12));
  ASSERT_TRUE(XDo("mousedown 1"));
  ASSERT_TRUE(DrawFrames(*window, 1));
  // The press was at (60, 12) and this point is (100, 42), so the panel must move by (40, 30).
  ASSERT_TRUE(PointInto("ui.lists", 100, 42));
  ASSERT_TRUE(DrawFrames(*window, 1));
  ASSERT_TRUE(XDo("mouseup 1"));
  ASSERT_TRUE(ProcessUntil([&] {
    std::array<int32_t, 4> after = ElementRect(app, "ui.lists");
    return after[0] == before[0] + 40 && after[1] == before[1] + 30;
  }));
  // Restores the panel's position and sends it to the back for the cases that follow.
  app.Lua()->DoString("qgui_set(ui.lists, PROP_X, " + std::to_string(before[0]) + ") qgui_set(ui.lists, PROP_Y, " +
                      std::to_string(before[1]) + ") qgui_sendtoback(ui.lists)");

  ASSERT_TRUE(XDo("key F2"));
  ASSERT_TRUE(ProcessUntil([&] { return LuaValue(app, "qgui_get(ui.text, PROP_VISIBLE)") == "false"; }));
  ASSERT_TRUE(XDo("key F2"));
  ASSERT_TRUE(ProcessUntil([&] { return LuaValue(app, "qgui_get(ui.text, PROP_VISIBLE)") == "true"; }));

  ASSERT_FALSE(InspectorShown(app));
  Control<QAction>("Inspector1")->trigger();
  ASSERT_TRUE(InspectorShown(app));
  ASSERT_TRUE(PointInto("ui.reload", 5, 5));
  // The inspected element's id is compared with the value `ui.reload` holds in Lua.
  const int32_t reload = std::stoi(LuaValue(app, "ui.reload"));
  EXPECT_TRUE(ProcessUntil([&] { return InspectedId(app) == reload; })) << InspectedId(app);
  ASSERT_TRUE(XDo("key F12"));
  EXPECT_TRUE(ProcessUntil([&] { return !InspectorShown(app); }));
}

TEST_F(MainWindowTest, TheWheelOverTheShippedListScrollsIt) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  app.Lua()->DoString("qgui_set(ui.list, PROP_INDEX, 0)");
  ASSERT_EQ(ListState(app, "ui.list").scrollOffset, 0);
  ASSERT_TRUE(PointInto("ui.list", 30, 30));
  // The wheel notch has to raise the scroll offset above 0.
  ASSERT_TRUE(XDo("click 5"));  // one notch towards the user
  ASSERT_TRUE(ProcessUntil([&] { return ListState(app, "ui.list").scrollOffset > 0; }));
  const int32_t down = ListState(app, "ui.list").scrollOffset;
  ASSERT_TRUE(XDo("click 4"));
  ASSERT_TRUE(ProcessUntil([&] { return ListState(app, "ui.list").scrollOffset < down; }));
}

TEST_F(MainWindowTest, ClickingAUnitListCellSelectsItsUnitInTheWindowsList) {
  window->FillUnitList(window->App().UnitRows());
  ASSERT_TRUE(DrawFrames(*window, 2));
  TZQApp& app = window->App();
  // Cell 1's leftmost column at local height 20; the click lands 10 pixels to the right of it.
  const int32_t x = UnitCellX(app, "ui.unitList", 1, 20);
  ASSERT_GE(x, 0);
  const int row = FirstUnitOfType(app, 1);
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
  // The tab bar holds the focus before a frame is drawn; after the frame no widget has it.
  ASSERT_EQ(QApplication::focusWidget(), tabs);
  ASSERT_TRUE(DrawFrames(*window, 1));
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
  // Moving the pointer leaves the edit's focus alone; the click takes it.
  QTest::mouseClick(window->RenderWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// Leaving the render page quickly takes the hover colour and the hint along; a hint
// near the right edge stays inside the page.
TEST_F(MainWindowTest, LeavingTheRenderPageEndsHoverAndHint) {
  TZQApp& app = window->App();
  ASSERT_TRUE(DrawFrames(*window, 2));
  // Unlike `LuaValue`, this probe leaves `probe_` set.
  auto lua = [&](const std::string& expression) {
    app.Lua()->DoString("probe_ = tostring(" + expression + ")");
    lua_getglobal(app.Lua()->State(), "probe_");
    std::string value = ArgString(app.Lua()->State(), -1);
    Pop(app.Lua()->State(), 1);
    return value;
  };
  ASSERT_TRUE(PointInto("ui.reload", 20, 10));
  // Hovering `ui.reload` has to show the hint; while the pointer stays there, the red part of its
  // first colour rounds to 62.
  ASSERT_TRUE(ProcessUntil([&] { return lua("qgui_get(ui.hint, PROP_VISIBLE)") == "true"; }));
  EXPECT_EQ(lua("math.floor(qgui_get(ui.reload, PROP_COL1).red + 0.5)"), "62");
  QPoint outside = window->RenderWindow()->mapToGlobal(QPoint(window->RenderWindow()->width() + 60, 100));
  // There is no `--sync`, so the pointer leaves at once to a point 60 pixels beyond the page's
  // right edge; afterwards the hint is hidden and the red part is back at 45.
  ASSERT_TRUE(XDo("mousemove " + std::to_string(outside.x()) + " " + std::to_string(outside.y())));
  ASSERT_TRUE(ProcessUntil([&] { return lua("qgui_get(ui.hint, PROP_VISIBLE)") == "false"; }));
  EXPECT_EQ(lua("math.floor(qgui_get(ui.reload, PROP_COL1).red + 0.5)"), "45");

  const int right = window->RenderWindow()->PixelSize().width();
  // A 30 by 30 element flush with the right edge; the pointer goes to (right - 10, 310), which
  // lies inside it.
  app.Lua()->DoString("edge = qgui_create(TYPE_ELEMENT) qgui_set(edge, PROP_X, " + std::to_string(right - 30) +
                      ") qgui_set(edge, PROP_Y, 300) qgui_set(edge, PROP_W, 30) qgui_set(edge, PROP_H, 30) "
                      "qgui_set(edge, PROP_HINT, 'A hint far too long to fit right of the pointer')");
  ASSERT_TRUE(PointAt(right - 10, 310));
  const int width = window->RenderWindow()->PixelSize().width();
  std::array<int32_t, 4> hint{};
  // `hint` is read on every poll, so the rectangle checked is the one from the moment the hint's
  // alpha reaches 255.
  ASSERT_TRUE(ProcessUntil([&] {
    hint = ElementRect(app, "ui.hint");
    return lua("qgui_get(ui.hint, PROP_ALPHA)") == "255";
  }));
  // The long text makes the hint wider than 150 pixels, yet its left edge must stay at or above 0
  // and its right edge at or below the page width.
  EXPECT_GT(hint[2], 150);
  EXPECT_GE(hint[0], 0);
  EXPECT_LE(hint[0] + hint[2], width);
  // Moves the pointer off the edge element again.
  ASSERT_TRUE(PointAt(5, 300));
}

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
  QTest::mouseClick(render, Qt::BackButton, Qt::NoModifier, QPoint(50, 60));
  // Of the three clicks only the right and middle buttons are reported, as button values 1 and 2
  // with the click position; the back button gives no signal.
  ASSERT_EQ(pressed.count(), 2);
  EXPECT_EQ(pressed[0], (QList<QVariant>{1, 10, 20}));
  EXPECT_EQ(pressed[1], (QList<QVariant>{2, 30, 40}));
  EXPECT_EQ(released.count(), 2);

  // One notch of -120 in y at render pixel (5, 6), sent straight to the render window.
  QWheelEvent notch(QPointF(5, 6), render->mapToGlobal(QPointF(5, 6)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(render, &notch);
  ASSERT_EQ(wheel.count(), 1);
  // The wheel signal carries the y delta and then the position.
  EXPECT_EQ(wheel[0], (QList<QVariant>{-120, 5, 6}));

  QTest::keyClick(render, Qt::Key_Left);
  // The key signal has to fire for both the press and the release.
  EXPECT_EQ(keys, (QList<std::pair<int, int>>{{QEvent::KeyPress, Qt::Key_Left}, {QEvent::KeyRelease, Qt::Key_Left}}));
}
