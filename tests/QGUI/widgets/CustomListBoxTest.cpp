/*
 * Tests of TQGUI_CustomListBox, whose items are data strings, each shown by a child element
 * stacked itemHeight apart, with a click that calls setIndexID(list, index). The fixture makes a
 * bevelled 120x100 list at (10, 10). It registers add_item and delete_item, which find the list
 * through a file-level context pointer, and defines setIndexID and show in Lua so that every
 * callback appends to the log table. The tests trace adding, deleting, clearing, selection,
 * orientation by scrollbar, wheel scrolling, large counts and callbacks that reshape the list
 * mid-operation.
 */
#include <gtest/gtest.h>

#include "QGUI/widgets/CustomListBox.h"
#include "QGUI/widgets/Scrollbar.h"
#include "WidgetTestSupport.h"

using Strings = std::vector<std::string>;

namespace {

// Set in each fixture constructor; the plain C functions below have no other route to the GUI.
TQGUI_Context* g_context = nullptr;

// add_item(list, data) and delete_item(list, index), as row code would call them.
int AddItem(lua_State* state) {
  // An unknown id, or an element that is not a custom list box, does nothing; both functions
  // return no values to Lua.
  if (auto* list = dynamic_cast<TQGUI_CustomListBox*>(g_context->Registry().Find(ArgInt(state, 1))))
    list->AddItem(ArgString(state, 2));
  return 0;
}

int DeleteItem(lua_State* state) {
  if (auto* list = dynamic_cast<TQGUI_CustomListBox*>(g_context->Registry().Find(ArgInt(state, 1))))
    list->DeleteItem(ArgInt(state, 2));
  return 0;
}

}  // namespace

class CustomListBoxTest : public WidgetTest {
 protected:
  // bevel gives the 1-pixel margin seen in every row's bounds.
  CustomListBoxTest() : list(MakeAs<TQGUI_CustomListBox>(TYPE_CUSTOMLISTBOX)) {
    list.SetBounds(10, 10, 120, 100);
    list.bevel = true;
    // Set before registering, so any Lua call to add_item or delete_item finds this fixture's GUI.
    g_context = gui.get();
    lua.Register("add_item", AddItem);
    lua.Register("delete_item", DeleteItem);
    lua.DoString("function setIndexID(list, index) log[#log+1] = 'setIndexID ' .. list .. ' ' .. index end");
    // Lua fills a missing named argument with nil, so an empty %line logs "nil" instead of calling
    // tostring with no argument at all.
    lua.DoString("function show(line) return tostring(line) end");
  }
  std::string Id() const { return std::to_string(list.id); }
  std::string RowId(int32_t index) const { return std::to_string(list.RowElement(index)->id); }
  void Rows(int n) {
    for (int i = 0; i < n; ++i) list.AddItem("d" + std::to_string(i));
  }
  // Double quotes around the log text, so that data with a single quote goes in as it is.
  void LogAll() {
    auto log = [&](TQGUI_Callback callback, const std::string& text) {
      list.SetCallback(callback, "log[#log+1]=\"" + text + "\"");
    };
    log(CALLBACK_ITEMADDED, "added %id %rowid %index %data");
    log(CALLBACK_ITEMDELETED, "deleted %id %index");
    log(CALLBACK_ITEMUPDATED, "updated %id %index %data");
    log(CALLBACK_ITEMSELECTED, "selected %id %index %data");
    log(CALLBACK_ITEMUNSELECTED, "unselected %id %index %data");
    // An empty %line leaves show() without its argument.
    list.SetCallback(CALLBACK_INDEXSET, "log[#log+1]='set %id %index [' .. show(%line) .. ']'");
  }

  // A reference to the element the GUI made and keeps in its registry.
  TQGUI_CustomListBox& list;
};

