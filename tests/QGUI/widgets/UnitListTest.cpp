/*
 * Tests the unit list widget through a recording renderer. The fixture installs hooks that serve
 * one layout and one cell record, name each cell and log clicks, hovers and drawn cells. Tests
 * then read quad windows, colours and texture coordinates, the cells CellAt finds, and the logged
 * events. A last test covers a host object that runs its install callback on unit lists that
 * already exist and on those made later.
 */
#include <gtest/gtest.h>

#include "QGUI/widgets/UnitList.h"
#include "WidgetTestSupport.h"

namespace {

// Pictures carry this texture id, so Textured can pick their quads out from the bars, badges and
// text.
constexpr GLuint kPicture = 77;

TQGUI_UL_UpdateUnitData Picture() {
  TQGUI_UL_UpdateUnitData data;
  data.texture = kPicture;
  return data;
}

}  // namespace

// Five cells in three columns, 40 x 30 with gaps of 4 and 6, on a 300-pixel list at (10, 20).
class UnitListTest : public WidgetTest {
 protected:
  UnitListTest() : list(static_cast<TQGUI_UnitList&>(Make(TYPE_UNITLIST))) { list.SetBounds(10, 20, 300, 200); }

  void Hook() {
    TQGUI_UnitListHooks hooks;
    // The hook copies the fixture's layout at call time, so a test can change layout or namesOnly
    // after Hook and see it on the next frame.
    hooks.getLayout = [this](int32_t, TQGUI_UL_Layout& l) {
      l = layout;
      l.namesOnly = namesOnly;
    };
    hooks.getCellData = [this](int32_t, int32_t cell, TQGUI_UL_UpdateUnitData& data) {
      data = cellData;
      // Each cell gets the current cellData, named "cell" plus its index digit.
      data.name = u"cell" + std::u16string(1, char16_t(u'0' + cell));
    };
    hooks.onCellClick = [this](int32_t host, int32_t cell, uint8_t button) {
      events.push_back("click " + std::to_string(host) + " " + std::to_string(cell) + " " + std::to_string(button));
    };
    hooks.onCellHover = [this](int32_t, int32_t cell) { events.push_back("hover " + std::to_string(cell)); };
    hooks.onCellDrawn = [this](int32_t, int32_t cell, const TQGUI_UL_Layout&, int32_t x, int32_t y) {
      events.push_back("drawn " + std::to_string(cell) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // 42 is the host value the click hook reports first.
    list.InstallHooks(std::move(hooks), 42);
  }
  std::vector<Quad> Frame() {
    // Events are cleared first, so they hold only what this frame triggered.
    events.clear();
    return WidgetTest::Frame();
  }
  std::vector<Quad> Textured(const std::vector<Quad>& quads, GLuint texture) {
    std::vector<Quad> found;
    for (const Quad& q : quads)
      if (q.texture == texture) found.push_back(q);
    return found;
  }

  TQGUI_UnitList& list;
  TQGUI_UL_Layout layout{2, 3, 40, 30, 4, 6, 5, false};
  TQGUI_UL_UpdateUnitData cellData = Picture();
  bool namesOnly = false;
  std::vector<std::string> events;
};

TEST_F(UnitListTest, WithoutHooksOnlyTheTransparentBodyDrawsAndClicksReportNothing) {
  EXPECT_EQ(list.col1.alpha, 0);
  EXPECT_TRUE(list.shadowText);
  EXPECT_TRUE(Frame().empty());
  Click(50, 50);
  // Without hooks there are no cells, so CellAt gives -1 anywhere.
  EXPECT_EQ(list.CellAt(30, 10), -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(UnitListTest, FiveCellsInThreeColumnsMakeTwoRows) {
  Hook();
  std::vector<Quad> pictures = Textured(Frame(), kPicture);
  ASSERT_EQ(pictures.size(), 5u);
  // Spacing (300 - 46 * 3) / 4 = 40.5: columns at 41, 44 + 81, 88 + 122.
  const int32_t columns[3] = {41, 125, 210};
  for (int cell = 0; cell < 5; ++cell) {
    // Rows wrap after three cells, and each row is 30 + 6 = 36 pixels below the one before.
    const int32_t x = 10 + columns[cell % 3], y = 20 + cell / 3 * 36;
    // The picture sits 3 pixels in from the cell origin that the drawn hook reports.
    EXPECT_EQ(Window(pictures[size_t(cell)]), (Rect{float(x + 3), float(y + 3), 40, 30})) << cell;
    EXPECT_EQ(events[size_t(cell)],
              "drawn " + std::to_string(cell) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  EXPECT_EQ(pictures[0].u, 0);
  // The picture uses the whole texture, starting at u = 0 with width 1.
  EXPECT_EQ(pictures[0].du, 1);
  EXPECT_EQ(events.size(), 5u);

  list.alpha = 0;
  // With the list's alpha at 0 nothing is drawn.
  EXPECT_TRUE(Frame().empty());
}

TEST_F(UnitListTest, ClicksAndHoverFindCellsWithTheirGaps) {
  Hook();
  // Hit spacing uses the gap: (300 - 44 * 3) / 4 = 42, so column 0 spans 42 .. 86.
  EXPECT_EQ(list.CellAt(85, 10), 0);  // in the gap right of the picture
  // Row 0 spans 0 to 36 in y: the cell plus its gap of 6.
  EXPECT_EQ(list.CellAt(42, 36), 0);  // both edges belong to it
  EXPECT_EQ(list.CellAt(41, 10), -1);
  // 100 lies between column 0, which ends at 86, and column 1, which starts at 42 + 86 = 128.
  EXPECT_EQ(list.CellAt(100, 10), -1);
  // (130, 40) falls in column 1 of row 1, which is cell 3 + 1 = 4.
  EXPECT_EQ(list.CellAt(130, 40), 4);
  EXPECT_EQ(list.CellAt(220, 40), -1);  // the sixth cell does not exist
  // Click coordinates are absolute: the list's origin (10, 20) plus the local point.
  Click(10 + 85, 20 + 10, 1);
  gui->MouseMove(10 + 100, 30);
  // Moving onto the cell reports a hover before the click; leaving every cell reports hover -1.
  EXPECT_EQ(events, (std::vector<std::string>{"hover 0", "click 42 0 1", "hover -1"}));
}

TEST_F(UnitListTest, BarsBackgroundOverlayAndTheSecondBadgeDigit) {
  WriteInterfaceFile("digits.png", SolidPng(80, 12));
  list.SetSlotTexture(SLOT_TEXTURE2, "digits.png");
  layout.cellCount = 1;
  cellData.showBackground = true;
  cellData.backgroundColour = {0, 0, 1, 0.1f};
  cellData.showOverlay = true;
  cellData.overlayColour = {1, 0, 0, 1};
  cellData.bar1Value = 0.5f;
  cellData.bar1Colour = {0, 1, 0, 1};
  cellData.showBar2 = true;
  cellData.bar2Value = 7;  // more than the cell: a full bar
  cellData.bar2Colour = {1, 1, 0, 1};
  // Badge -1 is not drawn, so only the second badge's digit appears.
  cellData.badge1 = -1;
  cellData.badge2 = 7;
  Hook();
  list.alpha = 0.5f;
  std::vector<Quad> quads = Frame();
  const int32_t x = 10 + 41, y = 20;
  ASSERT_GE(quads.size(), 7u);
  // The background reaches 2 pixels past the picture on each side, 42 x 32 from (x + 2, y + 2).
  EXPECT_EQ(Window(quads[0]), (Rect{float(x + 2), float(y + 2), 42, 32}));
  EXPECT_EQ(quads[0].colour, (Colour{0, 0, 1, 0.5f}));  // the host's alpha is not used
  EXPECT_EQ(quads[1].texture, kPicture);
  EXPECT_EQ(quads[1].colour, (Colour{1, 1, 1, 0.5f}));
  // The red overlay comes out at alpha 0.25 under the list alpha 0.5.
  EXPECT_EQ(quads[2].colour, (Colour{1, 0, 0, 0.25f}));
  // Below the picture, a black strip of 42 x 4 backs the bars.
  EXPECT_EQ(Window(quads[3]), (Rect{float(x + 2), float(y + 34), 42, 4}));
  EXPECT_EQ(quads[3].colour, (Colour{0, 0, 0, 0.5f}));
  // The first bar fills half of the 40-pixel width, 20 pixels.
  EXPECT_EQ(Window(quads[4]), (Rect{float(x + 3), float(y + 35), 20, 2}));
  // The second bar sits four pixels below the first, at the full 40 pixels.
  EXPECT_EQ(Window(quads[5]), (Rect{float(x + 3), float(y + 39), 40, 2}));
  const std::vector<Quad> digits = Textured(quads, list.Slot(SLOT_TEXTURE2).texture);
  ASSERT_EQ(digits.size(), 1u);
  EXPECT_EQ(Window(digits[0]), (Rect{float(x + 37), float(y + 3), 8, 12}));
  // Digit 7 in an 80-pixel strip of 8-pixel glyphs starts at u = 7 * 8 / 80 = 56 / 80, with du = 8
  // / 80.
  EXPECT_FLOAT_EQ(digits[0].u, 56 / 80.0f);
  EXPECT_FLOAT_EQ(digits[0].du, 8 / 80.0f);

  // cellData is read at draw time, so these changes show on the next frame without reinstalling
  // hooks.
  cellData.badge1 = 3;
  cellData.badge2 = -1;
  cellData.bar1Value = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Quad> again = Frame();
  ASSERT_EQ(Textured(again, list.Slot(SLOT_TEXTURE2).texture).size(), 1u);
  // The first badge sits 8 pixels left of where the second was drawn, at x + 29.
  EXPECT_EQ(Window(Textured(again, list.Slot(SLOT_TEXTURE2).texture)[0])[0], float(x + 29));
  EXPECT_EQ(again.size(), quads.size() - 1);  // no first bar
}

TEST_F(UnitListTest, CaptionsAndShortenedNamesAreText) {
  layout.cellCount = 1;
  cellData.caption = "12";
  Hook();
  std::vector<Quad> quads = Frame();
  size_t glyphs = 0;
  // Glyph quads are those with a nonzero type that do not use the picture texture.
  for (const Quad& q : quads) glyphs += q.type != 0 && q.texture != kPicture;
  EXPECT_EQ(glyphs, 4u);  // two digits and their shadows

  namesOnly = true;
  layout.cellWidth = 4;  // narrower than the name
  // Copying list.hooks keeps the fixture's hooks and adds shortenName, which cuts a name to its
  // first letter.
  TQGUI_UnitListHooks hooks = list.hooks;
  hooks.shortenName = [](const std::u16string& name) { return name.substr(0, 1); };
  list.InstallHooks(hooks, 0);
  quads = Frame();
  glyphs = 0;
  for (const Quad& q : quads) glyphs += q.type != 0 && q.texture != kPicture;
  EXPECT_EQ(glyphs, 2u);  // "c" and its shadow, below the picture, nothing else
  // No quad in this names-only frame uses the renderer's white texture.
  EXPECT_EQ(Textured(quads, renderer.whiteTexture).size(), 0u);
}

TEST_F(UnitListTest, AHostInstallsIntoListsOldAndNew) {
  int installed = 0;
  {
    TQGUI_UnitListHost host(*gui, [&](TQGUI_UnitList& l) {
      ++installed;
      l.hostData = 5;
    });
    // The host's callback runs at once on each unit list that exists, here the fixture's list.
    EXPECT_EQ(installed, 1);
    EXPECT_EQ(list.hostData, 5);
    auto& made = static_cast<TQGUI_UnitList&>(Make(TYPE_UNITLIST));
    // A unit list made while the host lives gets the callback too.
    EXPECT_EQ(made.hostData, 5);
    EXPECT_EQ(installed, 2);
    Make(TYPE_ELEMENT);
    // Elements of other types do not.
    EXPECT_EQ(installed, 2);
  }
  Make(TYPE_UNITLIST);
  // Once the host has left its scope, new unit lists no longer get the callback.
  EXPECT_EQ(installed, 2);
}
