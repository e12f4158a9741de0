/*
 * Draws and toggles the check box. A press flips the state through SetChecked, which runs the
 * CALLBACK_CHECKED code only on a real change. Draw paints the base element and then a mark. The
 * two mark helpers are shared free functions: DrawMarkTexture tries texture 2, and FillMark is the
 * inset rectangle drawn when it declines. Both tint by col2's alpha times the alpha the caller
 * passes.
 */
#include "QGUI/widgets/CheckBox.h"

#include <string>

#include "gl/OGLRenderer.h"

namespace {

// A quad at window pixels over the bound texture.
void Quad(TOGL_Renderer& renderer, const TQGUIRect& r, float u, float v, float du, float dv) {
  renderer.DrawQuadTopLeft(float(r.x), float(r.y), float(r.w), float(r.h), u, v, du, dv);
}

}  // namespace

TQGUI_CheckBox::TQGUI_CheckBox(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  // A new box is 20 by 20 pixels, which gives a 14 by 14 mark.
  w = 20;
  h = 20;
}

void TQGUI_CheckBox::SetChecked(bool value) {
  // Setting the state it already has returns here, so no code runs twice for one state.
  if (value == checked) return;
  checked = value;
  Fire(CALLBACK_CHECKED, {{"%id", std::to_string(id)}, {"%value", value ? "true" : "false"}});
}

void TQGUI_CheckBox::MouseDown(uint8_t button, int32_t px, int32_t py) {
  // Any button toggles, and the state flips before the base class handles the press.
  SetChecked(!checked);
  TQGUI_Element::MouseDown(button, px, py);
}

void TQGUI_CheckBox::Draw() {
  const float a = EffectiveAlpha();
  TQGUI_Element::Draw();
  // An unchecked or deleted box keeps only its body; a drawn texture mark ends the draw, otherwise
  // the fill follows.
  if (!checked || Deleted() || DrawMarkTexture(*this, a)) return;
  // The fill is inset 3 pixels on each side: a 20 by 20 box at 100,50 fills 103,53 with size 14 by
  // 14.
  FillMark(*this, a, {GetAbsX() + 3, GetAbsY() + 3, w - 6, h - 6});
}

bool DrawMarkTexture(TQGUI_Element& e, float a) {
  if (e.Slot(SLOT_TEXTURE2).name.empty()) return false;
  e.ResolveTexture(SLOT_TEXTURE2, false);
  const TQGUITexSlot& slot = e.Slot(SLOT_TEXTURE2);
  const float tint = e.col2.alpha * a;
  // An unresolved texture or a zero tint returns false, so the caller can still fill.
  if (!slot.texture || tint <= 0) return false;
  TOGL_Renderer& renderer = e.Context().Renderer();
  renderer.SetQuadType(0);
  renderer.SetColour(e.col2.red, e.col2.green, e.col2.blue, tint);
  renderer.BindTexture(0, slot.texture);
  Quad(renderer, {e.GetAbsX(), e.GetAbsY(), e.w, e.h}, 0, 0, 1, 1);
  // White colour and quad type 1 are restored so later draws are not tinted.
  renderer.SetColour3(1, 1, 1);
  renderer.SetQuadType(1);
  return true;
}

void FillMark(TQGUI_Element& e, float a, const TQGUIRect& rect) {
  const float tint = e.col2.alpha * a;
  if (tint <= 0 || rect.w <= 0 || rect.h <= 0) return;
  TOGL_Renderer& renderer = e.Context().Renderer();
  // The white texture lets the colour alone show.
  renderer.BindTexture(0, renderer.whiteTexture);
  if (e.gradient) {
    const TQGUIColour &top = e.gradientCol1, &bottom = e.gradientCol2;
    // Each gradient end keeps its own alpha, scaled by the same tint.
    renderer.SetQuadType(3);
    renderer.SetColour(top.red, top.green, top.blue, top.alpha * tint);
    renderer.SetColour2(bottom.red, bottom.green, bottom.blue, bottom.alpha * tint);
  } else {
    renderer.SetQuadType(0);
    renderer.SetColour(e.col2.red, e.col2.green, e.col2.blue, tint);
  }
  Quad(renderer, rect, 0, 0, 1, 1);
  renderer.SetQuadType(1);
}
