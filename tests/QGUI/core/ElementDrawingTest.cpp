/*
 * Checks, through the recording renderer, which quads the GUI emits for each element feature:
 * clipping of child lists, bevels, borders, edge frames, texture coordinates, fallback textures,
 * gradients, sprite-sheet animation and distance-field text. Each test builds elements with
 * `Panel`, calls `Frame` to render one frame and reads back the recorded quads. Those quads are in
 * GL coordinates with y upwards, and `Window` turns them back into window pixels. The Lua function
 * `delete_element` lets script callbacks delete elements. It reaches the context through a global
 * pointer, and `SetUp` assigns that pointer before any test runs.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "GuiFixture.h"
#include "TestImages.h"
#include "font/FontBase.h"

using Quad = RecordingRenderer::Quad;
using Rect = std::array<float, 4>;
using Colour = std::array<float, 4>;

namespace {

// Every channel, alpha included, takes `value`, so the default image is a uniform grey with alpha
// 200 rather than fully opaque.
std::string Png(int width, int height, uint16_t value = 200) {
  PngSpec spec = MakePngSpec(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false);
  spec.samples.assign(size_t(width) * height * 4, value);
  return EncodePNG(spec);
}

// The drawing helpers are tested through a real Lua function that deletes by id.
TQGUI_Context* g_context = nullptr;

// Looks up the element whose id is the first Lua argument and deletes it. An id with no element is
// ignored. The function returns 0, so it pushes no results back to Lua.
int DeleteElement(lua_State* state) {
  if (TQGUI_Element* e = g_context->Registry().Find(ArgInt(state, 1))) g_context->Delete(*e);
  return 0;
}

}  // namespace

class ElementDrawingTest : public GuiTest {
 protected:
  // The pointer must be set before any callback can call `delete_element`, because a plain C
  // function cannot capture the fixture.
  void SetUp() override {
    g_context = gui.get();
    lua.Register("delete_element", DeleteElement);
  }

  // The quad's rectangle back in window pixels, y downwards.
  static Rect Window(const Quad& q) { return {q.x, 768 - q.y - q.h, q.w, q.h}; }
  // The texture window as recorded: origin (u, v) and extent (du, dv), in normalised texture
  // units.
  static Rect TexWindow(const Quad& q) { return {q.u, q.v, q.du, q.dv}; }
  // The recorded quads are cleared first so the result holds only this frame's quads.
  std::vector<Quad> Frame() {
    renderer.quads.clear();
    RenderFrame();
    return renderer.quads;
  }
};

// Element positions are relative to the parent. The child at (50, 50) inside a parent at (10, 10)
// lands at window (60, 60), and the inner element lands at (70, 70) and is 200 wide.
TEST_F(ElementDrawingTest, ChildrenDrawAfterTheirParentInsideItsScissor) {
  TQGUI_Element& parent = Panel(10, 10, 100, 100);
  parent.scissor = true;
  parent.col1 = {1, 0, 0, 1};
  TQGUI_Element& child = Panel(50, 50, 100, 100, parent.id);
  child.col1 = {0, 1, 0, 1};
  TQGUI_Element& inner = Panel(10, 10, 200, 10, child.id);
  inner.scissor = true;
  inner.col1 = {1, 1, 0, 1};
  Panel(0, 0, 5, 5).col1 = {0, 0, 1, 1};

  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].colour, (Colour{1, 0, 0, 1}));
  EXPECT_EQ(quads[1].colour, (Colour{0, 1, 0, 1}));
  EXPECT_EQ(quads[2].colour, (Colour{1, 1, 0, 1}));
  EXPECT_EQ(quads[3].colour, (Colour{0, 0, 1, 1}));
  // Scissor rectangles are in GL coordinates. The parent's bottom edge at window y 110 becomes 768
  // - 110 = 658.
  const std::array<int, 4> parentClip{10, 768 - 110, 100, 100};
  EXPECT_EQ(quads[0].scissor, parentClip);
  EXPECT_EQ(quads[1].scissor, parentClip);
  // The inner clip is cut to the parent's: x 70..110, window y 70..80.
  EXPECT_EQ(quads[2].scissor, (std::array<int, 4>{70, 768 - 80, 40, 10}));
  // The last panel has no scissoring ancestor, so it gets the full 1024 x 768 desktop clip.
  EXPECT_EQ(quads[3].scissor, (std::array<int, 4>{0, 0, 1024, 768}));
  EXPECT_EQ(Window(quads[1]), (Rect{60, 60, 100, 100}));
  // After the frame the scissor stack is empty and the test is off again, so nothing leaks into
  // later drawing.
  EXPECT_EQ(modules.scissor.Count(), 0u);
  EXPECT_FALSE(renderer.scissorOn);
  // Applied in push order, then restored on each pop; the desktop clips its top-level list again.
  EXPECT_EQ(renderer.scissors,
            (std::vector<std::array<int, 4>>{
                {0, 0, 1024, 768}, parentClip, {70, 688, 40, 10}, parentClip, {0, 0, 1024, 768}, {0, 0, 1024, 768}}));
}

// The fill is inset by one pixel: (10, 20, 30, 40) becomes (11, 21, 28, 38). Its alpha is element
// alpha times fill alpha, 0.5 x 0.5 = 0.25. The four bevel lines take that same 0.25, even though
// `bevelCol1` has alpha 0 and `bevelCol2` has 0.9.
TEST_F(ElementDrawingTest, BevelLinesFrameTheInsetFillWithTheFillsAlpha) {
  TQGUI_Element& e = Panel(10, 20, 30, 40);
  e.bevel = true;
  e.alpha = 0.5f;
  e.col1 = {0.2f, 0.3f, 0.4f, 0.5f};
  e.bevelCol1 = {1, 0, 0, 0};
  e.bevelCol2 = {0, 0, 1, 0.9f};
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(Window(quads[0]), (Rect{11, 21, 28, 38}));
  EXPECT_EQ(quads[0].colour, (Colour{0.2f, 0.3f, 0.4f, 0.25f}));
  EXPECT_EQ(quads[0].texture, renderer.whiteTexture);
  EXPECT_EQ(quads[0].type, 0);
  // The top and left lines are in `bevelCol1` and the bottom and right lines in `bevelCol2`. The
  // top line runs 29 pixels from x 10, and the right line covers the full height 40 at x 39 = 10 +
  // 30 - 1.
  EXPECT_EQ(Window(quads[1]), (Rect{10, 20, 29, 1}));
  EXPECT_EQ(Window(quads[2]), (Rect{10, 21, 1, 39}));
  EXPECT_EQ(Window(quads[3]), (Rect{11, 59, 29, 1}));
  EXPECT_EQ(Window(quads[4]), (Rect{39, 20, 1, 40}));
  EXPECT_EQ(quads[1].colour, (Colour{1, 0, 0, 0.25f}));
  EXPECT_EQ(quads[4].colour, (Colour{0, 0, 1, 0.25f}));

  // The bevel takes its alpha from the fill, so a transparent fill removes both.
  e.col1.alpha = 0;  // no fill, no bevel
  EXPECT_TRUE(Frame().empty());
}

// With border type 1 the border lies inside the rectangle: the right strip starts at 10 + 30 - 2 =
// 38. With type 2 it lies outside: x = 10 - 2 = 8, and the height is 20 + 2 x 2 = 24. Type 3
// produces no quads.
TEST_F(ElementDrawingTest, InnerAndOuterBorders) {
  TQGUI_Element& e = Panel(10, 10, 30, 20);
  e.col1.alpha = 0;
  e.borderSize = 2;
  e.borderType = 1;
  e.borderColour = {0, 1, 0, 0.5f};
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(Window(quads[0]), (Rect{10, 10, 2, 20}));
  EXPECT_EQ(Window(quads[1]), (Rect{38, 10, 2, 20}));
  EXPECT_EQ(Window(quads[2]), (Rect{10, 10, 30, 2}));
  EXPECT_EQ(Window(quads[3]), (Rect{10, 28, 30, 2}));
  EXPECT_EQ(quads[0].colour, (Colour{0, 1, 0, 0.5f}));
  e.borderType = 2;
  quads = Frame();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(Window(quads[0]), (Rect{8, 8, 2, 24}));
  EXPECT_EQ(Window(quads[1]), (Rect{40, 8, 2, 24}));
  EXPECT_EQ(Window(quads[2]), (Rect{8, 8, 34, 2}));
  EXPECT_EQ(Window(quads[3]), (Rect{8, 30, 34, 2}));
  e.borderType = 3;
  EXPECT_TRUE(Frame().empty());
}

// The 16 x 8 edges image keeps four 4 x 4 corners in its left 8 x 8 half and the side strips in
// its right half. For example, the top-left corner texels {0, 4, 4, 4} normalise to {0, 0.5, 0.25,
// 0.5}. On screen the frame is inset by one pixel, so the right corners sit at 100 + 50 - 1 - 4 =
// 145.
TEST_F(ElementDrawingTest, TheEdgeFrameIsEightQuadsFromTheEdgesTexture) {
  WriteInterfaceFile("corners2.png", Png(16, 8));
  TQGUI_Element& e = Panel(100, 100, 50, 40);
  e.col1.alpha = 0;
  e.edges = true;
  e.alpha = 0.8f;
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 8u);
  const Rect screen[8] = {{101, 101, 4, 4},  {145, 101, 4, 4},  {101, 135, 4, 4},  {145, 135, 4, 4},
                          {101, 105, 4, 30}, {145, 105, 4, 30}, {105, 101, 40, 4}, {105, 135, 40, 4}};
  const Rect texels[8] = {{0, 4, 4, 4}, {4, 4, 4, 4},  {0, 0, 4, 4}, {4, 0, 4, 4},
                          {8, 5, 4, 1}, {12, 5, 4, 1}, {9, 0, 1, 4}, {13, 0, 1, 4}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Window(quads[i]), screen[i]) << i;
    EXPECT_EQ(TexWindow(quads[i]), (Rect{texels[i][0] / 16, texels[i][1] / 8, texels[i][2] / 16, texels[i][3] / 8}))
        << i;
    // Edge quads are white, tinted only by the element alpha 0.8.
    EXPECT_EQ(quads[i].colour, (Colour{1, 1, 1, 0.8f}));
    EXPECT_NE(quads[i].texture, renderer.whiteTexture);
  }
}

// Texture window rules in the order the test checks them. Stretching gives 0..1. Tiling gives
// element size over image size, for example 128 / 64 = 2 and 48 / 32 = 1.5. A sub-texture flips v
// from the top, so v = (32 - 4 - 8) / 32 = 20 / 32. Tiling overrides the sub-texture, and a
// foreign partial image overrides tiling.
TEST_F(ElementDrawingTest, TextureCoordinateRules) {
  WriteInterfaceFile("tex.png", Png(64, 32));
  TQGUI_Element& e = Panel(0, 0, 0, 0);
  e.SetTexture("tex.png");
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(e.GetBounds(), (TQGUIRect{0, 0, 64, 32}));  // a 0 x 0 element takes the texture's size
  EXPECT_EQ(TexWindow(quads[0]), (Rect{0, 0, 1, 1}));

  e.SetBounds(0, 0, 128, 48);
  e.tile = true;
  EXPECT_EQ(TexWindow(Frame()[0]), (Rect{0, 0, 2, 1.5f}));
  e.tile = false;
  e.subTexture = true;
  e.subCoords = {8, 4, 16, 8};
  EXPECT_EQ(TexWindow(Frame()[0]), (Rect{8 / 64.0f, 20 / 32.0f, 16 / 64.0f, 8 / 32.0f}));
  e.tile = true;  // tiling wins over the sub-texture
  EXPECT_EQ(TexWindow(Frame()[0]), (Rect{0, 0, 2, 1.5f}));

  // The foreign texture 77 is a 64 x 32 image with 48 x 16 of it in use, which gives du = 48 / 64
  // = 0.75 and dv = 16 / 32 = 0.5.
  e.SetForeignTexture(77, 64, 32, 48, 16);  // partial images win over tiling
  quads = Frame();
  EXPECT_EQ(quads[0].texture, 77u);
  EXPECT_EQ(TexWindow(quads[0]), (Rect{0, 0, 0.75f, 0.5f}));
  EXPECT_EQ(textures.Entries()[0].references, 0);  // the old texture was released
  gui->Delete(e);
  // Deleting the element must not pass the foreign texture id 77 to the renderer for deletion.
  EXPECT_TRUE(renderer.deletedTextures.empty() ||
              std::find(renderer.deletedTextures.begin(), renderer.deletedTextures.end(), 77u) ==
                  renderer.deletedTextures.end());

  TQGUI_Element& empty = Panel(0, 0, 0, 0);
  empty.col1 = {1, 1, 1, 1};
  EXPECT_TRUE(Frame().empty());  // 0 x 0 without a texture draws nothing
}

// With `textureBlend` off, only that quad is drawn unblended. The renderer's blend state is back
// on afterwards, and the tint is passed through unchanged.
TEST_F(ElementDrawingTest, TexturesDrawTintedAndCanSwitchBlendingOff) {
  WriteInterfaceFile("tex.png", Png(64, 32));
  TQGUI_Element& e = Panel(0, 0, 10, 10);
  e.SetTexture("tex.png");
  e.col1 = {1, 0.5f, 0.25f, 0.5f};
  e.textureBlend = false;
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FALSE(quads[0].blend);
  EXPECT_TRUE(renderer.blend);
  EXPECT_EQ(quads[0].colour, (Colour{1, 0.5f, 0.25f, 0.5f}));
  e.col1.alpha = 0;  // a transparent texture falls back to the (also transparent) fill
  EXPECT_TRUE(Frame().empty());
}

// When the main texture fails to load, the fallback is loaded into the main slot under its own
// name and `fallbackTexture` is cleared, so it is tried only once.
TEST_F(ElementDrawingTest, AFallbackTextureIsTriedOnceAndAFailureIsRemembered) {
  WriteInterfaceFile("tex.png", Png(64, 32));
  TQGUI_Element& e = Panel(0, 0, 10, 10);
  e.SetTexture("missing.png");
  e.fallbackTexture = "tex.png";
  Frame();
  EXPECT_EQ(e.Slot(SLOT_MAIN).name, "tex.png");
  EXPECT_TRUE(e.fallbackTexture.empty());
  EXPECT_NE(e.Slot(SLOT_MAIN).texture, 0u);

  // When both names fail, the element draws as a plain fill. The quad count is 2 because `e` from
  // above still draws.
  TQGUI_Element& f = Panel(0, 0, 10, 10);
  f.SetTexture("gone.png");
  f.fallbackTexture = "also-gone.png";
  f.col1 = {0, 0, 1, 1};
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].colour, (Colour{0, 0, 1, 1}));  // drawn as a fill
  // The fallback file appearing later is not picked up, because the failure is remembered. Only
  // setting a name again makes `SetTexture` try to load it.
  WriteInterfaceFile("also-gone.png", Png(8, 8));
  Frame();
  EXPECT_EQ(f.Slot(SLOT_MAIN).texture, 0u);
  f.SetTexture("also-gone.png");  // a new name is tried again
  Frame();
  EXPECT_NE(f.Slot(SLOT_MAIN).texture, 0u);
}

// Quad type 3 carries two colours, each multiplied by the element alpha: 1 x 0.5 and 0.5 x 0.5 =
// 0.25.
TEST_F(ElementDrawingTest, GradientsUseTheTwoColourQuad) {
  TQGUI_Element& e = Panel(0, 0, 20, 20);
  e.gradient = true;
  e.alpha = 0.5f;
  e.gradientCol1 = {1, 0, 0, 1};
  e.gradientCol2 = {0, 0, 1, 0.5f};
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].type, 3);
  EXPECT_EQ(quads[0].colour, (Colour{1, 0, 0, 0.5f}));
  EXPECT_EQ(quads[0].colour2, (Colour{0, 0, 1, 0.25f}));
}

class AnimationTest : public ElementDrawingTest {
 protected:
  // Writes a 64 x 32 sheet and its `.anim` description, creates a 16 x 16 panel showing it, and
  // logs every animation-end callback as "end".
  TQGUI_Element& Animated(const std::string& anim) {
    WriteInterfaceFile("anim.png", Png(64, 32));
    WriteInterfaceFile("anim.png.anim", anim);
    TQGUI_Element& e = Panel(0, 0, 16, 16);
    e.SetTexture("anim.png");
    LogOn(e, CALLBACK_ANIMEND, "end");
    return e;
  }
  // The frame each of `n` draws showed, from its texture window (4 frames a row).
  std::vector<int> Shown(int n) {
    std::vector<int> frames;
    for (int i = 0; i < n; ++i) {
      Quad q = Frame().at(0);
      int column = int(q.u * 4 + 0.5f);
      int row = int(q.v * 2 + 0.5f);
      frames.push_back(row * 4 + column);
    }
    return frames;
  }
};

// At 8 fps, a delta of 0.125 s advances exactly one frame per draw, and the count wraps from 7
// back to 0.
TEST_F(AnimationTest, FramesStepWithTheClockAndLoop) {
  Animated("frames=8\nfps=8\nwidth=16\nheight=16\n");
  delta = 0.125;
  EXPECT_EQ(Shown(10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  delta = 0.3125;  // two and a half steps a frame, the rest kept
  // The fraction carries between draws: 2, then 4.5 (shown as 4), then 7.
  EXPECT_EQ(Shown(3), (std::vector<int>{2, 4, 7}));
  EXPECT_TRUE(Log().empty());
}

// At 8 fps, a delta of 0.375 steps three frames per draw. The frame stops at 7, the end callback
// fires once, and `animPlay` is cleared until `RestartAnimation` starts again at frame 0.
TEST_F(AnimationTest, AnAnimationThatDoesNotLoopStopsOnItsLastFrameOnce) {
  TQGUI_Element& e = Animated("frames=8\nfps=8\nwidth=16\nheight=16\n");
  e.animLoop = false;
  delta = 0.375;
  EXPECT_EQ(Shown(5), (std::vector<int>{0, 3, 6, 7, 7}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"end " + std::to_string(e.id)}));
  EXPECT_FALSE(e.animPlay);
  e.RestartAnimation();
  EXPECT_EQ(Shown(2), (std::vector<int>{0, 3}));
}

// With mirror set, playback bounces, showing each end frame twice (3, 3 and 0, 0), and fires no
// end callback.
TEST_F(AnimationTest, PingPongPlaysBackAndNeverEnds) {
  Animated("frames=4\nfps=10\nwidth=16\nheight=16\nmirror=1\n");
  delta = 0.1;
  EXPECT_EQ(Shown(10), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1}));
  EXPECT_TRUE(Log().empty());
}

// A ping-pong cycle of twice INT32_MAX frames does not fit in 32 bits. Stepping must still give 0,
// 1, 2.
TEST_F(AnimationTest, PingPongOfTheMostFramesAFileCanClaim) {
  Animated("frames=2147483647\nfps=10\nwidth=16\nheight=16\nmirror=1\n");
  delta = 0.1;
  EXPECT_EQ(Shown(3), (std::vector<int>{0, 1, 2}));
}

// With `bottomleftorder=0`, frame 0 comes from the top row (v = 0.5). With `overdraw` set, the
// quad keeps the 16 x 16 frame size on an 8 x 8 element. After four draws at one frame each, frame
// 4 is at v = 0.
TEST_F(AnimationTest, TopDownRowsAndOverdraw) {
  TQGUI_Element& e = Animated("frames=8\nfps=10\nwidth=16\nheight=16\nbottomleftorder=0\n");
  e.SetBounds(0, 0, 8, 8);
  e.overdraw = true;
  delta = 0.1;
  Quad first = Frame()[0];
  EXPECT_EQ(first.v, 0.5f);  // frame 0 is in the top row
  EXPECT_EQ(Window(first), (Rect{0, 0, 16, 16}));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Frame()[0].v, 0.0f);  // frame 4 starts the second row
}

// Each description is unusable: no frames, a frame wider than the image, zero width, or zero fps.
// Each one still gives exactly one quad whose window stays the same from frame to frame. The
// whole-image window is checked only for the cases other than fps=0.
TEST_F(AnimationTest, BrokenAnimationsDrawTheWholeImage) {
  for (const char* anim : {"frames=0\n", "frames=4\nwidth=128\n", "frames=4\nwidth=0\n", "frames=4\nfps=0\n"}) {
    TQGUI_Element& e = Animated(anim);
    delta = 0.5;
    std::vector<Quad> quads = Frame();
    ASSERT_EQ(quads.size(), 1u) << anim;
    if (std::string(anim).find("fps=0") == std::string::npos) {
      EXPECT_EQ(TexWindow(quads[0]), (Rect{0, 0, 1, 1})) << anim;
    }
    EXPECT_EQ(TexWindow(Frame()[0]), TexWindow(quads[0])) << anim;
    gui->Delete(e);
  }
}

// The element deletes itself, and its child, from inside its own end callback. Afterwards the
// desktop is empty, no deletion is left pending, and the next frame draws nothing.
TEST_F(AnimationTest, AnElementMayDeleteItselfWhenItsAnimationEnds) {
  TQGUI_Element& e = Animated("frames=2\nfps=10\nwidth=16\nheight=16\n");
  e.animLoop = false;
  e.SetCallback(CALLBACK_ANIMEND, "delete_element(%id)");
  Panel(0, 0, 4, 4, e.id);
  delta = 1;
  Frame();
  EXPECT_TRUE(desktop->Children().empty());
  EXPECT_EQ(gui->PendingDeletes(), 0u);
  EXPECT_TRUE(Frame().empty());
}

class TextDrawingTest : public ElementDrawingTest {
 protected:
  // The font spec is a file name followed by a scale of 0.5. A failed load is reported through
  // `EXPECT_TRUE` rather than stopping the test.
  TQGUI_Element& Text() {
    TQGUI_Element& e = Panel(0, 0, 200, 40);
    e.SetFontSpec("Tahoma_70_Fixed_16_2.DFF;0.5");
    EXPECT_TRUE(e.LoadFont());
    return e;
  }
  // Draws one line at (10, 20) with alpha 0.5. That alpha multiplies into every colour, so a white
  // text colour comes out as {1, 1, 1, 0.5}.
  std::vector<Quad> Draw(TQGUI_Element& e, std::u16string_view text, std::string_view runs,
                         const TQGUIColour& colour = {1, 1, 1, 1}) {
    renderer.quads.clear();
    e.DrawTextLine(text, runs, 10, 20, 0.5f, colour);
    return renderer.quads;
  }
};

// The first character keeps the colour passed to `Draw`, and the run changes the later characters
// to blue. All glyphs are quad type 4.
TEST_F(TextDrawingTest, ColourRunsColourTheirCharacters) {
  TQGUI_Element& e = Text();
  const std::string runs = std::string("\x01\0\0\0\x01", 5) + std::string("\x02\0\0\xff\0", 5);
  std::vector<Quad> quads = Draw(e, u"xyz", runs, {1, 0, 0, 1});
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].colour, (Colour{1, 0, 0, 0.5f}));  // the default colour
  EXPECT_EQ(quads[1].colour, (Colour{0, 0, 1, 0.5f}));
  EXPECT_EQ(quads[2].colour, (Colour{0, 0, 1, 0.5f}));
  EXPECT_LT(quads[0].x, quads[1].x);
  EXPECT_EQ(quads[0].type, 4);  // distance-field text

  // Without runs the whole line takes the given colour; runs longer than the text stop at its end.
  quads = Draw(e, u"ab", std::string("\xff\0\xff\0\0", 5));
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].colour, (Colour{0, 1, 0, 0.5f}));
}

// The back box starts one pixel left of the pen at x 9 and is `width + 2` wide. Its alpha is 0.8 x
// 0.5 = 0.4. Both shadows are drawn before both glyphs, so `quads[3]` is the first real glyph.
// Underline and strike-through follow at `lineHeight + 1` and `lineHeight / 2` below y 20, in the
// text colour.
TEST_F(TextDrawingTest, ShadowUnderlineStrikeThroughAndBackBox) {
  TQGUI_Element& e = Text();
  const int lineHeight = e.font.font->LineHeight();
  const int width = e.font.font->TextWidth(u"ab", 0);
  std::vector<Quad> plain = Draw(e, u"ab", "");
  e.shadowText = true;
  e.font.style = STYLE_UNDERLINE | STYLE_STRIKETHROUGH;
  e.font.colBack = {0.1f, 0.2f, 0.3f, 0.8f};
  std::vector<Quad> quads = Draw(e, u"ab", "", {0, 1, 0, 1});
  ASSERT_EQ(quads.size(), 7u);
  EXPECT_EQ(Window(quads[0]), (Rect{9, 20, float(width + 2), float(lineHeight)}));
  EXPECT_EQ(quads[0].colour, (Colour{0.1f, 0.2f, 0.3f, 0.4f}));
  // Shadow: black, one pixel left and down.
  EXPECT_EQ(quads[1].colour, (Colour{0, 0, 0, 0.5f}));
  EXPECT_EQ(quads[1].x, plain[0].x - 1);
  EXPECT_EQ(quads[1].y, plain[0].y - 1);
  EXPECT_EQ(quads[3].x, plain[0].x);
  EXPECT_EQ(Window(quads[5]), (Rect{9, float(20 + lineHeight + 1), float(width + 2), 1}));
  EXPECT_EQ(Window(quads[6]), (Rect{9, float(20 + lineHeight / 2), float(width + 2), 1}));
  EXPECT_EQ(quads[6].colour, (Colour{0, 1, 0, 0.5f}));
}

// The element spec sets the two rendering parameters to 0.2 and 0.6 and the character gap to 5.
// The test sets the shared font's own gap to 3 to show that the element's gap is the one used: the
// pen advance grows by exactly 5. Two quads are drawn per character.
TEST_F(TextDrawingTest, OutlinesCharGapAndRenderingParameters) {
  TQGUI_Element& e = Text();
  std::vector<Quad> plain = Draw(e, u"ab", "");
  const long double ownParam = e.font.font->RenderParam1;
  e.SetFontSpec("Tahoma_70_Fixed_16_2.DFF;0.5;0.2;0.6;5");
  EXPECT_EQ(e.font.charGap, 5);
  e.font.style = STYLE_OUTLINE | STYLE_OUTLINE2;
  ASSERT_TRUE(e.LoadFont());
  e.font.font->CharGap = 3;  // the shared font's gap, as another user left it
  std::vector<Quad> quads = Draw(e, u"ab", "");
  ASSERT_EQ(quads.size(), 4u);
  // The second outline draws each character first in black with the raised threshold.
  EXPECT_EQ(quads[0].colour, (Colour{0, 0, 0, 0.5f}));
  // The outline pass uses 0.4 where the body uses 0.6, and `udi[0]` is 1 on the body quad.
  EXPECT_FLOAT_EQ(quads[0].ud[1], 0.4f);
  EXPECT_FLOAT_EQ(quads[1].ud[0], 0.2f);
  EXPECT_FLOAT_EQ(quads[1].ud[1], 0.6f);
  EXPECT_EQ(quads[1].udi[0], 1);
  EXPECT_EQ(quads[3].x - quads[1].x, plain[1].x - plain[0].x + 5);
  EXPECT_EQ(renderer.quads.size(), 4u);
  // Drawing changes the shared font only for its own duration, and both values are restored
  // afterwards.
  EXPECT_EQ(e.font.font->CharGap, 3);  // the gap and the font's own parameters are back
  EXPECT_EQ(e.font.font->RenderParam1, ownParam);
}

// A gap cut to 16 bits, or a pen summed in 32, turned text back or wrapped it round.
TEST_F(TextDrawingTest, HugeGapsAndLongLinesNeverTurnBack) {
  // With a gap of 65535, the second glyph must land at least 32767 pixels to the right.
  TQGUI_Element& e = Text();
  e.font.charGap = 65535;
  std::vector<Quad> quads = Draw(e, u"ab", "");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_GE(quads[1].x - quads[0].x, 32767);

  e.font.charGap = 32767;
  const std::u16string line(100000, u'a');
  // 100000 characters with a gap of 32767 each go past INT32_MAX, so the width is clamped there.
  // The glyph x positions must still increase strictly.
  EXPECT_EQ(e.font.font->TextWidth(line, 32767), INT32_MAX);
  quads = Draw(e, line, "");
  ASSERT_FALSE(quads.empty());
  bool ascending = true;
  for (size_t i = 1; i < quads.size(); ++i) ascending = ascending && quads[i].x > quads[i - 1].x;
  EXPECT_TRUE(ascending);
}

// Unparseable, infinite, NaN or negative fields fall back to their defaults: scale 1, parameters
// 0, gap 0. A huge scale is clamped to 64.
TEST_F(TextDrawingTest, FontSpecsWithGarbageFallBackToDefaults) {
  TQGUI_Element& e = Panel(0, 0, 10, 10);
  e.SetFontSpec("Tahoma_70_Fixed_16_2.DFF;abc;1e999;nan;-5");
  EXPECT_EQ(e.font.name, "Tahoma_70_Fixed_16_2.DFF");
  EXPECT_EQ(e.font.scale, 1.0L);
  EXPECT_EQ(e.font.param1, 0);
  EXPECT_EQ(e.font.param2, 0);
  EXPECT_EQ(e.font.charGap, 0);
  e.SetFontSpec("Tahoma_70_Fixed_16_2.DFF;1e300");
  EXPECT_EQ(e.font.scale, 64.0L);
  // An unknown name gets ".zqf" appended and fails to load. Drawing with no font produces no
  // quads.
  e.SetFontSpec("no such font;0.5");
  EXPECT_FALSE(e.LoadFont());
  EXPECT_EQ(e.font.name, "no such font.zqf");
  e.DrawTextLine(u"text", "", 0, 0, 1);
  EXPECT_TRUE(renderer.quads.empty());
  e.SetFontSpec("");
  EXPECT_FALSE(e.LoadFont());
}
