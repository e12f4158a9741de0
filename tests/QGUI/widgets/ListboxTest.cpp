/*
 * Tests the list box widget against a recording renderer and a callback log: how text splits into
 * items, when the index-set and item-clicked code runs, mouse and key selection, highlight fills
 * and glyph colours, scrolling with an attached bar, word wrap, very long lists and deletion from
 * callback code. The fixture builds one list at (10, 10), 200 x 100, and caches its row height.
 * Each test drives the list through the gui's input calls or direct setters, then checks fields,
 * logged strings or the quads of a frame. Quad y counts up from the bottom of a 768-pixel screen,
 * so tests turn it into a window top with 768 - y - h.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QGUI/widgets/Listbox.h"
#include "QGUI/widgets/Scrollbar.h"
#include "WidgetTestSupport.h"

using Strings = std::vector<std::string>;

class ListboxTest : public WidgetTest {
 protected:
  // The row height is read once, after the bounds are set, and every test treats it as fixed
  // across text and scroll changes.
  ListboxTest() : list(MakeAs<TQGUI_Listbox>(TYPE_LISTBOX)) {
    list.SetBounds(10, 10, 200, 100);
    rh = list.RowHeight();
  }
  // Expected log lines are built from this, since the callback code writes %id as the element's
  // id.
  std::string Id() const { return std::to_string(list.id); }
  // A window y that the nearest-row rule gives row `row`: just below its top line.
  int32_t InRow(int32_t row) const { return 10 + row * rh - list.scrollOffset + 2; }
  // Keeps only solid quads (type 0) whose colour equals the given one exactly, so a colour set on
  // the list must reach the renderer unchanged to be found.
  std::vector<Quad> FillsOf(const std::vector<Quad>& quads, const TQGUIColour& colour) {
    std::vector<Quad> found;
    for (const Quad& q : quads)
      if (q.type == 0 && q.colour == Colour{colour.red, colour.green, colour.blue, colour.alpha}) found.push_back(q);
    return found;
  }

  // Refers to the gui-owned widget; it is not used again after a test deletes the list.
  TQGUI_Listbox& list;
  int32_t rh = 0;
};

TEST_F(ListboxTest, TextSplitsAtCarriageReturnsOnly) {
  ASSERT_GT(rh, 2);
  EXPECT_TRUE(list.bevel);
  EXPECT_TRUE(list.wheelConsumer);
  list.SetText(u"a\rb\r");
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"a", u"b"}));
  list.SetText(u"a\nb");
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"a\nb"}));
  list.SetText(u"\r\rc");
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"", u"", u"c"}));
  // Text() writes a \r after every item, so "\r\rc" comes back as "\r\rc\r", and Line() gives an
  // empty string outside 0..size-1.
  EXPECT_EQ(list.Text(), u"\r\rc\r");
  EXPECT_EQ(list.Line(2), u"c");
  EXPECT_EQ(list.Line(3), u"");
  EXPECT_EQ(list.Line(-1), u"");

  // The same text again keeps the selection and runs nothing; a new one keeps the index,
  // even past its end, until the text is emptied.
  LogOn(list, CALLBACK_INDEXSET, "set");
  list.SetItemIndex(2);
  ClearLog();
  // Identical text leaves the selection alone and runs no index-set code; new text keeps index 2
  // although only one item remains.
  list.SetText(u"\r\rc");
  list.SetText(u"x");
  EXPECT_EQ(list.itemIndex, 2);
  EXPECT_TRUE(Log().empty());
  // Only emptying the text resets the index to -1.
  list.SetText(u"");
  EXPECT_EQ(list.itemIndex, -1);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(list.Text(), u"");
}

TEST_F(ListboxTest, IndexSetRunsEvenForTheSameIndexWithTheLineQuoted) {
  // The second item holds a quote and a backslash; the logged line below shows the backslash as a
  // slash.
  list.SetText(u"one\rit's\\here\r");
  list.SetCallback(CALLBACK_INDEXSET, "log[#log+1]='set %id %index ' .. %line");
  list.SetItemIndex(1);
  list.SetItemIndex(1);
  // Clearing the selection also runs the code, with an empty line.
  list.SetItemIndex(-1);
  EXPECT_EQ(Log(), (Strings{"set " + Id() + " 1 it's/here", "set " + Id() + " 1 it's/here", "set " + Id() + " -1 "}));
}

TEST_F(ListboxTest, ClicksTakeTheNearestRowAndNothingBelowTheLast) {
  list.SetText(u"r0\rr1\rr2\rr3\r");
  LogOn(list, CALLBACK_INDEXSET, "set", " %index");
  list.SetCallback(CALLBACK_ITEMCLICKED, "log[#log+1]='clicked %id %index ' .. %line");
  // Relative to the list this is 2.5 rows plus 3 pixels; the nearest row top is row 3 (with rh 16:
  // 43 / 16 = 2.69, rounded to 3).
  const int32_t lowerHalf = 10 + 2 * rh + rh / 2 + 3;  // 3 pixels into the lower half of row 2
  Click(50, lowerHalf);
  EXPECT_EQ(list.itemIndex, 3);
  // The index-set code runs before the item-clicked code.
  EXPECT_EQ(Log(), (Strings{"set " + Id() + " 3", "clicked " + Id() + " 3 r3"}));
  EXPECT_EQ(gui->KeyboardFocus(), &list);

  ClearLog();
  // Row 5 would be past the fourth item, so the click changes nothing and logs nothing.
  Click(50, 10 + 5 * rh);  // below the last row
  EXPECT_EQ(list.itemIndex, 3);
  EXPECT_TRUE(Log().empty());
  Click(50, InRow(3));  // the selected row again: clicked, no new index
  EXPECT_EQ(Log(), (Strings{"clicked " + Id() + " 3 r3"}));
  // ItemAt takes a y relative to the list's top and adds the scroll offset itself; above row 0 it
  // gives -1.
  EXPECT_EQ(list.ItemAt(-rh), -1);
}

TEST_F(ListboxTest, UpAndDownStopAtTheEnds) {
  list.SetText(u"a\rb\rc");
  list.SetKeyboardFocus();
  gui->KeyDown(40);  // from no selection, Down takes row 0
  EXPECT_EQ(list.itemIndex, 0);
  LogOn(list, CALLBACK_INDEXSET, "set", " %index");
  // Up (38) at row 0 and Down (40) at the last row keep the index and log nothing.
  gui->KeyDown(38);
  EXPECT_EQ(list.itemIndex, 0);
  gui->KeyDown(40);
  gui->KeyDown(40);
  gui->KeyDown(40);
  EXPECT_EQ(list.itemIndex, 2);
  EXPECT_EQ(Log(), (Strings{"set " + Id() + " 1", "set " + Id() + " 2"}));
}

TEST_F(ListboxTest, SelectedAndHotRowsAreHighlightedInTheirColours) {
  list.SetText(u"a\rb\rc");
  list.col1.alpha = 0;
  list.highlightCol = {0, 0, 1, 0.5f};
  list.mouseOverCol = {0, 1, 0, 0.5f};
  list.font.col = {0.5f, 0.5f, 0.5f, 1};
  list.font.colOver = {1, 1, 0, 1};
  list.SetItemIndex(1);
  std::vector<Quad> quads = Frame();
  std::vector<Quad> fills = FillsOf(quads, list.highlightCol);
  ASSERT_EQ(fills.size(), 1u);
  // The fill is inset 1 pixel on each side for the bevel: x 11, width 198, its top one row below
  // the list's top plus 1.
  EXPECT_EQ(fills[0].x, 11);
  EXPECT_EQ(768 - fills[0].y - fills[0].h, 10 + rh + 1);
  EXPECT_EQ(fills[0].w, 198);
  EXPECT_EQ(fills[0].h, rh);
  // The clip is the whole widget in bottom-up window coordinates.
  EXPECT_EQ(fills[0].scissor, (std::array<int, 4>{10, 768 - 110, 200, 100}));
  // Glyphs after the fill take the over colour; the others the plain one.
  size_t over = 0, plain = 0;
  for (const Quad& q : quads) {
    if (q.type == 0) continue;
    // Each item is one character, so one glyph quad per row: one in the over colour for the
    // selected row, two plain.
    over += q.colour == Colour{1, 1, 0, 1};
    plain += q.colour == Colour{0.5f, 0.5f, 0.5f, 1};
  }
  EXPECT_EQ(over, 1u);
  EXPECT_EQ(plain, 2u);

  // The pointer over the selected row: the mouse-over colour; over another row: both.
  gui->MouseMove(50, InRow(1));
  quads = Frame();
  EXPECT_TRUE(FillsOf(quads, list.highlightCol).empty());
  EXPECT_EQ(FillsOf(quads, list.mouseOverCol).size(), 1u);
  gui->MouseMove(50, InRow(2));
  quads = Frame();
  EXPECT_EQ(FillsOf(quads, list.highlightCol).size(), 1u);
  ASSERT_EQ(FillsOf(quads, list.mouseOverCol).size(), 1u);
  // The hot fill sits on row 2, one pixel below its top line.
  EXPECT_EQ(768 - FillsOf(quads, list.mouseOverCol)[0].y - rh, 10 + 2 * rh + 1);

  // Edges inset the fill and the clip by 2 pixels.
  list.edges = true;
  // Moving the pointer away leaves only the selection fill to check.
  gui->MouseMove(500, 500);
  quads = Frame();
  fills = FillsOf(quads, list.highlightCol);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].x, 12);
  EXPECT_EQ(fills[0].w, 196);
  EXPECT_EQ(fills[0].h, rh - 2);
  EXPECT_EQ(fills[0].scissor, (std::array<int, 4>{12, 768 - 108, 196, 96}));
}

TEST_F(ListboxTest, TheScrollBarFollowsTheRowsAndTheSelectionStaysInView) {
  TQGUI_Scrollbar& bar = static_cast<TQGUI_Scrollbar&>(Make(TYPE_SCROLLBAR));
  bar.SetBounds(212, 10, 10, 100);
  list.SetScrollbar(bar.id, 0);
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"row\r";
  list.SetText(text);
  RenderFrame();
  // The page is the 100-pixel height minus the 2 bevel pixels; the maximum is all 20 rows minus
  // one page.
  EXPECT_EQ(bar.pageSize, 98);
  EXPECT_EQ(bar.maxPosition, 20 * rh - 98);

  // Row 10's bottom, at 11 * rh, is brought to the view's bottom edge.
  list.SetItemIndex(10);  // below the view: scrolled until its bottom shows
  EXPECT_EQ(list.scrollOffset, 11 * rh - 98);
  EXPECT_EQ(bar.position, list.scrollOffset);
  list.SetItemIndex(2);  // above: its top at the top
  EXPECT_EQ(list.scrollOffset, 2 * rh);
  list.SetItemIndex(19);
  EXPECT_EQ(list.scrollOffset, bar.maxPosition);
  list.SetItemIndex(5000);  // past the end: clamped
  EXPECT_EQ(list.scrollOffset, bar.maxPosition);

  list.SetItemIndex(0);
  gui->MouseWheel(50, 50, -120);  // one page
  EXPECT_EQ(list.scrollOffset, 98);
  // ItemAt(0) now looks at content y 98, whose nearest row top is 98 / rh rounded.
  EXPECT_EQ(list.ItemAt(0), int32_t(std::nearbyint(98.0 / rh)));
}

TEST_F(ListboxTest, WrappedItemsTakeTheRowsTheyNeedAndTheEndStaysReachable) {
  TQGUI_Scrollbar& bar = static_cast<TQGUI_Scrollbar&>(Make(TYPE_SCROLLBAR));
  bar.SetBounds(212, 10, 10, 100);
  list.SetScrollbar(bar.id, 0);
  std::u16string words;
  // Thirty short words make one item far wider than the list, and the next item is 80 unbroken
  // x's.
  for (int i = 0; i < 30; ++i) words += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
  list.SetText(u"first\r" + words + u"\r" + std::u16string(80, u'x') + u"\rlast\r");
  list.SetWordWrap(true);
  std::vector<Quad> quads = Frame();
  for (const Quad& q : quads) {
    if (q.type != 0) {
      // Window(q)[0] is a glyph's left edge, which stays within the list's right edge at 210.
      EXPECT_LE(Window(q)[0], 10 + 200) << "text inside the list";
    }
  }
  // Rows after the first belong to the long items until the last row.
  EXPECT_EQ(list.ItemAt(InRow(0) - 10), 0);
  EXPECT_EQ(list.ItemAt(InRow(1) - 10), 1);
  EXPECT_EQ(list.ItemAt(InRow(2) - 10), 1);
  // Four items taking more than six rows proves the long ones wrapped into several.
  EXPECT_GT(bar.maxPosition + 98, 6 * rh) << "the long items wrapped";

  EXPECT_FALSE(list.AtEnd());
  list.ScrollToEnd();
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(bar.position, bar.maxPosition);
  // At the end, the row at the view's bottom (98 - rh, plus 2) is the last item.
  EXPECT_EQ(list.ItemAt(98 - rh + 2), 3);
  list.SetItemIndex(1);  // a wrapped item scrolls to its first row
  // Item 1 starts on row 1, so its first row is brought to the top.
  EXPECT_EQ(list.scrollOffset, rh);

  list.SetWordWrap(false);
  list.SetItemIndex(0);
  // Without wrapping each item is one row again, so row 2 is item 2.
  EXPECT_EQ(list.ItemAt(InRow(2) - 10), 2);
}

TEST_F(ListboxTest, AHundredThousandItemsDrawOnlyTheRowsInView) {
  std::u16string text;
  for (int i = 0; i < 100000; ++i) text += u"item " + std::u16string(1, char16_t(u'0' + i % 10)) + u"\r";
  list.SetText(text);
  ASSERT_EQ(list.items.size(), 100000u);
  list.col1.alpha = 0;
  const size_t first = Frame().size();
  // Only rows in view are drawn, so the quad count stays small for 100000 items.
  EXPECT_LT(first, 200u);
  list.SetKeyboardFocus();
  list.SetItemIndex(99998);
  gui->KeyDown(40);
  EXPECT_EQ(list.itemIndex, 99999);
  // Row 99999's bottom is at 100000 * rh, one page above which is the offset.
  EXPECT_EQ(list.scrollOffset, 100000 * rh - 98);
  std::vector<Quad> quads = Frame();
  EXPECT_LT(quads.size(), 200u);
  // Every item ended with \r, so the text comes back unchanged.
  EXPECT_EQ(list.Text(), text);
}

TEST_F(ListboxTest, CodeThatDeletesTheListLeavesNoFocusBehind) {
  list.SetText(u"a\rb");
  // The item-clicked code deletes the list while its click is being handled.
  list.SetCallback(CALLBACK_ITEMCLICKED, "delete_element(" + Id() + ")");
  Click(50, InRow(1));
  EXPECT_EQ(gui->KeyboardFocus(), nullptr);
  EXPECT_TRUE(desktop->Children().empty());
  // A key and a frame after the deletion must not reach the removed list.
  gui->KeyDown(40);
  RenderFrame();
}
