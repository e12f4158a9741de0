/*
 * Tests a sprite map button by writing a sheet image and an optional ".anim" side file of cell
 * sizes, making the button and checking the one quad a rendered frame emits. Button builds each
 * case, and Only renders a frame and takes its single quad. Most checks then read that quad's
 * window, texture window, colour or type after a change of mouse state, disabled state, cell
 * indexes or sprite row.
 */
#include <gtest/gtest.h>

#include "QGUI/widgets/SpriteMapButton.h"
#include "WidgetTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class SpriteMapButtonTest : public WidgetTest {
 protected:
  // A 256 x 128 sheet of 64-pixel cells: four columns, two rows.
  TQGUI_SpriteMapButton& Button(const std::string& anim = "width=64\nheight=64\n",
                                const std::string& name = "sheet.png") {
    // With the default side file a cell is 64 x 64, so one cell spans 64 / 256 = 0.25 of the
    // sheet's width and 64 / 128 = 0.5 of its height.
    WriteInterfaceFile(name, SolidPng(256, 128));
    // An empty anim string writes no side file, which the last test uses for a sheet without
    // cells.
    if (!anim.empty()) WriteInterfaceFile(name + ".anim", anim);
    auto& button = MakeAs<TQGUI_SpriteMapButton>(TYPE_SPRITEMAPBUTTON);
    // The height of 30 set here gives way to the cell height once the texture is set, as the first
    // test checks.
    button.SetBounds(10, 20, 64, 30);
    button.SetTexture(name);
    return button;
  }
  Quad Only() {
    std::vector<Quad> quads = Frame();
    // A frame with other than one quad fails the test, and returning an empty Quad then keeps the
    // caller from indexing an empty vector.
    EXPECT_EQ(quads.size(), 1u);
    return quads.empty() ? Quad{} : quads[0];
  }
};

