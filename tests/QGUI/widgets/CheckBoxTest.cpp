/*
 * Unit tests of TQGUI_CheckBox against a recording renderer. They cover toggling by mouse, the
 * checked callback firing only on a change, a box deleted by its own callback, and the quads drawn
 * for the body and the mark, whether flat, gradient or textured. Box() places each box at (10, 20)
 * with a 20x20 size.
 */
#include <gtest/gtest.h>

#include "QGUI/widgets/CheckBox.h"
#include "WidgetTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class CheckBoxTest : public WidgetTest {
 protected:
  // col1 is the dark body and col2 is red at alpha 0.8 for the mark; the later tests trace these
  // values.
  TQGUI_CheckBox& Box() {
    auto& box = MakeAs<TQGUI_CheckBox>(TYPE_CHECKBOX);
    box.x = 10;
    box.y = 20;
    box.col1 = {0.1f, 0.1f, 0.1f, 1};
    box.col2 = {1, 0, 0, 0.8f};
    return box;
  }
  std::string Id(const TQGUI_Element& e) { return std::to_string(e.id); }
};

TEST_F(CheckBoxTest, AnyButtonTogglesItBeforeTheMouseDownCallback) {
  TQGUI_CheckBox& box = Box();
  EXPECT_EQ(box.GetBounds(), (TQGUIRect{10, 20, 20, 20}));
  LogOn(box, CALLBACK_CHECKED, "checked", " %value");
  LogOn(box, CALLBACK_MOUSEDOWN, "down", " %b");
  // Only presses toggle: the three downs flip checked to true, false, true, and the two ups add
  // nothing to the log.
  gui->MouseDown(1, 15, 25);
  gui->MouseUp(1, 15, 25);
  gui->MouseDown(2, 15, 25);
  gui->MouseUp(2, 15, 25);
  gui->MouseDown(0, 15, 25);
  EXPECT_EQ(Log(), (Strings{"checked " + Id(box) + " true", "down " + Id(box) + " 1", "checked " + Id(box) + " false",
                            "down " + Id(box) + " 2", "checked " + Id(box) + " true", "down " + Id(box) + " 0"}));
  EXPECT_TRUE(box.checked);
}

TEST_F(CheckBoxTest, SettingTheValueItHasFiresNothing) {
  TQGUI_CheckBox& box = Box();
  LogOn(box, CALLBACK_CHECKED, "checked", " %value");
  // false over false and the second true fire nothing; only a real change logs.
  box.SetChecked(false);
  box.SetChecked(true);
  box.SetChecked(true);
  EXPECT_EQ(Log(), (Strings{"checked " + Id(box) + " true"}));
}

TEST_F(CheckBoxTest, ABoxItsOwnCallbackDeletesTakesNoFurtherEvent) {
  TQGUI_CheckBox& box = Box();
  // The checked callback deletes the box during the press, so the mousedown callback never runs
  // and no pressed element is left pointing at it.
  box.SetCallback(CALLBACK_CHECKED, "delete_element(%id)");
  LogOn(box, CALLBACK_MOUSEDOWN, "down");
  gui->MouseDown(0, 15, 25);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(desktop->Children().empty());
  EXPECT_EQ(gui->Pressed(), nullptr);
}

TEST_F(CheckBoxTest, CheckedItDrawsAnInsetMarkInCol2) {
  TQGUI_CheckBox& box = Box();
  box.alpha = 0.5f;
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);  // unchecked: the body only
  EXPECT_EQ(Window(quads[0]), (Rect{10, 20, 20, 20}));

  box.SetChecked(true);
  quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  // The mark is inset 3 pixels on each side: 20 - 2 * 3 = 14, at (13, 23).
  EXPECT_EQ(Window(quads[1]), (Rect{13, 23, 14, 14}));
  // Alpha is col2's 0.8 times box.alpha 0.5 = 0.4.
  EXPECT_EQ(quads[1].colour, (Colour{1, 0, 0, 0.4f}));
  EXPECT_EQ(quads[1].texture, renderer.whiteTexture);
  EXPECT_EQ(quads[1].type, 0);

  // A fully transparent col2 skips the mark quad.
  box.col2.alpha = 0;
  EXPECT_EQ(Frame().size(), 1u);
  box.col2.alpha = 1;
  box.SetBounds(10, 20, 6, 40);  // no room inside for a mark
  EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(CheckBoxTest, WithTheGradientFlagTheBodyStaysFlatAndTheMarkIsTheGradient) {
  TQGUI_CheckBox& box = Box();
  box.gradient = true;
  box.gradientCol1 = {0, 1, 0, 1};
  box.gradientCol2 = {0, 0, 1, 0.5f};
  box.col2.alpha = 0.5f;
  box.SetChecked(true);
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  // With the gradient flag the body stays a flat type-0 quad in col1.
  EXPECT_EQ(quads[0].type, 0);
  EXPECT_EQ(quads[0].colour, (Colour{0.1f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(quads[1].type, 3);
  EXPECT_EQ(Window(quads[1]), (Rect{13, 23, 14, 14}));
  // Both gradient colours are scaled by col2.alpha 0.5: alpha 1 becomes 0.5 and alpha 0.5 becomes
  // 0.25.
  EXPECT_EQ(quads[1].colour, (Colour{0, 1, 0, 0.5f}));
  EXPECT_EQ(quads[1].colour2, (Colour{0, 0, 1, 0.25f}));
}

TEST_F(CheckBoxTest, TheSecondTextureIsTheWholeMarkWhenItLoads) {
  WriteInterfaceFile("check.png", SolidPng(8, 8));
  TQGUI_CheckBox& box = Box();
  box.SetSlotTexture(SLOT_TEXTURE2, "check.png");
  box.SetChecked(true);
  std::vector<Quad> quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  // A loaded second texture covers the whole box with full texture coordinates, tinted by col2
  // unscaled.
  EXPECT_EQ(Window(quads[1]), (Rect{10, 20, 20, 20}));
  EXPECT_EQ(TexWindow(quads[1]), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(quads[1].colour, (Colour{1, 0, 0, 0.8f}));
  EXPECT_EQ(quads[1].texture, box.Slot(SLOT_TEXTURE2).texture);
  // Loading the 8x8 image does not resize the box.
  EXPECT_EQ(box.GetBounds(), (TQGUIRect{10, 20, 20, 20}));

  box.SetSlotTexture(SLOT_TEXTURE2, "missing.png");  // falls back to the fill
  box.fallbackTexture = "check.png";                 // which is the main slot's only
  quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  // Back to the 14x14 inset fill, so the fallback did not reach the mark.
  EXPECT_EQ(Window(quads[1]), (Rect{13, 23, 14, 14}));
}

}  // namespace
