#pragma once
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "GuiFixture.h"
#include "QGUI/widgets/Label.h"
#include "font/FontBase.h"

// A label on the recording renderer, with the quads of a frame and where the pen stood.
class LabelTest : public GuiTest {
 protected:
  using Quad = RecordingRenderer::Quad;

  TQGUI_Label& Label(int32_t x = 10, int32_t y = 20, int32_t width = 300, std::u16string_view text = u"") {
    auto& label = static_cast<TQGUI_Label&>(Make(TYPE_LABEL));
    label.x = x;
    label.y = y;
    label.w = width;
    if (!text.empty()) label.SetText(text);
    EXPECT_TRUE(label.LoadFont());
    return label;
  }
  std::vector<Quad> Frame() {
    renderer.quads.clear();
    RenderFrame();
    return renderer.quads;
  }
  // Where the pen was (window x, line top y) for a quad of character `ch`, found by
  // drawing that character at a known place.
  std::pair<int, int> Pen(TQGUI_Label& label, const Quad& quad, char16_t ch) {
    std::vector<Quad> kept = std::move(renderer.quads);
    renderer.quads.clear();
    label.DrawTextLine(std::u16string(1, ch), "", 0, 0, 1);
    Quad reference = renderer.quads.at(0);
    renderer.quads = std::move(kept);
    return {int(quad.x - reference.x), int(reference.y - quad.y)};
  }
  int LineHeight(TQGUI_Label& label) { return label.font.font->LineHeight(); }
  int Width(TQGUI_Label& label, std::u16string_view text) { return label.font.font->TextWidth(text, 0); }
};
