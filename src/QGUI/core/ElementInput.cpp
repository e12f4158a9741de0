// Mouse and key input: routing down the tree, broadcasts, and an element's own handling.
#include <string>

#include "QGUI/core/Callbacks.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"

namespace {

using Children = std::vector<std::unique_ptr<TQGUI_Element>>;

// Offers a point in the parent's child coordinates to the children from the topmost down
// until one takes it. Callback code run on the way may delete children, so places past
// the end are skipped.
template <class Take>
bool OfferFromTop(const Children& children, int32_t px, int32_t py, Take take) {
  // The loop runs from the last child (drawn on top) down to the first. Each child gets the point
  // relative to its own x and y.
  for (size_t i = children.size(); i-- > 0;) {
    // Callback code may have removed children, shrinking the vector below i.
    if (i >= children.size()) continue;
    TQGUI_Element& child = *children[i];
    if (take(child, px - child.x, py - child.y)) return true;
  }
  return false;
}

}  // namespace

// ---- Mouse

bool TQGUI_Element::HitTest(int32_t px, int32_t py) const {
  // With noMouseEventsThis the element itself lets the pointer through, but it still counts as hit
  // where any child is hit.
  if (noMouseEventsThis) {
    if (!visible || alpha <= 0) return false;
    return OfferFromTop(children_, px, py,
                        [](TQGUI_Element& child, int32_t cx, int32_t cy) { return child.HitTest(cx, cy); });
  }
  // Inside is inclusive at both ends, so an element 50 wide is hit at x from 0 to 50.
  return !noMouseEvents && visible && alpha > 0 && Inside(px, py);
}

bool TQGUI_Element::PassesMouseGate(int32_t px, int32_t py, bool allowDisabledSelf) const {
  if (!visible || noMouseEvents || !Inside(px, py)) return false;
  if (IsEnabledInTree()) return true;
  // A disabled element passes only when the caller allows it and its parent (if any) is enabled in
  // the tree.
  return allowDisabledSelf && (!parent_ || parent_->IsEnabledInTree());
}

bool TQGUI_Element::RouteMouseDown(uint8_t button, int32_t px, int32_t py) {
  // Buttons above 2 are rejected, since buttonDown holds three.
  if (button > 2 || !PassesMouseGate(px, py, false)) return false;
  ToChildCoords(px, py);
  // The topmost child that takes the press wins, and the element itself handles it only when no
  // child does.
  if (OfferFromTop(children_, px, py,
                   [&](TQGUI_Element& child, int32_t cx, int32_t cy) { return child.RouteMouseDown(button, cx, cy); }))
    return true;
  if (noMouseEventsThis) return false;
  MouseDown(button, px, py);
  // If the callback deleted the element, the press is still taken, but nothing more of the element
  // is touched.
  if (deleted_) return true;
  context_.SetPressed(this, button);
  buttonDown[button] = true;
  return true;
}

bool TQGUI_Element::RouteMouseMove(int32_t px, int32_t py) {
  // MovesReachWhileDisabled lets a class keep its move callbacks while disabled.
  if (!PassesMouseGate(px, py, MovesReachWhileDisabled())) return false;
  ToChildCoords(px, py);
  if (OfferFromTop(children_, px, py,
                   [&](TQGUI_Element& child, int32_t cx, int32_t cy) { return child.RouteMouseMove(cx, cy); }))
    return true;
  if (noMouseEventsThis) return false;
  MouseMove(px, py);
  return true;
}

bool TQGUI_Element::RouteMouseUp(uint8_t button, int32_t px, int32_t py) {
  if (button > 2 || !PassesMouseGate(px, py, false)) return false;
  ToChildCoords(px, py);
  if (OfferFromTop(children_, px, py,
                   [&](TQGUI_Element& child, int32_t cx, int32_t cy) { return child.RouteMouseUp(button, cx, cy); }))
    return true;
  if (noMouseEventsThis) return false;
  MouseUp(button, px, py);
  // The context's pressed element is cleared on any release here. A click fires only when the same
  // button went down on this element.
  context_.SetPressed(nullptr, 0);
  if (buttonDown[button]) MouseClick(button, px, py);
  buttonDown[button] = false;
  return true;
}

bool TQGUI_Element::RouteMouseWheel(int32_t px, int32_t py, int16_t delta) {
  if (!PassesMouseGate(px, py, false)) return false;
  ToChildCoords(px, py);
  if (OfferFromTop(children_, px, py,
                   [&](TQGUI_Element& child, int32_t cx, int32_t cy) { return child.RouteMouseWheel(cx, cy, delta); }))
    return true;
  if (noMouseEventsThis) return false;
  MouseWheel(px, py, delta);
  // A non-consuming element returns false, so the wheel goes on to the children under it and then
  // to its parent.
  return wheelConsumer;
}

