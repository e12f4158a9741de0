// A label's drawing: its lines, the marquee that scrolls a line too long to fit, and its glyph.
#include <algorithm>
#include <climits>

#include "QGUI/core/Scissor.h"
#include "QGUI/widgets/Label.h"
#include "font/FontBase.h"
#include "font/ScopedFontSettings.h"
#include "gl/OGLRenderer.h"

namespace {

constexpr double kMarqueeStep = 0.1;
constexpr double kMarqueePause = 0.75;

}  // namespace

const TQGUIColour& TQGUI_Label::TextColour() const {
  if (!IsEnabledInTree()) return font.colDisabled;
  if (mouseOver && !noHighlight) return font.colOver;
  return font.col;
}

void TQGUI_Label::Draw() {
  const float a = EffectiveAlpha();
  TQGUI_Element::Draw();
  if (Deleted() || !LoadFont()) return;
  const int32_t lineHeight = font.font->LineHeight();
  if (wordWrap || !heightFollowsFont) {
    h = std::max(h, lineHeight);
  } else {
    h = lineHeight;
  }
  AutoSizeCheck(false);
  if (wrapPending) Rewrap();
  if (scrollInfoDirty) UpdateScrollInfo();
  if (Deleted()) return;
  const TQGUIColour& colour = TextColour();
  const float colourAlpha = colour.alpha * a;
  const int32_t glyphOffset = DrawGlyph(colourAlpha);
  marqueeShift_ = 0;
  if (scrollText && lines.size() == 1) {
    int64_t overflow = int64_t(font.font->TextWidth(lines[0], CharGap())) + 2 * int64_t(textMargin) + 2 - w;
    int32_t f = WithinReach(std::max<int64_t>(0, overflow));
    StepMarquee(f);
    marqueeShift_ = std::max(-f, std::min(marqueeOffset, 0));
  }
  if (colourAlpha <= 0) return;
  TQGUI_Scissor_Stack* stack = scissor && scissorBorder >= 1 ? Context().Services().scissor : nullptr;
  if (stack) {
    const int64_t b = scissorBorder;
    stack->PushScissor(GetAbsX() + b, GetAbsY() + b, w - 2 * b, h - 2 * b);
  }
  if (wordWrap) {
    DrawLines(wrappedLines, wrappedColourRuns, glyphOffset, marqueeShift_, colour, a);
  } else {
    DrawLines(lines, lineColourRuns, glyphOffset, marqueeShift_, colour, a);
  }
  EndTextured(Renderer());
  if (stack) stack->PopScissor();
}

// One pixel a step, a pause at each end; a long frame moves several steps. The frame
// timer never reports more than a second, and neither is more taken from elsewhere.
void TQGUI_Label::StepMarquee(int32_t overflow) {
  double delta = Context().Services().frameDelta();
  marqueeClock += delta > 0 ? std::min(delta, 1.0) : 0.0;
  if (marqueePhase == 0 || marqueePhase == 1) {
    while (marqueeClock > kMarqueeStep) {
      if (marqueePhase == 1) {
        --marqueeOffset;
        if (marqueeOffset <= -int64_t(overflow) - 4) marqueePhase = 2;
      } else {
        ++marqueeOffset;
        if (marqueePhase == 0 && marqueeOffset >= 0) marqueePhase = 3;
      }
      marqueeClock -= kMarqueeStep;
    }
  } else if (marqueeClock >= kMarqueePause) {
    marqueePhase = marqueePhase == 2 ? 0 : 1;
    marqueeClock = 0;
  }
}