TEST_F(CustomListBoxTest, RowsStackInsideTheBevelMarginWithTheirClickCode) {
  LogAll();
  Rows(3);
  ASSERT_EQ(list.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    TQGUI_Element& row = *list.RowElement(i);
    // Rows start at (1, 1 + 20 * i), and 118 = 120 minus the 1-pixel bevel margin on each side.
    EXPECT_EQ(row.GetBounds(), (TQGUIRect{1, 1 + 20 * i, 118, 20})) << i;
    EXPECT_EQ(row.Parent(), &list);
    EXPECT_EQ(row.Callback(CALLBACK_MOUSECLICK), "setIndexID(" + Id() + "," + std::to_string(i) + ")");
    // Row bodies are transparent, so only the list's own drawing shows.
    EXPECT_EQ(row.col1.alpha, 0);
    EXPECT_TRUE(row.anchors.right);
    EXPECT_FALSE(row.anchors.bottom);
  }
  EXPECT_EQ(Log(), (Strings{"added " + Id() + " " + RowId(0) + " 0 d0", "added " + Id() + " " + RowId(1) + " 1 d1",
                            "added " + Id() + " " + RowId(2) + " 2 d2"}));
  EXPECT_FALSE(list.autoHideBars);

  ClearLog();
  // Screen y 36 is list y 26, which falls in row 1 (21 to 40).
  Click(50, 10 + 21 + 5);
  EXPECT_EQ(Log(), (Strings{"setIndexID " + Id() + " 1"}));
  list.SetWidth(200);  // anchored right: rows follow the list
  // 200 - 2 = 198.
  EXPECT_EQ(list.RowElement(0)->w, 198);

  TQGUI_CustomListBox& flat = static_cast<TQGUI_CustomListBox&>(Make(TYPE_CUSTOMLISTBOX));
  flat.SetBounds(0, 0, 50, 50);
  flat.AddItem("x");
  // Without the bevel, rows start at (0, 0) and take the full width.
  EXPECT_EQ(flat.RowElement(0)->GetBounds(), (TQGUIRect{0, 0, 50, 20}));
}

TEST_F(CustomListBoxTest, DeletingRowZeroMovesTheLaterRowsUp) {
  Rows(3);
  const std::string moved1 = RowId(1), moved2 = RowId(2);
  LogAll();
  list.DeleteItem(0);
  // Each later row fires updated with its new index and data, and only then fires deleted with the
  // old index.
  EXPECT_EQ(Log(), (Strings{"updated " + Id() + " 0 d1", "updated " + Id() + " 1 d2", "deleted " + Id() + " 0"}));
  ASSERT_EQ(list.rows.size(), 2u);
  // The element of old row 1 now serves row 0.
  EXPECT_EQ(RowId(0), moved1);
  EXPECT_EQ(list.rows[1].data, "d2");
  // The moved rows take their new slots and click codes, so the next row does not land on one.
  EXPECT_EQ(list.RowElement(0)->y, 1);
  EXPECT_EQ(list.RowElement(1)->y, 21);
  EXPECT_EQ(list.RowElement(0)->Callback(CALLBACK_MOUSECLICK), "setIndexID(" + Id() + ",0)");
  list.AddItem("d3");
  // 1 + 20 * 2 = 41.
  EXPECT_EQ(list.RowElement(2)->y, 41);

  ClearLog();
  // With rows 0 to 2 left, index 3 and index -1 are out of range and fire nothing.
  list.DeleteItem(3);
  list.DeleteItem(-1);
  EXPECT_TRUE(Log().empty());
}

TEST_F(CustomListBoxTest, ClearingFiresEachDeletionThenAnEmptyIndexSet) {
  Rows(2);
  list.SetItemIndex(1);
  LogAll();
  list.ClearItems();
  // Rows go from last to first, then the index is set to -1 with no line, so show logs nil.
  EXPECT_EQ(Log(), (Strings{"deleted " + Id() + " 1", "deleted " + Id() + " 0", "set " + Id() + " -1 [nil]"}));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(list.Children().empty());
}

TEST_F(CustomListBoxTest, SelectionUnselectsSelectsAndSetsTheIndexOnce) {
  Rows(2);
  list.UpdateItem(1, "it's");
  LogAll();
  list.SetItemIndex(0);
  list.SetItemIndex(1);
  list.SetItemIndex(1);  // the current index again: nothing
  list.SetItemIndex(7);
  // Order is unselect old, select new, then set. Index 7 has no row, so it only unselects and sets
  // with a nil line.
  EXPECT_EQ(Log(), (Strings{"selected " + Id() + " 0 d0", "set " + Id() + " 0 [d0]", "unselected " + Id() + " 0 d0",
                            "selected " + Id() + " 1 it's", "set " + Id() + " 1 [it's]",
                            "unselected " + Id() + " 1 it's", "set " + Id() + " 7 [nil]"}));
  // An out-of-range index is still stored as it is.
  EXPECT_EQ(list.itemIndex, 7);
}

