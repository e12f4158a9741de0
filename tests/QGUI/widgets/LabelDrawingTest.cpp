#include <gtest/gtest.h>
#include <png.h>

#include <cmath>

#include "LabelFixture.h"
#include "TestImages.h"

TEST_F(LabelTest, AlignmentPlacesLinesAndDownPixelsPushesThem) {
  TQGUI_Label& label = Label(10, 20, 300, u"ab\rcd");
  label.SetHeight(100);
  const int lh = LineHeight(label);
  const int width = Width(label, u"ab");
  struct Case {
    uint8_t hAlign, vAlign;
    int x, y;
  };
  const Case cases[] = {
      {ALIGN_LEFT, ALIGN_TOP, 10 + 4, 20},
      {ALIGN_MIDDLE, ALIGN_VMIDDLE, 10 + 150 - width / 2, 20 + 50 - lh},
      {ALIGN_RIGHT, ALIGN_BOTTOM, 10 + 300 - 4 - width, 20 + 100 - 2 * lh},
  };
  for (const Case& c : cases) {
    label.hAlign = c.hAlign;
    label.vAlign = c.vAlign;
    std::vector<Quad> quads = Frame();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(Pen(label, quads[0], u'a'), std::make_pair(c.x, c.y)) << int(c.hAlign);
    EXPECT_EQ(Pen(label, quads[2], u'c').second, c.y + lh);
  }
  // Bottom-up: the last line sits on the bottom edge, whatever the alignment.
  label.topDown = false;
  label.textMargin = 3;
  std::vector<Quad> quads = Frame();
  EXPECT_EQ(Pen(label, quads[2], u'c').second, 20 + 100 - 3 - lh);
  EXPECT_EQ(Pen(label, quads[0], u'a').second, 20 + 100 - 3 - 2 * lh);

  label.topDown = true;
  label.textMargin = 0;
  label.vAlign = ALIGN_TOP;
  label.downPixels = 2;
  gui->MouseDown(0, 20, 30);
  quads = Frame();
  EXPECT_EQ(Pen(label, quads[0], u'a').second, 22);
  gui->MouseUp(0, 20, 30);
  quads = Frame();
  EXPECT_EQ(Pen(label, quads[0], u'a').second, 20);
}

TEST_F(LabelTest, ColourFollowsDisabledHoverAndNoHighlight) {
  TQGUI_Label& label = Label(0, 0, 200, u"a#C0000FFb");
  label.font.col = {0.5f, 0.5f, 0.5f, 1};
  label.font.colOver = {1, 1, 0, 1};
  label.font.colDisabled = {0.2f, 0.2f, 0.2f, 1};
  auto colours = [&] {
    std::vector<Quad> quads = Frame();
    return std::make_pair(quads.at(0).colour, quads.at(1).colour);
  };
  using C = std::array<float, 4>;
  EXPECT_EQ(colours(), std::make_pair(C{0.5f, 0.5f, 0.5f, 1}, C{1, 0, 0, 1}));
  gui->MouseMove(5, 5);
  EXPECT_EQ(colours().first, (C{1, 1, 0, 1}));
  label.noHighlight = true;
  EXPECT_EQ(colours().first, (C{0.5f, 0.5f, 0.5f, 1}));
  label.SetDisabled(true);
  EXPECT_EQ(colours().first, (C{0.2f, 0.2f, 0.2f, 1}));
  // Nothing is drawn in a colour without alpha.
  label.font.colDisabled.alpha = 0;
  EXPECT_TRUE(Frame().empty());
}

