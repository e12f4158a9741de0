/*
 * Drives pointer and keyboard input through the GUI context and checks what the elements receive.
 * The tests cover hit-test edges, clicks and double clicks, releases elsewhere, disabled and
 * mouse-ignoring subtrees, hover, wheel bubbling, native handlers, top-level elements and keyboard
 * focus. Callbacks are logged through `LogOn` and compared as strings. In those strings the
 * element id follows the event name, the desktop appears as id 0, and coordinates are local to the
 * element.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

using Strings = std::vector<std::string>;

// Pointer and keyboard input through the tree: hit testing, clicks, hover, wheel and focus.
class ElementInputTest : public GuiTest {};
// `Inside` includes the right and bottom edges: (40, 30) is inside a 40 x 30 element at the
// origin. `HitTest` rejects an element that is transparent or has `noMouseEventsThis` set, unless
// one of its children is hit.
TEST_F(ElementInputTest, HitTestingIncludesTheRightAndBottomEdges) {
  TQGUI_Element& e = Panel(0, 0, 40, 30);
  EXPECT_TRUE(e.Inside(40, 30));
  EXPECT_TRUE(e.Inside(0, 0));
  EXPECT_FALSE(e.Inside(41, 30));
  EXPECT_FALSE(e.Inside(40, -1));
  EXPECT_TRUE(e.HitTest(40, 30));
  e.alpha = 0;
  EXPECT_FALSE(e.HitTest(10, 10));
  e.alpha = 1;
  e.noMouseEventsThis = true;
  EXPECT_FALSE(e.HitTest(10, 10));
  Panel(5, 5, 10, 10, e.id);
  EXPECT_TRUE(e.HitTest(10, 10));
  EXPECT_FALSE(desktop->HitTest(500, 500));
}

// The element is at (10, 10), so a click at (15, 20) is logged as local (5, 10) with button 0. A
// second click 599 ms later reports a double click instead of a click. The third click then counts
// as a plain click again.
TEST_F(ElementInputTest, ClickThenDoubleClickThenClickAtOnePixel) {
  TQGUI_Element& e = Panel(10, 10, 40, 40);
  LogOn(e, CALLBACK_MOUSEDOWN, "down", " %b %x %y");
  LogOn(e, CALLBACK_MOUSEUP, "up", " %b %x %y");
  LogOn(e, CALLBACK_MOUSECLICK, "click", " %b %x %y");
  LogOn(e, CALLBACK_MOUSEDBLCLICK, "double", " %b %x %y");
  std::string id = std::to_string(e.id);

  Click(15, 20);
  now += 599;  // within the double-click time + 100 ms
  Click(15, 20);
  now += 100;
  Click(15, 20);
  EXPECT_EQ(Log(), (Strings{"down " + id + " 0 5 10", "up " + id + " 0 5 10", "click " + id + " 0 5 10",
                            "down " + id + " 0 5 10", "up " + id + " 0 5 10", "double " + id + " 0 5 10",
                            "down " + id + " 0 5 10", "up " + id + " 0 5 10", "click " + id + " 0 5 10"}));
  EXPECT_FALSE(e.lastClickWasDouble);

  ClearLog();
  // A click 600 ms after the last one is too late for a double click. A second click on a
  // different pixel is also not a double click.
  now += 600;  // too late for a double click
  Click(15, 20);
  now += 10;
  Click(16, 20);  // another pixel
  EXPECT_EQ(Log()[2], "click " + id + " 0 5 10");
  EXPECT_EQ(Log()[5], "click " + id + " 0 6 10");
}

// A press on `a` and a release over `b` gives `b` a mouse-up and `a` a mouse-up-any carrying
// button 1. There is no click, and the pressed state is cleared.
TEST_F(ElementInputTest, AReleaseElsewhereIsNoClickAndEveryElementHearsIt) {
  TQGUI_Element& a = Panel(0, 0, 40, 40);
  TQGUI_Element& b = Panel(100, 0, 40, 40);
  LogOn(a, CALLBACK_MOUSECLICK, "click");
  LogOn(a, CALLBACK_MOUSEUPANY, "upany", " %b");
  LogOn(b, CALLBACK_MOUSEUP, "up");
  gui->MouseDown(1, 10, 10);
  EXPECT_EQ(gui->Pressed(), &a);
  EXPECT_EQ(gui->PressedButton(), 1);
  gui->MouseUp(1, 110, 10);
  EXPECT_EQ(Log(), (Strings{"up " + std::to_string(b.id), "upany " + std::to_string(a.id) + " 1"}));
  EXPECT_FALSE(a.buttonDown[1]);
  EXPECT_EQ(gui->Pressed(), nullptr);
}

// The disabled parent blocks mouse and keys to the child, even though the child holds the keyboard
// focus.
TEST_F(ElementInputTest, ADisabledParentBlocksItsSubtreeButASpriteMapButtonStillHovers) {
  TQGUI_Element& parent = Panel(0, 0, 100, 100);
  TQGUI_Element& child = Panel(10, 10, 30, 30, parent.id);
  LogOn(child, CALLBACK_MOUSEDOWN, "down");
  LogOn(child, CALLBACK_KEYDOWN, "key");
  parent.SetDisabled(true);
  child.SetKeyboardFocus();
  gui->MouseMove(20, 20);
  gui->MouseDown(0, 20, 20);
  gui->KeyDown(65);
  EXPECT_TRUE(Log().empty());
  EXPECT_NE(gui->Hover(), &child);

  parent.SetDisabled(false);
  // A disabled sprite-map button still receives hover but not mouse-down, as long as its ancestors
  // are enabled.
  TQGUI_Element& button = *gui->Registry().CreateElement(TYPE_SPRITEMAPBUTTON, parent.id);
  button.SetBounds(50, 50, 20, 20);
  button.SetDisabled(true);
  LogOn(button, CALLBACK_MOUSEOVER, "over");
  LogOn(button, CALLBACK_MOUSEDOWN, "down");
  gui->MouseMove(60, 60);
  gui->MouseDown(0, 60, 60);
  EXPECT_EQ(Log(), (Strings{"over " + std::to_string(button.id)}));
  EXPECT_TRUE(button.mouseOver);

  parent.SetDisabled(true);  // a disabled ancestor blocks even the sprite-map button
  gui->MouseMove(1, 1);
  gui->MouseMove(60, 60);
  EXPECT_EQ(Log().size(), 1u);
}

// The holder never handles events itself but passes them to its children. A point between the
// children falls through to the desktop. `noMouseEvents` removes the whole subtree.
TEST_F(ElementInputTest, NoMouseEventsThisPassesToChildrenButNeverHandles) {
  TQGUI_Element& holder = Panel(0, 0, 100, 100);
  holder.noMouseEventsThis = true;
  TQGUI_Element& left = Panel(0, 0, 20, 20, holder.id);
  LogOn(holder, CALLBACK_MOUSEDOWN, "holder");
  LogOn(left, CALLBACK_MOUSEDOWN, "left");
  LogOn(*desktop, CALLBACK_MOUSEDOWN, "desktop");
  gui->MouseDown(0, 10, 10);
  gui->MouseDown(0, 50, 50);  // between the children: the desktop below takes it
  EXPECT_EQ(Log(), (Strings{"left " + std::to_string(left.id), "desktop 0"}));

  holder.noMouseEvents = true;
  ClearLog();
  gui->MouseDown(0, 10, 10);
  EXPECT_EQ(Log(), (Strings{"desktop 0"}));
}

// Alpha 0 on the parent multiplies the child's effective alpha to 0, which hides the drawing. The
// child still receives the click because hit testing checks each element's own alpha.
TEST_F(ElementInputTest, ATransparentParentHidesDrawingButNotInput) {
  TQGUI_Element& parent = Panel(0, 0, 100, 100);
  TQGUI_Element& child = Panel(10, 10, 20, 20, parent.id);
  child.col1 = {1, 0, 0, 1};
  parent.alpha = 0;
  LogOn(child, CALLBACK_MOUSECLICK, "click");
  Click(15, 15);
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(child.EffectiveAlpha(), 0);
  renderer.quads.clear();
  RenderFrame();
  EXPECT_TRUE(renderer.quads.empty());
  EXPECT_FALSE(parent.HitTest(15, 15));  // only its own alpha counts there
  EXPECT_TRUE(child.HitTest(5, 5));
}

// Moving from `a` to `b` logs `a`'s leave and `b`'s over with the same coordinates, (10, 5), which
// is the pointer relative to `b`. Mouse-move-any still reaches `a` when the pointer is over `b`.
TEST_F(ElementInputTest, HoverMovesWithMouseOverAndLeaveCallbacks) {
  TQGUI_Element& a = Panel(0, 0, 40, 40);
  TQGUI_Element& b = Panel(50, 0, 40, 40);
  LogOn(a, CALLBACK_MOUSEOVER, "over", " %x %y");
  LogOn(a, CALLBACK_MOUSELEAVE, "leave", " %x %y");
  LogOn(b, CALLBACK_MOUSEOVER, "over", " %x %y");
  LogOn(a, CALLBACK_MOUSEMOVEANY, "any", " %x");
  gui->MouseMove(10, 10);
  gui->MouseMove(12, 10);
  gui->MouseMove(60, 5);
  std::string ia = std::to_string(a.id), ib = std::to_string(b.id);
  EXPECT_EQ(Log(), (Strings{"over " + ia + " 10 10", "any " + ia + " 10", "any " + ia + " 12", "leave " + ia + " 10 5",
                            "over " + ib + " 10 5", "any " + ia + " 60"}));
  EXPECT_FALSE(a.mouseOver);
  EXPECT_TRUE(b.mouseOver);
  EXPECT_EQ(desktop->mouseX, 60);
}

// The wheel bubbles from the row to the list and then to the desktop until an element has
// `wheelConsumer` set. Once the row is marked, only the row hears the wheel.
TEST_F(ElementInputTest, WheelGoesToTheFirstConsumer) {
  TQGUI_Element& list = Panel(0, 0, 100, 100);
  TQGUI_Element& row = Panel(0, 0, 100, 20, list.id);
  LogOn(list, CALLBACK_MOUSEWHEEL, "list", " %delta");
  LogOn(row, CALLBACK_MOUSEWHEEL, "row", " %delta");
  gui->MouseWheel(10, 10, -120);
  // Neither consumes it, so the row's parent and the desktop go on to hear it.
  EXPECT_EQ(Log(), (Strings{"row " + std::to_string(row.id) + " -120", "list " + std::to_string(list.id) + " -120"}));
  ClearLog();
  row.wheelConsumer = true;
  gui->MouseWheel(10, 10, 240);
  EXPECT_EQ(Log(), (Strings{"row " + std::to_string(row.id) + " 240"}));
}

// As the expected list shows, a plain move arrives with button 254 and the wheel with button 255
// plus its delta. A move with a button held reports as a press of that button. The double click
// comes as its own call after the second release.
TEST_F(ElementInputTest, NativeHandlersSeeButtonsDoubleClicksAndWheel) {
  TQGUI_Element& e = Panel(0, 0, 40, 40);
  std::vector<std::string> calls;
  e.nativeMouseHandler = [&](TQGUI_Element&, bool down, bool dbl, uint8_t b, int32_t x, int32_t y, int32_t d) {
    calls.push_back(std::to_string(down) + std::to_string(dbl) + " " + std::to_string(b) + " " + std::to_string(x) +
                    "," + std::to_string(y) + " " + std::to_string(d));
  };
  gui->MouseMove(5, 6);
  gui->MouseDown(0, 5, 6);
  gui->MouseMove(7, 6);
  gui->MouseUp(0, 7, 6);
  gui->MouseDown(0, 7, 6);
  gui->MouseUp(0, 7, 6);
  gui->MouseWheel(7, 6, 120);
  EXPECT_EQ(calls, (Strings{"00 254 5,6 0", "10 0 5,6 0", "10 0 7,6 0", "00 0 7,6 0", "10 0 7,6 0", "00 0 7,6 0",
                            "01 0 7,6 0", "00 255 7,6 120"}));
}

// An element created with parent -1 is top-level. Clicks pass through it to the element below, and
// it draws after everything, even elements created later. It is clipped to the desktop.
TEST_F(ElementInputTest, TopLevelElementsAreDrawnLastAndNeverClicked) {
  TQGUI_Element& below = Panel(0, 0, 100, 100);
  TQGUI_Element* top = gui->Registry().CreateElement(TYPE_ELEMENT, -1);
  ASSERT_NE(top, nullptr);
  top->SetBounds(0, 0, 50, 50);
  top->col1 = {0, 1, 0, 1};
  below.col1 = {1, 0, 0, 1};
  Panel(60, 60, 10, 10).col1 = {0, 0, 1, 1};  // created after the top-level one
  LogOn(*top, CALLBACK_MOUSECLICK, "top");
  LogOn(below, CALLBACK_MOUSECLICK, "below");
  Click(10, 10);
  EXPECT_EQ(Log(), (Strings{"below " + std::to_string(below.id)}));

  renderer.quads.clear();
  RenderFrame();
  ASSERT_EQ(renderer.quads.size(), 3u);
  EXPECT_EQ(renderer.quads.back().colour, (std::array<float, 4>{0, 1, 0, 1}));
  // Top-level elements are clipped to the desktop.
  EXPECT_TRUE(renderer.quads.back().clipped);
  EXPECT_EQ(renderer.quads.back().scissor, (std::array<int, 4>{0, 0, 1024, 768}));

  // They follow the desktop like normal children.
  top->anchors = {true, true, true, false};
  // Anchored left, top and right, it keeps both margins. When the desktop narrows from 1024 to
  // 1000, the width goes from 50 to 26.
  gui->Resize(1000, 768);
  EXPECT_EQ(top->w, 26);
}

// A key-down is delivered on every auto-repeat. The key-press is delivered on release, first to
// the focused element and then to the desktop. `IsKeyDown` returns false for codes out of range.
TEST_F(ElementInputTest, KeysReachTheFocusThenTheDesktop) {
  TQGUI_Element& edit = Panel(0, 0, 10, 10);
  LogOn(edit, CALLBACK_KEYDOWN, "down", " %k");
  LogOn(edit, CALLBACK_KEYUP, "up", " %k");
  LogOn(edit, CALLBACK_KEYPRESS, "press", " %k");
  LogOn(*desktop, CALLBACK_KEYPRESS, "press", " %k");
  std::string id = std::to_string(edit.id);

  gui->KeyDown(65);  // no focus: only the desktop
  gui->KeyUp(65);
  EXPECT_EQ(Log(), (Strings{"press 0 65"}));

  ClearLog();
  edit.SetKeyboardFocus();
  gui->KeyDown(66);
  gui->KeyDown(66);  // auto-repeat
  gui->KeyDown(66);
  gui->KeyUp(66);
  EXPECT_EQ(Log(), (Strings{"down " + id + " 66", "down " + id + " 66", "down " + id + " 66", "up " + id + " 66",
                            "press " + id + " 66", "press 0 66"}));

  ClearLog();
  gui->KeyDown(67);
  // Key 67 was pressed before the focus was set, so its release sends key-up but no key-press.
  edit.SetKeyboardFocus();  // a key already held yields no press
  gui->KeyUp(67);
  EXPECT_EQ(Log(), (Strings{"down " + id + " 67", "up " + id + " 67"}));
  EXPECT_FALSE(desktop->IsKeyDown(67));
  EXPECT_FALSE(desktop->IsKeyDown(-1));
  EXPECT_FALSE(desktop->IsKeyDown(70000));

  ClearLog();
  edit.SetVisible(false);  // hidden elements hear no keys
  gui->KeyDown(68);
  EXPECT_TRUE(Log().empty());
}

// Focus on the desktop delivers each key once, without looping. A key code of 99999 is out of
// range and is dropped without any callback.
TEST_F(ElementInputTest, FocusOnTheDesktopItselfDoesNotLoop) {
  LogOn(*desktop, CALLBACK_KEYDOWN, "down", " %k");
  desktop->SetKeyboardFocus();
  gui->KeyDown(13);
  gui->KeyDown(99999);  // out of range: dropped
  EXPECT_EQ(Log(), (Strings{"down 0 13"}));
}