TEST_F(CustomListBoxTest, AHorizontalBarLaysTheRowsOutAsColumns) {
  Rows(3);
  TQGUI_Scrollbar& hbar = static_cast<TQGUI_Scrollbar&>(Make(TYPE_SCROLLBAR));
  hbar.vertical = false;
  list.SetScrollbar(hbar.id, 1);
  EXPECT_FALSE(list.verticalLayout);
  // A horizontal bar in slot 1 turns rows into columns: x = 1 + 20 * i, width 20, height 98 = 100
  // minus the margins, anchored at the bottom.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.RowElement(i)->GetBounds(), (TQGUIRect{1 + 20 * i, 1, 20, 98})) << i;
  EXPECT_TRUE(list.RowElement(0)->anchors.bottom);
  list.AddItem("d3");
  EXPECT_EQ(list.RowElement(3)->GetBounds(), (TQGUIRect{61, 1, 20, 98}));

  list.SetScrollbar(999, 0);  // a bar that is not there changes nothing
  EXPECT_FALSE(list.verticalLayout);
  TQGUI_Scrollbar& vbar = static_cast<TQGUI_Scrollbar&>(Make(TYPE_SCROLLBAR));
  list.SetScrollbar(vbar.id, 0);
  EXPECT_TRUE(list.verticalLayout);
  // A vertical bar in slot 0 restores rows, and row 3 goes back to y 1 + 20 * 3 = 61.
  EXPECT_EQ(list.RowElement(3)->GetBounds(), (TQGUIRect{1, 61, 118, 20}));

  list.SetItemHeight(30);  // rows move, sizes stay
  // 1 + 30 * 3 = 91.
  EXPECT_EQ(list.RowElement(3)->GetBounds(), (TQGUIRect{1, 91, 118, 20}));
  EXPECT_EQ(list.itemHeight, 30);
}

TEST_F(CustomListBoxTest, TheWheelOnARowScrollsTheListOnce) {
  TQGUI_Scrollbar& bar = static_cast<TQGUI_Scrollbar&>(Make(TYPE_SCROLLBAR));
  bar.SetBounds(140, 10, 10, 100);
  list.SetScrollbar(bar.id, 0);
  Rows(20);
  RenderFrame();
  LogOn(list, CALLBACK_MOUSEWHEEL, "wheel", " %delta %x %y");
  gui->MouseWheel(50, 50, -120);
  // The bar position and the list's scrollY move together.
  EXPECT_EQ(bar.position, 98);
  EXPECT_EQ(list.scrollY, 98);
  // Row 1 took it at (39, 19): the list hears its own coordinates.
  EXPECT_EQ(Log(), (Strings{"wheel " + Id() + " -120 40 40"}));
}

TEST_F(CustomListBoxTest, TenThousandRowsAddedAndClearedLeaveNothingBehind) {
  const size_t slots = gui->Registry().Size();
  for (int i = 0; i < 10000; ++i) list.AddItem("row");
  RenderFrame();
  ASSERT_EQ(list.rows.size(), 10000u);
  list.ClearItems();
  EXPECT_TRUE(list.Children().empty());
  for (int i = 0; i < 3; ++i) list.AddItem("again");
  EXPECT_EQ(list.RowElement(0)->id, int32_t(slots));  // ids are handed out again from the lowest
  // Cleared ids are reused, so the registry grows by at most the 10000 rows it ever held at once.
  EXPECT_LE(gui->Registry().Size(), slots + 10000);
}

TEST_F(CustomListBoxTest, RowCodeThatReshapesTheListStaysSound) {
  Rows(3);
  // A row deleted by id: the list goes on without its element.
  lua.DoString("delete_element(" + RowId(1) + ")");
  // Deleting a row's element by id keeps its data with a null element.
  EXPECT_EQ(list.RowElement(1), nullptr);
  list.SetItemIndex(1);
  list.DeleteItem(0);
  EXPECT_EQ(list.rows.size(), 2u);
  // After DeleteItem(0), the row without an element has shifted to index 0.
  EXPECT_EQ(list.RowElement(0), nullptr);

  // Each deletion adds a row back: clearing still ends.
  list.SetCallback(CALLBACK_ITEMDELETED, "add_item(" + Id() + ", 'back')");
  list.ClearItems();
  // Each of the two deletions added one row back, so clearing handles only the rows present when
  // it began.
  EXPECT_EQ(list.rows.size(), 2u);

  // Updates that delete rows, and an index-set that deletes the list itself.
  list.SetCallback(CALLBACK_ITEMDELETED, "");
  // Every update deletes row 0 again, so one deletion cascades until no rows are left.
  list.SetCallback(CALLBACK_ITEMUPDATED, "delete_item(" + Id() + ", 0)");
  Rows(4);
  list.DeleteItem(0);
  EXPECT_TRUE(list.rows.empty());
  list.SetCallback(CALLBACK_INDEXSET, "delete_element(" + Id() + ")");
  {
    TQGUI_Context::Guard guard(*gui);  // as every entry from outside holds
    list.SetItemIndex(0);
    // Under the guard the list is only marked deleted, so AddItem on it still runs but adds
    // nothing.
    EXPECT_TRUE(list.Deleted());
    list.AddItem("late");
    EXPECT_TRUE(list.rows.empty());
  }
  // The frame drawn after the guard closes runs over the GUI once the list has been deleted.
  RenderFrame();
}
