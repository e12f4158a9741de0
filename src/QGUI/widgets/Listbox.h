#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QGUI/core/Element.h"
#include "QGUI/widgets/ListRows.h"

// Text items in rows of equal height, one row an item or, with word wrap, as many as
// the item needs: the selected item and the item under the pointer are highlighted,
// the mouse and the Up and Down keys select, an attached vertical bar scrolls. Items
// are set as one text with a CR between them.
class TQGUI_Listbox : public TQGUI_Element {
 public:
  static constexpr char16_t kSeparator = u'\r';

  TQGUI_Listbox(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel);

  int32_t Type() const override { return TYPE_LISTBOX; }
  void Resized() override;
  void Draw() override;
  void UpdateScrollInfo() override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void KeyDown(int32_t key) override;
  void ScrollPositionChanged(int32_t position, TQGUI_Element& scrollbar) override;
  void SetWordWrap(bool on) override;

  // Splits at CR only: LF stays inside an item; a last empty piece is no item.
  void SetText(std::u16string_view text);
  // Edits that keep the rows already laid out: a long list that changes at its ends
  // (a log) pays for the items it gains, not for all it holds.
  void AppendItems(std::vector<std::u16string> added);
  void EraseItems(size_t first, size_t count);
  // Counts every change of the items, so one who edits them can tell whether another did.
  uint64_t ItemEdits() const { return itemEdits_; }
  // Every item followed by a CR.
  std::u16string Text() const;
  // The item at `index`, empty when there is none.
  std::u16string_view Line(int64_t index) const;
  // Selects, scrolls the row into view and runs the index-set code, changed or not.
  void SetItemIndex(int32_t index);
  // The item of the row nearest to element-local `y` (the lower half of a row counts as
  // the next one); -1 past the last row or without a font.
  int32_t ItemAt(int32_t y);
  // Font line height + 2; 0 without a font.
  int32_t RowHeight();
  // Whether the last row is in view; scrolling there.
  bool AtEnd();
  void ScrollToEnd();

  int32_t scrollOffset = 0;
  std::vector<std::u16string> items;
  int32_t hotIndex = 0;
  int32_t itemIndex = -1;

 private:
  const TQGUI_ListRows& Rows();
  TOGL_Font_Base* WrapFont();
  bool SameItems(std::u16string_view text) const;
  void ItemsChanged();
  int64_t LastOffset(int32_t rowHeight);
  void FireWithLine(TQGUI_Callback callback);
  void KeepSelectionVisible(int32_t rowHeight);
  void DrawRows(float a, int32_t rowHeight);
  void DrawRow(size_t row, float a, int32_t rowHeight, int32_t X, int32_t Y);

  TQGUI_ListRows rows_;
  // What the rows were laid out for; a change of any lays them out again.
  bool rowsDirty_ = true;
  const void* rowsFont_ = nullptr;
  int32_t rowsWidth_ = 0;
  uint64_t itemEdits_ = 0;
};
