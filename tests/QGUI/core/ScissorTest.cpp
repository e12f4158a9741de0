/*
 * Checks TQGUI_Scissor_Stack: Push cuts each new rectangle to the one on top, writing the result
 * back into its argument, while PushScissor and PopScissor also drive the renderer's scissor with
 * y flipped. Storage grows in steps of ten.
 */
#include <gtest/gtest.h>

#include "QGUI/core/Scissor.h"
#include "RecordingRenderer.h"

namespace {

// The stack has no renderer; inner comes back as Push cut it.
TQGUIScissorRect Nested(TQGUIScissorRect outer, TQGUIScissorRect inner) {
  TQGUI_Scissor_Stack stack(nullptr);
  stack.Push(outer);
  stack.Push(inner);
  return inner;
}

TEST(ScissorStack, InnerRectanglesAreCutToTheOneInForce) {
  EXPECT_EQ(Nested({0, 0, 100, 100}, {50, 50, 100, 100}), (TQGUIScissorRect{50, 50, 50, 50}));
  EXPECT_EQ(Nested({0, 0, 100, 100}, {-20, 10, 30, 30}), (TQGUIScissorRect{0, 10, 10, 30}));
  // A rectangle wholly outside becomes empty, placed at the outer's far corner.
  EXPECT_EQ(Nested({0, 0, 100, 100}, {200, 200, 10, 10}), (TQGUIScissorRect{100, 100, 0, 0}));
  EXPECT_EQ(Nested({10, 10, 20, 20}, {0, 0, 100, 100}), (TQGUIScissorRect{10, 10, 20, 20}));
  // Negative sizes hold nothing; huge ones do not overflow.
  EXPECT_EQ(Nested({0, 0, 100, 100}, {50, 50, -10, -10}), (TQGUIScissorRect{50, 50, 0, 0}));
  // Right edges of 4.0e9 and 4.1e9 exceed int32, yet the width comes out right: 4,000,000,000 -
  // 2,100,000,000 = 1,900,000,000.
  EXPECT_EQ(Nested({2000000000, 0, 2000000000, 10}, {2100000000, 0, 2000000000, 5}),
            (TQGUIScissorRect{2100000000, 0, 1900000000, 5}));
}

TEST(ScissorStack, PopsRestoreTheOuterRectangleThenSwitchClippingOff) {
  RecordingRenderer renderer;
  TQGUI_Scissor_Stack stack(&renderer);
  stack.PushScissor(0, 0, 100, 100);
  EXPECT_TRUE(renderer.scissorOn);
  stack.PushScissor(50, 50, 100, 100);
  stack.PopScissor();
  EXPECT_TRUE(renderer.scissorOn);
  // The stack counts y downwards; the renderer gets it from the bottom of the 768-pixel view.
  EXPECT_EQ(renderer.scissors,
            (std::vector<std::array<int, 4>>{{0, 668, 100, 100}, {50, 668, 50, 50}, {0, 668, 100, 100}}));
  stack.PopScissor();
  EXPECT_FALSE(renderer.scissorOn);
  EXPECT_EQ(stack.Count(), 0u);

  stack.PopScissor();  // on an empty stack: still off, not an error
  EXPECT_FALSE(renderer.scissorOn);
  EXPECT_EQ(renderer.scissors.size(), 3u);
}

TEST(ScissorStack, GrowsByTenAndReleasesOnClear) {
  TQGUI_Scissor_Stack stack(nullptr);
  EXPECT_EQ(stack.Capacity(), 0u);
  for (int i = 0; i < 10; ++i) {
    TQGUIScissorRect rect{i, i, 100, 100};
    stack.Push(rect);
  }
  EXPECT_EQ(stack.Capacity(), 10u);
  TQGUIScissorRect eleventh{0, 0, 5, 5};
  stack.Push(eleventh);
  EXPECT_EQ(stack.Capacity(), 20u);
  // Pushes chain down to 9,9,91,91, so the eleventh, at 0,0,5,5, lies outside it and becomes empty
  // at 9,9.
  EXPECT_EQ(stack.Entry(10), (TQGUIScissorRect{9, 9, 0, 0}));

  TQGUIScissorRect top;
  EXPECT_TRUE(stack.Pop(top));
  EXPECT_EQ(top, (TQGUIScissorRect{9, 9, 91, 91}));
  // Clear(false) keeps the storage and Clear(true) frees it.
  stack.Clear(false);
  EXPECT_EQ(stack.Capacity(), 20u);
  stack.Clear(true);
  EXPECT_EQ(stack.Capacity(), 0u);
  EXPECT_FALSE(stack.Pop(top));
}

}  // namespace
