#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TOGL_Font_Base;

// The rows a list box shows: one per item, or, wrapped, as many as each item needs at
// a width, broken after blanks where it can. Rows refer to the items' text by position.
class TQGUI_ListRows {
 public:
  struct Row {
    int32_t item;
    size_t start;
    size_t length;
  };

  // Without a font (or a width below one character) every item is one row.
  void Layout(const std::vector<std::u16string>& items, TOGL_Font_Base* font, int32_t width, int gap);
  // Lays out items[first..] after the rows there are, which must be those of the items
  // before `first`: a list that grows at its end keeps what it has laid out.
  void Append(const std::vector<std::u16string>& items, size_t first, TOGL_Font_Base* font, int32_t width, int gap);
  // Drops the rows of `count` items from `first`; the items after them move up.
  void Erase(size_t first, size_t count);
  size_t Size() const { return rows_.size(); }
  const Row& operator[](size_t index) const { return rows_[index]; }
  std::u16string_view Text(const std::vector<std::u16string>& items, size_t row) const;
  // The first row of `item` and how many it takes; 0 rows for an item out of range.
  size_t FirstRow(int32_t item) const;
  size_t RowsOf(int32_t item) const;

 private:
  void Wrap(const std::u16string& text, int32_t item, TOGL_Font_Base& font, int32_t width, int gap);

  std::vector<Row> rows_;
  std::vector<size_t> firstRow_;  // per item, then the row count
};
