/*
 * Exercises GUI elements through the GuiTest fixture: anchored layout when a parent resizes,
 * deferred resize callbacks, placeholder substitution in callback scripts, sibling and top-level
 * ordering, registry ids and refusals, and what deleting an element clears. Tests build elements
 * with Panel(), Make() or the registry, drive input through gui, advance with RenderFrame() and
 * read the script-side log through Log(). Expected callback entries take the form "<tag> <id>".
 * The HintTest group adds script hint functions and checks how floating hints are timed against
 * the fixture's frame delta.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "QGUI/core/Registry.h"

using Strings = std::vector<std::string>;

namespace {

// An element that claims a type without being of its class.
class TypedElement : public TQGUI_Element {
 public:
  // Keeps the given type number so the element reports it regardless of its real class.
  TypedElement(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel, int32_t type)
      : TQGUI_Element(context, parent, topLevel), type_(type) {}
  // Checks made by type, such as the scrollbar check in SetScrollbar, see this value.
  int32_t Type() const override { return type_; }

 private:
  int32_t type_;
};

}  // namespace

class ElementTest : public GuiTest {
 protected:
  // Creates a non-top-level TypedElement under parent and registers it, storing the returned id so
  // Find and SetScrollbar can reach it by id.
  TQGUI_Element& Typed(int32_t type, TQGUI_Element& parent) {
    TQGUI_Element& element = gui->Create<TypedElement>(&parent, false, type);
    element.id = gui->Registry().Register(element);
    return element;
  }
};

// The parent shrinks by 3 in width and grows by 3 in height; each child moves or stretches by how
// its anchors tie it to the parent's edges.
TEST_F(ElementTest, AnchorsFollowTheParent) {
  TQGUI_Element& parent = Panel(0, 0, 200, 100);
  TQGUI_Element& stretch = Panel(10, 10, 50, 20, parent.id);
  // Read from the results, the anchor order is left, top, right, bottom: tied left and right, this
  // child's width goes 50 to 47.
  stretch.anchors = {true, true, true, false};
  TQGUI_Element& right = Panel(100, 10, 50, 20, parent.id);
  // Tied to the right only, its x follows the right edge: 100 - 3 = 97.
  right.anchors = {false, true, true, false};
  TQGUI_Element& centred = Panel(75, 40, 50, 20, parent.id);
  centred.anchors = {false, false, false, false};
  TQGUI_Element& bottom = Panel(10, 60, 50, 20, parent.id);
  // Tied to the bottom, y goes 60 + 3 = 63.
  bottom.anchors = {true, false, false, true};
  // Left with its default anchors, this child is expected not to move.
  TQGUI_Element& still = Panel(10, 10, 50, 20, parent.id);
  RenderFrame();

  parent.SetWidth(197);
  parent.SetHeight(103);
  EXPECT_EQ(stretch.GetBounds(), (TQGUIRect{10, 10, 47, 20}));
  EXPECT_EQ(right.GetBounds(), (TQGUIRect{97, 10, 50, 20}));
  EXPECT_EQ(centred.GetBounds(), (TQGUIRect{74, 41, 50, 20}));  // -3 moves by -1, +3 by +1
  EXPECT_EQ(bottom.GetBounds(), (TQGUIRect{10, 63, 50, 20}));
  EXPECT_EQ(still.GetBounds(), (TQGUIRect{10, 10, 50, 20}));
  // Only a child whose size changed is flagged for a resize.
  EXPECT_TRUE(stretch.resizePending);
  EXPECT_FALSE(still.resizePending);
}

// Outer grows by 20 and 10; inner, tied on all sides, becomes 120 by 60, and leaf, tied right and
// bottom, moves from 80,30 to 100,40.
TEST_F(ElementTest, AGrandchildFollowsItsStretchedParentAndResizeRunsAtTheNextDraw) {
  TQGUI_Element& outer = Panel(0, 0, 200, 100);
  TQGUI_Element& inner = Panel(0, 0, 100, 50, outer.id);
  inner.anchors = {true, true, true, true};
  TQGUI_Element& leaf = Panel(80, 30, 10, 10, inner.id);
  leaf.anchors = {false, false, true, true};
  LogOn(inner, CALLBACK_RESIZED, "resized");

  outer.SetBounds(0, 0, 220, 110);
  EXPECT_EQ(inner.GetBounds(), (TQGUIRect{0, 0, 120, 60}));
  EXPECT_EQ(leaf.GetBounds(), (TQGUIRect{100, 40, 10, 10}));
  // Changing bounds only marks the resize; the RESIZED callback waits for a draw.
  EXPECT_TRUE(Log().empty());
  RenderFrame();
  EXPECT_EQ(Log(), (Strings{"resized " + std::to_string(inner.id)}));
  RenderFrame();
  // The flag is cleared after the first draw, so a second frame logs nothing more.
  EXPECT_EQ(Log().size(), 1u);
}

// %ID and %iD both become the id, %X and %Y the mouse position, and %Left and %right print False
// with no button held.
TEST_F(ElementTest, PlaceholdersAreReplacedInAnyCase) {
  TQGUI_Element& e = Panel(0, 0, 40, 40);
  e.SetCallback(CALLBACK_MOUSEMOVE, "log[#log+1]='%ID %X,%Y %Left %right %iD'");
  gui->MouseMove(3, 4);
  EXPECT_EQ(Log(), (Strings{std::to_string(e.id) + " 3,4 False False " + std::to_string(e.id)}));
}

// A panel keeps only the callback kinds its class handles; CHECKED, ITEMCLICKED and the
// out-of-range 26 are dropped, while KEYUP is kept and an empty script clears it.
TEST_F(ElementTest, CallbacksTheClassDoesNotKeepAreIgnored) {
  TQGUI_Element& e = Panel(0, 0, 40, 40);
  e.SetCallback(CALLBACK_CHECKED, "x()");
  e.SetCallback(CALLBACK_ITEMCLICKED, "x()");
  e.SetCallback(26, "x()");
  EXPECT_EQ(e.Callback(CALLBACK_CHECKED), "");
  EXPECT_EQ(e.Callback(CALLBACK_ITEMCLICKED), "");
  e.SetCallback(CALLBACK_KEYUP, "x()");
  EXPECT_EQ(e.Callback(CALLBACK_KEYUP), "x()");
  e.SetCallback(CALLBACK_KEYUP, "");
  EXPECT_EQ(e.Callback(CALLBACK_KEYUP), "");
}

// BringToFront moves an element to the end of its parent's children and SendToBack to the start;
// elements created under parent -1 are ordered in the desktop's top-level list, which leaves
// Children untouched.
TEST_F(ElementTest, BringToFrontAndSendToBackReorderSiblingsAndTopLevelElements) {
  TQGUI_Element& a = Panel(0, 0, 10, 10);
  TQGUI_Element& b = Panel(0, 0, 10, 10);
  a.BringToFront();
  EXPECT_EQ(desktop->Children().back().get(), &a);
  a.SendToBack();
  EXPECT_EQ(desktop->Children().front().get(), &a);
  TQGUI_Element* t1 = gui->Registry().CreateElement(TYPE_ELEMENT, -1);
  TQGUI_Element* t2 = gui->Registry().CreateElement(TYPE_ELEMENT, -1);
  t1->BringToFront();
  EXPECT_EQ(desktop->TopLevelElements().back().get(), t1);
  t1->SendToBack();
  EXPECT_EQ(desktop->TopLevelElements().front().get(), t1);
  EXPECT_EQ(desktop->TopLevelElements()[2].get(), t2);
  EXPECT_EQ(desktop->Children().back().get(), &b);
}

// Ids start at 1 and the lowest free one is reused: after deleting 2 and 1, new elements get 1, 2
// and then 4 because 3 is still in use.
TEST_F(ElementTest, RegistryReusesTheLowestFreeId) {
  TQGUI_Registry& registry = gui->Registry();
  TQGUI_Element& a = Make();
  TQGUI_Element& b = Make();
  TQGUI_Element& c = Make();
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(c.id, 3);
  gui->Delete(b);
  gui->Delete(a);
  EXPECT_EQ(registry.Find(2), nullptr);
  EXPECT_EQ(Make().id, 1);
  EXPECT_EQ(Make().id, 2);
  EXPECT_EQ(Make().id, 4);
  // -1 and 0 both resolve to the desktop; other negative or unused ids give null.
  EXPECT_EQ(registry.Find(-1), desktop);
  EXPECT_EQ(registry.Find(0), desktop);
  EXPECT_EQ(registry.Find(-2), nullptr);
  EXPECT_EQ(registry.Find(1000), nullptr);
}

// Types 14 and -1 are refused with a report naming the type.
TEST_F(ElementTest, CreatingRefusesUnknownTypesAndSavesOrphans) {
  TQGUI_Registry& registry = gui->Registry();
  EXPECT_EQ(registry.CreateElement(14, 0), nullptr);
  EXPECT_EQ(registry.CreateElement(-1, 0), nullptr);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], (std::pair<std::string, std::string>{"QGUI_Create", "<14> is not a valid TYPE"}));

  // A parent id that does not exist yields an element with no parent that is still registered but
  // draws nothing, and deleting it frees its id.
  TQGUI_Element* orphan = registry.CreateElement(TYPE_ELEMENT, 77);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->Parent(), nullptr);
  EXPECT_EQ(registry.Find(orphan->id), orphan);
  renderer.quads.clear();
  RenderFrame();
  EXPECT_TRUE(renderer.quads.empty());
  const int32_t orphanId = orphan->id;
  gui->Delete(*orphan);
  EXPECT_EQ(registry.Find(orphanId), nullptr);
}

// Deleting the parent must drop hover, pressed and keyboard focus that pointed at the child, and
// unregister the child's id too.
TEST_F(ElementTest, DestroyedElementsClearHoverPressedFocusAndTheirSubtreeIds) {
  TQGUI_Element& parent = Panel(0, 0, 100, 100);
  TQGUI_Element& child = Panel(0, 0, 50, 50, parent.id);
  int32_t childId = child.id;
  gui->MouseMove(10, 10);
  gui->MouseDown(0, 10, 10);
  child.SetKeyboardFocus();
  EXPECT_EQ(gui->Hover(), &child);
  gui->Delete(parent);
  EXPECT_EQ(gui->Hover(), nullptr);
  EXPECT_EQ(gui->Pressed(), nullptr);
  EXPECT_EQ(gui->KeyboardFocus(), nullptr);
  EXPECT_EQ(gui->Registry().Find(childId), nullptr);
  // The mouse-up and key-down that follow have no target left to reach.
  gui->MouseUp(0, 10, 10);
  gui->KeyDown(1);
  EXPECT_TRUE(desktop->Children().size() == 0);
}

// The native handler deletes its own element during MouseDown; the delete has to complete before
// MouseDown returns, with nothing left pending.
TEST_F(ElementTest, AnElementDeletingItselfInItsCallbackFinishesSafely) {
  TQGUI_Element& e = Panel(0, 0, 40, 40);
  Panel(5, 5, 5, 5, e.id);
  e.nativeMouseHandler = [this](TQGUI_Element& sender, bool down, bool, uint8_t, int32_t, int32_t, int32_t) {
    if (down) gui->Delete(sender);
  };
  LogOn(e, CALLBACK_MOUSEUP, "up");
  gui->MouseMove(30, 30);
  gui->MouseDown(0, 30, 30);  // the handler deletes it while the routing is still inside it
  EXPECT_EQ(gui->PendingDeletes(), 0u);
  EXPECT_TRUE(desktop->Children().empty());
  EXPECT_EQ(gui->Pressed(), nullptr);
  gui->MouseUp(0, 30, 30);
  // The MOUSEUP callback must not run for the deleted element.
  EXPECT_TRUE(Log().empty());
  // Id 1 is free again, so the element and its child are both gone from the registry.
  EXPECT_EQ(Make().id, 1);
}

// SetScrollbar reports an unknown id or a non-scrollbar and stores nothing for them.
TEST_F(ElementTest, ScrollbarReferencesNeverReachADeletedElement) {
  TQGUI_Element& list = Panel(0, 0, 40, 40);
  TQGUI_Element& notABar = Panel(0, 0, 5, 5);
  list.SetScrollbar(99, 0);
  list.SetScrollbar(notABar.id, 1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].second, "Unable to find Scrollbar with ID <99>");
  EXPECT_EQ(reports[1].second, "Element with ID <" + std::to_string(notABar.id) + "> is not a TYPE_SCROLLBAR");
  EXPECT_EQ(list.Scrollbar(1), nullptr);

  TQGUI_Element& bar = Typed(TYPE_SCROLLBAR, *desktop);
  list.SetScrollbar(bar.id, 0);
  EXPECT_EQ(list.Scrollbar(0), &bar);
  int32_t barId = bar.id;
  // The deleted bar's id is reused by a new scrollbar, yet the list's reference stays null rather
  // than resolving to the newcomer by id.
  gui->Delete(bar);
  TQGUI_Element& reuser = Typed(TYPE_SCROLLBAR, *desktop);
  EXPECT_EQ(reuser.id, barId);
  EXPECT_EQ(list.Scrollbar(0), nullptr);
  // Wheel input then runs through the list with its cleared scrollbar slot.
  gui->MouseWheel(10, 10, -120);
}

// Each new element is a child of the previous one, starting under the desktop (0); creation fails
// once the chain reaches kMaxDepth.
TEST_F(ElementTest, ATreeTooDeepIsRefused) {
  int32_t parent = 0;
  int made = 0;
  for (int i = 0; i < 10000; ++i) {
    TQGUI_Element* e = gui->Registry().CreateElement(TYPE_ELEMENT, parent);
    if (!e) break;
    parent = e->id;
    ++made;
  }
  EXPECT_EQ(made, TQGUI_Registry::kMaxDepth);
  EXPECT_EQ(reports.back().second, "Element tree deeper than 256 levels");
  // Drawing and mouse routing still run over the deepest chain the registry allows.
  RenderFrame();
  gui->MouseMove(1, 1);
}

// Setting the same state twice, or showing again, must not repeat HIDDEN or DISABLED; only the two
// real changes are logged.
TEST_F(ElementTest, VisibilityAndDisablingRunTheirCallbacksOnlyOnChange) {
  TQGUI_Element& e = Panel(0, 0, 10, 10);
  LogOn(e, CALLBACK_HIDDEN, "hidden");
  LogOn(e, CALLBACK_DISABLED, "disabled");
  e.SetVisible(false);
  e.SetVisible(false);
  e.SetVisible(true);
  e.SetDisabled(true);
  e.SetDisabled(true);
  std::string id = std::to_string(e.id);
  EXPECT_EQ(Log(), (Strings{"hidden " + id, "disabled " + id}));
  EXPECT_FALSE(e.IsEnabledInTree());
}

class HintTest : public GuiTest {
 protected:
  // Defines the script hint functions so each show and hide is written to the log with its text
  // and position.
  void SetUp() override {
    lua.DoString(
        "function DoFloatingHint(text, x, y) log[#log+1] = 'show ' .. text .. ' ' .. x .. ' ' .. y end "
        "function HideFloatingHint() log[#log+1] = 'hide' end");
  }
  // Advances n frames, each at the fixture's current delta.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) RenderFrame();
  }
};

// At a delta of 0.1 the hint shows on the fifth frame and not after four; moving to another
// element with a hint replaces it at once, and moving to one without a hint hides it.
TEST_F(HintTest, AHintShowsAfterTheDelayAndTheNextAtOnceThenHides) {
  TQGUI_Element& a = Panel(0, 0, 40, 40);
  a.hint = u"first";
  TQGUI_Element& b = Panel(50, 0, 40, 40);
  b.hint = u"second";
  Panel(100, 0, 40, 40);
  delta = 0.1;
  gui->MouseMove(10, 10);
  Frames(4);
  EXPECT_TRUE(Log().empty());
  Frames(1);
  EXPECT_EQ(Log(), (Strings{"show first 10 10"}));
  EXPECT_EQ(gui->HintShown(), &a);
  gui->MouseMove(60, 5);  // while a hint is up the next one shows at once
  EXPECT_EQ(Log(), (Strings{"show first 10 10", "hide", "show second 60 5"}));
  gui->MouseMove(110, 5);
  EXPECT_EQ(Log().back(), "hide");
  EXPECT_EQ(gui->HintShown(), nullptr);
}

// Leaving before the delay resets the wait: after three frames inside and ten outside nothing
// shows, and a later hover again needs the full delay before "show" appears.
TEST_F(HintTest, LeavingBeforeTheDelayShowsNothingAndDeletingAShownHintHidesIt) {
  TQGUI_Element& a = Panel(0, 0, 40, 40);
  a.hint = u"first";
  Panel(100, 0, 40, 40);
  delta = 0.1;
  gui->MouseMove(10, 10);
  Frames(3);
  gui->MouseMove(110, 10);
  Frames(10);
  EXPECT_TRUE(Log().empty());
  delta = 1;  // the shown-hint time has run out by now
  Frames(5);
  delta = 0.1;
  gui->MouseMove(10, 10);
  Frames(6);
  EXPECT_EQ(Log(), (Strings{"show first 10 10"}));
  // Deleting the element whose hint is shown hides the hint by the next frame.
  gui->Delete(a);
  Frames(1);
  EXPECT_EQ(Log().back(), "hide");
}