// Draws the glyph beside the text, centred on the label's height; gives the shift it
// makes for left-aligned text.
int32_t TQGUI_Label::DrawGlyph(float colourAlpha) {
  const TQGUITexSlot& glyph = Slot(SLOT_GLYPH);
  if (glyph.name.empty() || glyphAlign > 1) return 0;
  ResolveTexture(SLOT_GLYPH, false);
  if (!glyph.texture || colourAlpha <= 0) return 0;
  const int32_t gw = glyph.width, gh = glyph.height;
  const int32_t gx = glyphAlign == 0 ? GetAbsX() + 4 : GetAbsX() + w - 4 - gw;
  const int32_t top = GetAbsY() + h / 2 - gh / 2;
  BeginTextured(Renderer());
  Renderer().SetColour(1, 1, 1, colourAlpha);
  DrawTexturedRect(glyph.texture, gx, top, gw, gh, 0, 0, 1, 1);
  EndTextured(Renderer());
  return glyphAlign == 0 ? gw : -gw;
}

void TQGUI_Label::DrawLines(const std::vector<std::u16string>& shown, const std::vector<std::string>& runs,
                            int32_t glyphOffset, int32_t shift, const TQGUIColour& colour, float a) {
  TOGL_Font_Base& f = *font.font;
  const int64_t n = int64_t(shown.size());
  const int64_t lh = f.LineHeight();
  const int64_t X = GetAbsX(), Y = GetAbsY();
  int64_t base;  // the y of line 0
  if (topDown) {
    int64_t y = vAlign == ALIGN_TOP ? Y : vAlign == ALIGN_VMIDDLE ? Y + h / 2 - lh * n / 2 : Y + h - lh * n;
    if (buttonDown[0] && downPixels != 0) y += downPixels;
    base = y + textMargin - lineOffset;
  } else {
    base = Y + h - textMargin + lineOffset - lh * n;
  }
  // Lines wholly outside the view (a line's height of slack for glyph edges) or, with
  // the scissor, outside the label are skipped without being measured.
  int64_t low = -lh, high = Renderer().Height() + lh;
  if (scissor) {
    low = std::max(low, Y);
    high = std::min(high, Y + h);
  }
  int64_t first = 0, last = n - 1;
  if (lh > 0) {
    const int64_t before = low - lh - base;
    first = before <= 0 ? 0 : (before + lh - 1) / lh;
    last = std::min(n - 1, high < base ? -1 : (high - base) / lh);
  }
  for (int64_t i = first; i <= last; ++i) {
    const int64_t y = base + i * lh;
    if (y > high || y + lh < low) continue;
    const std::u16string& line = shown[size_t(i)];
    int64_t x;
    if (hAlign == ALIGN_LEFT) {
      x = X + glyphOffset + 4;
    } else {
      const int64_t tw = f.TextWidth(line, CharGap());
      x = hAlign == ALIGN_MIDDLE ? X + w / 2 - tw / 2 : X + w - 4 - tw + glyphOffset;
    }
    const std::string& lineRuns = size_t(i) < runs.size() ? runs[size_t(i)] : std::string();
    DrawVisiblePart(line, lineRuns, WithinReach(x + shift), int32_t(y), colour, a);
  }
}

// A line with more characters than the view has pixels across is cut to the part
// that can show, so a megabyte of text costs what fits on the screen.
void TQGUI_Label::DrawVisiblePart(std::u16string_view text, const std::string& runs, int32_t x, int32_t y,
                                  const TQGUIColour& colour, float a) {
  const int32_t viewWidth = Renderer().Width();
  if (text.size() <= size_t(std::max(viewWidth, 0))) return DrawTextLine(text, runs, x, y, a, colour);
  TOGL_Font_Base& f = *font.font;
  const int64_t slack = f.LineHeight();
  size_t start = 0, end = 0;
  int64_t cx = x;
  {
    const TScopedFontSettings settings(f, CharGap());
    for (int advance; start < text.size() && cx + (advance = f.CharAdvance(text[start])) < -slack; ++start)
      cx += advance;
    end = start;
    for (int64_t ex = cx; end < text.size() && ex <= viewWidth + slack; ++end) ex += f.CharAdvance(text[end]);
  }
  TQGUI_RunCursor cursor(runs);
  cursor.TakeRuns(start);
  DrawTextLine(text.substr(start, end - start), cursor.TakeRuns(end - start), int32_t(cx), y, a, colour);
}