TEST_F(LabelTest, GlyphBesideTheTextShiftsIt) {
  PngSpec spec = MakePngSpec(12, 8, PNG_COLOR_TYPE_RGB_ALPHA, 8, false);
  spec.samples.assign(12 * 8 * 4, 255);
  WriteInterfaceFile("glyph.png", EncodePNG(spec));
  TQGUI_Label& label = Label(10, 20, 200, u"a");
  label.SetHeight(30);
  label.vAlign = ALIGN_TOP;
  label.SetSlotTexture(SLOT_GLYPH, "glyph.png");
  label.font.col.alpha = 0.5f;

  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  // Centred on the label's height, 4 pixels in from the left.
  EXPECT_EQ(quads[0].x, 14);
  EXPECT_EQ(768 - quads[0].y - quads[0].h, 20 + 15 - 4);
  EXPECT_EQ(quads[0].w, 12);
  EXPECT_EQ(quads[0].colour, (std::array<float, 4>{1, 1, 1, 0.5f}));
  EXPECT_EQ(Pen(label, quads[1], u'a').first, 10 + 12 + 4);

  label.glyphAlign = 1;
  label.hAlign = ALIGN_RIGHT;
  quads = Frame();
  EXPECT_EQ(quads[0].x, 10 + 200 - 4 - 12);
  EXPECT_EQ(Pen(label, quads[1], u'a').first, 10 + 200 - 4 - Width(label, u"a") - 12);

  // Align 2 draws no glyph and does not move the text.
  label.glyphAlign = 2;
  quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(Pen(label, quads[0], u'a').first, 10 + 200 - 4 - Width(label, u"a"));
}

TEST_F(LabelTest, MarqueeScrollsPausesAndReturns) {
  TQGUI_Label& label = Label(0, 0, 100);
  // A text 30 pixels too wide: text width + 2 - width = 30.
  const std::u16string text = u"marquee text";
  label.w = Width(label, text) + 2 - 30;
  label.SetText(text);
  label.SetScrollText(true);
  delta = 0.1001;
  std::vector<int> shifts, offsets;
  for (int frame = 0; frame < 200; ++frame) {
    Frame();
    shifts.push_back(label.MarqueeShift());
    offsets.push_back(label.marqueeOffset);
  }
  // 34 steps left (3.4 s), 0.75 s still, 34 steps back, 0.75 s still, again.
  EXPECT_EQ(offsets[33], -34);
  int still = 0;
  for (size_t i = 34; i < offsets.size() && offsets[i] == -34; ++i) ++still;
  EXPECT_EQ(still, 8);  // 8 frames of 0.1001 s reach 0.75 s
  EXPECT_EQ(offsets[34 + 8], -33);
  EXPECT_EQ(offsets[34 + 8 + 33], 0);
  EXPECT_EQ(offsets[34 + 8 + 34 + 8], -1);
  EXPECT_EQ(*std::min_element(shifts.begin(), shifts.end()), -30);
  EXPECT_EQ(*std::max_element(shifts.begin(), shifts.end()), 0);

  // A text that fits never moves; a second line stops the marquee.
  label.w = 1000;
  label.SetScrollText(true);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(label.MarqueeShift(), 0);
  label.w = 10;
  label.SetText(text + u"\rsecond");
  Frame();
  EXPECT_EQ(label.MarqueeShift(), 0);
  // Clock values no frame timer gives are not taken.
  label.SetText(text);
  for (double bad : {-5.0, std::nan(""), 1e12}) {
    delta = bad;
    Frame();
  }
  EXPECT_GE(label.marqueeOffset, -40);
}

TEST_F(LabelTest, ScissorSkipsLinesOutsideTheLabel) {
  std::u16string text;
  for (int i = 0; i < 1000; ++i) text += u"line\r";
  TQGUI_Label& label = Label(0, 100, 200, text);
  label.SetHeight(60);
  label.vAlign = ALIGN_TOP;
  label.scissor = true;
  const int lh = LineHeight(label);
  std::vector<Quad> quads = Frame();
  // Each line draws four glyph quads; the lines touching the 60 pixels are drawn.
  const size_t expected = size_t(60 / lh + 1);
  EXPECT_GE(quads.size() / 4, expected);
  EXPECT_LE(quads.size() / 4, expected + 1);
  // Scrolled by the line offset, other lines show.
  label.lineOffset = 500 * lh;
  quads = Frame();
  // The line ending on the top edge still counts as touching it.
  EXPECT_EQ(Pen(label, quads.at(0), u'l').second, 100 - lh);
  EXPECT_EQ(Pen(label, quads.at(4), u'l').second, 100);
  // Without the scissor the lines below the view still cost nothing.
  label.scissor = false;
  label.lineOffset = 0;
  quads = Frame();
  EXPECT_LE(quads.size() / 4, size_t((768 - 100) / lh + 3));
}