TEST_F(SpriteMapButtonTest, TheCellFollowsTheStateAndRowsCountFromTheTop) {
  TQGUI_SpriteMapButton& button = Button();
  button.col1 = {1, 0.5f, 0.25f, 0.5f};
  button.alpha = 0.5f;
  Quad normal = Only();
  EXPECT_EQ(Window(normal), (Rect{10, 20, 64, 64}));  // the height follows the cell
  // Row 0 is the top row, which on this sheet starts at v = 0.5; setting spriteRow to 1 later
  // moves v to 0.
  EXPECT_EQ(TexWindow(normal), (Rect{0, 0.5f, 0.25f, 0.5f}));
  // The drawn alpha is col1's 0.5 times the button alpha 0.5, giving 0.25.
  EXPECT_EQ(normal.colour, (Colour{1, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(normal.type, 0);

  gui->MouseMove(20, 30);
  EXPECT_EQ(Only().u, 0.25f);  // hover: the second column of a 256-pixel sheet
  gui->MouseDown(0, 20, 30);
  // Holding the left button over the button shows the third column, u = 2 * 0.25.
  EXPECT_EQ(Only().u, 0.5f);
  button.spriteRow = 1;
  EXPECT_EQ(Only().v, 0.0f);
  gui->MouseUp(0, 20, 30);
  EXPECT_EQ(Only().u, 0.25f);
  gui->MouseDown(1, 20, 30);  // only the left button shows the held cell
  EXPECT_EQ(Only().u, 0.25f);

  button.SetDisabled(true);
  // Disabled shows the fourth column, u = 3 * 0.25.
  EXPECT_EQ(Only().u, 0.75f);
  button.SetDisabled(false);
  desktop->SetDisabled(true);  // an ancestor counts too
  EXPECT_EQ(Only().u, 0.75f);
  desktop->SetDisabled(false);

  button.normalCell = 2;
  button.hoverCell = 3;
  // With normalCell 2 and hoverCell 3 the still-hovered button draws cell 3, u = 0.75, and leaving
  // it draws cell 2, u = 0.5.
  EXPECT_EQ(Only().u, 0.75f);
  gui->MouseMove(500, 500);
  EXPECT_EQ(Only().u, 0.5f);
}

TEST_F(SpriteMapButtonTest, ADisabledButtonStillSeesTheMouseButShowsItsDisabledCell) {
  TQGUI_SpriteMapButton& button = Button();
  button.SetDisabled(true);
  LogOn(button, CALLBACK_MOUSEMOVE, "move", " %x %y");
  LogOn(button, CALLBACK_MOUSEDOWN, "down");
  gui->MouseMove(20, 30);
  gui->MouseDown(0, 20, 30);
  // The move callback gets coordinates local to the button, (20 - 10, 30 - 20) = (10, 10), and the
  // mouse down logs nothing.
  EXPECT_EQ(Log(), (Strings{"move " + std::to_string(button.id) + " 10 10"}));
  EXPECT_TRUE(button.mouseOver);
  EXPECT_EQ(Only().u, 0.75f);
}

TEST_F(SpriteMapButtonTest, HalfCellsBlendingAndTheTint) {
  TQGUI_SpriteMapButton& button = Button();
  button.subTexture = true;
  button.textureBlend = false;
  Quad q = Only();
  // With subTexture set, the quad spans half a cell's width, 0.25 / 2 = 0.125.
  EXPECT_EQ(q.du, 0.125f);
  EXPECT_FALSE(q.blend);
  // Turning off textureBlend clears blending on the quad only; the renderer's own blend flag stays
  // on.
  EXPECT_TRUE(renderer.blend);
  button.col1.alpha = 0;
  EXPECT_TRUE(Frame().empty());
}

TEST_F(SpriteMapButtonTest, WithoutATextureNothingIsDrawnNotEvenTheBody) {
  auto& button = MakeAs<TQGUI_SpriteMapButton>(TYPE_SPRITEMAPBUTTON);
  button.SetBounds(0, 0, 40, 40);
  button.col1 = {1, 0, 0, 1};
  button.borderType = 1;
  EXPECT_TRUE(Frame().empty());
  button.SetTexture("missing.png");
  EXPECT_TRUE(Frame().empty());
  // A missing texture file leaves the bounds as they were instead of resizing them to a cell.
  EXPECT_EQ(button.h, 40);
}

TEST_F(SpriteMapButtonTest, AnEmptyElementTakesTheSheetsWidthAndOneCellsHeight) {
  TQGUI_SpriteMapButton& button = Button();
  button.SetBounds(0, 0, 0, 0);
  EXPECT_EQ(Window(Only()), (Rect{0, 0, 256, 64}));
}

TEST_F(SpriteMapButtonTest, SheetsWithoutUsableCellsDrawTheWholeImage) {
  // Frames larger than the image, of no size, or no side file at all: one cell, the image.
  int sheet = 0;
  // Each case gets its own file name, so each button loads its own sheet and side file.
  for (const char* anim : {"width=512\nheight=1000\n", "width=0\nheight=64\n", ""}) {
    TQGUI_SpriteMapButton& button = Button(anim, "sheet" + std::to_string(++sheet) + ".png");
    button.hoverCell = 1;
    Quad q = Only();
    EXPECT_EQ(TexWindow(q), (Rect{0, 0, 1, 1})) << anim;
    // The height follows the single cell, which is the whole 128-pixel image.
    EXPECT_EQ(button.h, 128) << anim;
    gui->MouseMove(20, 30);
    EXPECT_EQ(TexWindow(Only()), (Rect{1, 0, 1, 1})) << anim;  // the next column wraps onto the same image
    // Deleting the button and moving the mouse away lets the next iteration start with one button
    // and no hover.
    gui->Delete(button);
    gui->MouseMove(1000, 1000);
  }
}

TEST_F(SpriteMapButtonTest, TheNativeHookRunsAfterEachClickWithTheTag) {
  TQGUI_SpriteMapButton& button = Button();
  button.tag = 42;
  LogOn(button, CALLBACK_MOUSECLICK, "click");
  std::vector<int32_t> tags;
  button.onClick = [&](int32_t tag) {
    tags.push_back(tag);
    EXPECT_EQ(Log().size(), tags.size());  // after the click callback
  };
  Click(20, 30);
  now += 1000;
  // A click with mouse button 1 fires the hook too, giving the second 42.
  Click(20, 30, 1);
  EXPECT_EQ(tags, (std::vector<int32_t>{42, 42}));

  button.SetCallback(CALLBACK_MOUSECLICK, "delete_element(%id)");
  // The id is copied before the click because the click deletes this button.
  const int32_t id = button.id;
  now += 1000;
  Click(20, 30);
  EXPECT_EQ(tags.size(), 2u);  // not for a button its own click deleted
  EXPECT_EQ(gui->Registry().Find(id), nullptr);
}

}  // namespace