void TQGUI_Element::BroadcastMouseMove(int32_t px, int32_t py) {
  // The enabled check covers every ancestor once, at the entry point.
  if (IsEnabledInTree()) BroadcastMove(px, py);
}

void TQGUI_Element::BroadcastMouseUp(uint8_t button, int32_t px, int32_t py) {
  if (button <= 2 && IsEnabledInTree()) BroadcastUp(button, px, py);
}

// Below the first element every ancestor is known to be enabled.
void TQGUI_Element::BroadcastMove(int32_t px, int32_t py) {
  // Only `disabled` is checked here, because the entry point already checked the ancestors.
  // Position is not checked, so every visible element with mouse events gets the move.
  if (!visible || noMouseEvents || disabled) return;
  ToChildCoords(px, py);
  // The lambda returns false, so every child is visited. Children hear the broadcast before their
  // parent.
  OfferFromTop(children_, px, py, [](TQGUI_Element& child, int32_t cx, int32_t cy) {
    child.BroadcastMove(cx, cy);
    return false;
  });
  if (!noMouseEventsThis) MouseMoveAny(px, py);
}

void TQGUI_Element::BroadcastUp(uint8_t button, int32_t px, int32_t py) {
  if (!visible || noMouseEvents || disabled) return;
  ToChildCoords(px, py);
  OfferFromTop(children_, px, py, [&](TQGUI_Element& child, int32_t cx, int32_t cy) {
    child.BroadcastUp(button, cx, cy);
    return false;
  });
  if (noMouseEventsThis) return;
  MouseUpAny(button, px, py);
  // Each element in the broadcast clears its own button state. A button released outside the
  // element cannot produce a later click.
  buttonDown[button] = false;
}

void TQGUI_Element::MouseDown(uint8_t button, int32_t px, int32_t py) {
  Fire(CALLBACK_MOUSEDOWN, {{"%id", std::to_string(id)},
                            {"%b", std::to_string(button)},
                            {"%x", std::to_string(px)},
                            {"%y", std::to_string(py)}});
  NativeMouse(true, false, button, px, py, 0);
}

void TQGUI_Element::MouseMove(int32_t px, int32_t py) {
  context_.HideHintIfLeft(*this);
  // Hover changes fire MOUSELEAVE on the old element with this element's coordinates. MOUSEOVER
  // follows only if that leave code did not delete this element.
  if (context_.Hover() != this) {
    if (TQGUI_Element* old = context_.Hover()) {
      old->mouseOver = false;
      old->Fire(CALLBACK_MOUSELEAVE,
                {{"%id", std::to_string(old->id)}, {"%x", std::to_string(px)}, {"%y", std::to_string(py)}});
    }
    if (deleted_) return;
    mouseOver = true;
    context_.SetHover(this);
    Fire(CALLBACK_MOUSEOVER, {{"%id", std::to_string(id)}, {"%x", std::to_string(px)}, {"%y", std::to_string(py)}});
    // The hint is placed at the pointer's window position.
    if (!hint.empty() && !deleted_) context_.OfferHint(*this, px + GetAbsX(), py + GetAbsY());
  }
  auto truth = [](bool on) { return std::string(on ? "True" : "False"); };
  Fire(CALLBACK_MOUSEMOVE, {{"%id", std::to_string(id)},
                            {"%x", std::to_string(px)},
                            {"%y", std::to_string(py)},
                            {"%left", truth(buttonDown[0])},
                            {"%right", truth(buttonDown[1])}});
  // The native handler sees a held button as a drag, checked in the order left, right, middle.
  // Button 254 reports a plain move.
  if (buttonDown[0]) {
    NativeMouse(true, false, 0, px, py, 0);
  } else if (buttonDown[1]) {
    NativeMouse(true, false, 1, px, py, 0);
  } else if (buttonDown[2]) {
    NativeMouse(true, false, 2, px, py, 0);
  } else {
    NativeMouse(false, false, 254, px, py, 0);
  }
}

void TQGUI_Element::MouseMoveAny(int32_t px, int32_t py) {
  Fire(CALLBACK_MOUSEMOVEANY, {{"%id", std::to_string(id)},
                               {"%x", std::to_string(px)},
                               {"%y", std::to_string(py)},
                               {"%left", buttonDown[0] ? "True" : "False"},
                               {"%right", buttonDown[1] ? "True" : "False"}});
}

