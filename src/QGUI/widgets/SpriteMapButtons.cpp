/*
 * Lays out two sprite-map buttons inside one container that has a transparent body. Registered
 * creates the buttons and keeps references to them rather than pointers. Every later call resolves
 * those references again and skips a button that no longer resolves. Layout and Resized keep the
 * buttons' geometry in step with the container's size and the split flag.
 */
#include "QGUI/widgets/SpriteMapButtons.h"

#include "QGUI/widgets/SpriteMapButton.h"

TQGUI_SpriteMapButtons::TQGUI_SpriteMapButtons(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  col1 = {0, 0, 0, 0};
}

TQGUI_SpriteMapButton* TQGUI_SpriteMapButtons::MakeButton() {
  TQGUI_Element* made = Context().Registry().CreateElement(TYPE_SPRITEMAPBUTTON, id);
  return static_cast<TQGUI_SpriteMapButton*>(made);
}

void TQGUI_SpriteMapButtons::Registered() {
  // Each button is created under this element's id. It is stored only when creation returns one,
  // so a failed creation leaves its reference empty.
  if (TQGUI_SpriteMapButton* first = MakeButton()) first_ = Context().RefTo(*first);
  if (TQGUI_SpriteMapButton* second = MakeButton()) second_ = Context().RefTo(*second);
  Layout(false);
}

TQGUI_SpriteMapButton* TQGUI_SpriteMapButtons::Button(const TQGUI_ElementRef& ref) const {
  return static_cast<TQGUI_SpriteMapButton*>(Context().Resolve(ref));
}

TQGUI_SpriteMapButton* TQGUI_SpriteMapButtons::FirstButton() const { return Button(first_); }
TQGUI_SpriteMapButton* TQGUI_SpriteMapButtons::SecondButton() const { return Button(second_); }

void TQGUI_SpriteMapButtons::Layout(bool halves) {
  split = halves;
  // Example: with w = 64 and split, half is 32 and the second button sits at x 32, is 32 wide and
  // samples the sheet from 32 to 64. With no split, half is the full width and the second button
  // is hidden.
  const int32_t half = halves ? w / 2 : w;
  if (TQGUI_SpriteMapButton* first = FirstButton()) {
    first->SetWidth(w);
    first->SetHeight(h);
  }
  if (TQGUI_SpriteMapButton* second = SecondButton()) {
    second->x = half;
    second->SetWidth(half);
    second->SetHeight(h);
    second->subTexture = true;
    second->subCoords = {half, 0, half, h};
    second->SetVisible(halves);
  }
}

void TQGUI_SpriteMapButtons::Resized() {
  TQGUI_Element::Resized();
  // The base class's Resized can delete this element, so the layout only runs while the element is
  // still alive. It reuses the last split setting.
  if (!Deleted()) Layout(split);
}

void TQGUI_SpriteMapButtons::SetTexture(const std::string& name) {
  if (TQGUI_SpriteMapButton* first = FirstButton()) first->SetTexture(name);
  if (TQGUI_SpriteMapButton* second = SecondButton()) second->SetTexture(name);
}
