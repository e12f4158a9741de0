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