void TQGUI_Element::MouseUp(uint8_t button, int32_t px, int32_t py) {
  Fire(CALLBACK_MOUSEUP, {{"%id", std::to_string(id)},
                          {"%b", std::to_string(button)},
                          {"%x", std::to_string(px)},
                          {"%y", std::to_string(py)}});
  NativeMouse(false, false, button, px, py, 0);
}

void TQGUI_Element::MouseUpAny(uint8_t button, int32_t px, int32_t py) {
  Fire(CALLBACK_MOUSEUPANY, {{"%id", std::to_string(id)},
                             {"%b", std::to_string(button)},
                             {"%x", std::to_string(px)},
                             {"%y", std::to_string(py)}});
}

void TQGUI_Element::MouseClick(uint8_t button, int32_t px, int32_t py) {
  lastClickWasDouble = false;
  const TQGUI_Services& services = context_.Services();
  uint32_t now = services.tickCount();
  // A second click counts as double only at the same position and within the system double-click
  // time plus 100 ticks. A tick of 0 means no earlier click.
  bool again = lastClickTick != 0 && px == lastClickX && py == lastClickY &&
               now - lastClickTick < services.doubleClickTime() + 100;
  lastClickTick = now;
  Placeholders values = {{"%id", std::to_string(id)},
                         {"%b", std::to_string(button)},
                         {"%x", std::to_string(px)},
                         {"%y", std::to_string(py)}};
  if (again) {
    lastClickWasDouble = true;
    // Setting the last position to −1 stops a third click from pairing with the second.
    lastClickX = lastClickY = -1;
    Fire(CALLBACK_MOUSEDBLCLICK, values);
    // Only double clicks reach the native handler here; single clicks reached it as down and up.
    NativeMouse(false, true, button, px, py, 0);
  } else {
    lastClickX = px;
    lastClickY = py;
    Fire(CALLBACK_MOUSECLICK, values);
  }
}

void TQGUI_Element::MouseWheel(int32_t px, int32_t py, int16_t delta) {
  // Scroll-bar slot 0, the vertical bar, takes the wheel step first.
  if (TQGUI_Element* bar = Scrollbar(0)) bar->ScrollBy(delta);
  // Button 255 carries a non-zero wheel delta to the native handler.
  if (delta != 0) NativeMouse(false, false, 255, px, py, delta);
  Fire(CALLBACK_MOUSEWHEEL, {{"%id", std::to_string(id)},
                             {"%delta", std::to_string(delta)},
                             {"%x", std::to_string(px)},
                             {"%y", std::to_string(py)}});
}

// ---- Keys

void TQGUI_Element::SetKeyboardFocus() {
  context_.SetKeyboardFocus(this);
  // Keys held when focus moves are forgotten.
  if (TQGUI_Desktop* desktop = context_.Desktop()) desktop->ClearPressedKeys();
}

void TQGUI_Element::KeyChar(char16_t) {}

void TQGUI_Element::KeyDown(int32_t key) {
  Fire(CALLBACK_KEYDOWN, {{"%id", std::to_string(id)}, {"%k", std::to_string(key)}});
}

void TQGUI_Element::KeyUp(int32_t key) {
  Fire(CALLBACK_KEYUP, {{"%id", std::to_string(id)}, {"%k", std::to_string(key)}});
}

void TQGUI_Element::KeyPress(int32_t key) {
  Fire(CALLBACK_KEYPRESS, {{"%id", std::to_string(id)}, {"%k", std::to_string(key)}});
  // The native handler is skipped when the Lua code deleted the element.
  if (nativeKeyHandler && !deleted_) nativeKeyHandler(*this, key);
}

void TQGUI_Element::RouteKeyDown(int32_t key) {
  // Key events reach an element only while it and all its ancestors are visible and enabled.
  if (IsVisibleInTree() && IsEnabledInTree()) KeyDown(key);
}

void TQGUI_Element::RouteKeyUp(int32_t key) {
  if (IsVisibleInTree() && IsEnabledInTree()) KeyUp(key);
}

void TQGUI_Element::RouteKeyPress(int32_t key) {
  if (IsVisibleInTree() && IsEnabledInTree()) KeyPress(key);
}

void TQGUI_Element::RouteKeyChar(char16_t code) {
  if (IsVisibleInTree() && IsEnabledInTree()) KeyChar(code);
}
