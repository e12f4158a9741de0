/*
 * Clips its children and shifts them by scrollX and scrollY, which the attached bars set: the
 * vertical bar in slot 0, the horizontal one in slot 1. Resizes and child changes only mark scroll
 * info dirty; Draw then measures the children's bounding box and gives each bar that box's size as
 * its range.
 */
#include "QGUI/widgets/ScrollBox.h"

#include <algorithm>
#include <limits>

#include "QGUI/widgets/Scrollbar.h"

TQGUI_ScrollBox::TQGUI_ScrollBox(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  scissor = true;
  wheelConsumer = true;
}

void TQGUI_ScrollBox::Resized() {
  TQGUI_Element::Resized();
  scrollInfoDirty = true;
}

// A child deleted by id tells its parent nothing, but it changes the count.
void TQGUI_ScrollBox::Draw() {
  TQGUI_Element::Draw();
  if ((scrollInfoDirty || Children().size() != measuredChildren_) && !Deleted()) UpdateScrollInfo();
}

// With no children the extents stay at their start values, so both bars hide.
void TQGUI_ScrollBox::UpdateScrollInfo() {
  // Example: children spanning y 10 to 60 and 100 to 130 give minY 10 and maxY 130, a height of
  // 120.
  int64_t minX = 99999, maxX = -99999, minY = 99999, maxY = -99999;
  // Recorded first so Draw's count check passes after this pass.
  measuredChildren_ = Children().size();
  for (const auto& child : Children()) {
    minX = std::min<int64_t>(minX, child->x);
    maxX = std::max<int64_t>(maxX, int64_t(child->x) + child->w);
    minY = std::min<int64_t>(minY, child->y);
    maxY = std::max<int64_t>(maxY, int64_t(child->y) + child->h);
  }
  // Stops as soon as giving a bar its range has deleted the box.
  if (!RangeBar(0, maxY - minY, h - 2) || !RangeBar(1, maxX - minX, w - 2)) return;
  // Content that fits goes back to the top-left.
  if (maxX - minX < w - 2) scrollX = 0;
  if (maxY - minY < h - 2) scrollY = 0;
  TQGUI_Element::UpdateScrollInfo();
}

bool TQGUI_ScrollBox::RangeBar(int slot, int64_t extent, int32_t visibleAmount) {
  TQGUI_Scrollbar* bar = AttachedBar(*this, slot);
  if (!bar) return true;
  bar->SetRange(visibleAmount, Saturate(extent), *this);
  // Showing or hiding may run the bar's code.
  if (autoHideBars) bar->SetVisible(extent >= visibleAmount);
  return !Deleted();
}

void TQGUI_ScrollBox::ToChildCoords(int32_t& px, int32_t& py) const {
  px += scrollX;
  py += scrollY;
}

// While drawingSelf is set the box reports its own place; otherwise the place is moved by the
// scroll.
int32_t TQGUI_ScrollBox::GetAbsX() const { return TQGUI_Element::GetAbsX() - (drawingSelf ? 0 : scrollX); }
int32_t TQGUI_ScrollBox::GetAbsY() const { return TQGUI_Element::GetAbsY() - (drawingSelf ? 0 : scrollY); }

void TQGUI_ScrollBox::AddChild(std::unique_ptr<TQGUI_Element> child) {
  TQGUI_Element::AddChild(std::move(child));
  scrollInfoDirty = true;
}

void TQGUI_ScrollBox::ChildResized(TQGUI_Element&) { scrollInfoDirty = true; }

// A bar that is no longer attached scrolls nothing.
void TQGUI_ScrollBox::ScrollPositionChanged(int32_t position, TQGUI_Element& bar) {
  if (&bar == Scrollbar(0)) {
    scrollY = position;
  } else if (&bar == Scrollbar(1)) {
    scrollX = position;
  }
}

void TQGUI_ScrollBox::ResetScroll() {
  scrollX = scrollY = 0;
  for (int slot : {0, 1})
    if (TQGUI_Scrollbar* bar = AttachedBar(*this, slot)) bar->ResetPosition();
}
