/*
 * Turns list items into rows, each a slice (item, start, length) of one item's text: one row per
 * item, or wrapped by the font's CharsThatFit. firstRow_ holds every laid-out item's first row and
 * then the row count, so item i owns rows firstRow_[i] up to firstRow_[i + 1]. Layout clears both
 * and lets Append lay out from item 0; Append and Erase change both vectors together to keep that
 * mapping.
 */
#include "QGUI/widgets/ListRows.h"

#include <algorithm>

#include "font/FontBase.h"

void TQGUI_ListRows::Layout(const std::vector<std::u16string>& items, TOGL_Font_Base* font, int32_t width, int gap) {
  rows_.clear();
  firstRow_.clear();
  firstRow_.reserve(items.size() + 1);
  Append(items, 0, font, width, gap);
}

void TQGUI_ListRows::Append(const std::vector<std::u16string>& items, size_t first, TOGL_Font_Base* font, int32_t width,
                            int gap) {
  // The closing row count is dropped here and pushed back once the new items are in.
  if (!firstRow_.empty()) firstRow_.pop_back();
  for (size_t i = first; i < items.size(); ++i) {
    firstRow_.push_back(rows_.size());
    if (font && width > 0) {
      Wrap(items[i], int32_t(i), *font, width, gap);
    } else {
      rows_.push_back({int32_t(i), 0, items[i].size()});
    }
  }
  firstRow_.push_back(rows_.size());
}

void TQGUI_ListRows::Erase(size_t first, size_t count) {
  const size_t laidOut = firstRow_.empty() ? 0 : firstRow_.size() - 1;
  if (first >= laidOut) return;
  count = std::min(count, laidOut - first);
  // Example: with firstRow_ {0,2,3,5}, Erase(1, 1) removes row 2, lowers the later rows' items by
  // 1, and firstRow_ becomes {0,3,5}, then {0,2,4}.
  const size_t from = firstRow_[first], to = firstRow_[first + count];
  rows_.erase(rows_.begin() + std::ptrdiff_t(from), rows_.begin() + std::ptrdiff_t(to));
  for (size_t r = from; r < rows_.size(); ++r) rows_[r].item -= int32_t(count);
  firstRow_.erase(firstRow_.begin() + std::ptrdiff_t(first), firstRow_.begin() + std::ptrdiff_t(first + count));
  for (size_t i = first; i < firstRow_.size(); ++i) firstRow_[i] -= to - from;
}

// A word wider than the row is broken where the row ends; a row always takes at least
// one character, so the walk ends.
void TQGUI_ListRows::Wrap(const std::u16string& text, int32_t item, TOGL_Font_Base& font, int32_t width, int gap) {
  size_t start = 0;
  do {
    std::u16string_view rest = std::u16string_view(text).substr(start);
    size_t fit = std::min(rest.size(), size_t(std::max(1, font.CharsThatFit(rest, width, gap))));
    size_t cut = fit;
    if (fit < rest.size()) {
      while (cut > 0 && rest[cut - 1] != u' ') --cut;
      if (cut == 0) cut = fit;
    }
    rows_.push_back({item, start, cut});
    start += cut;
  } while (start < text.size());
}

std::u16string_view TQGUI_ListRows::Text(const std::vector<std::u16string>& items, size_t row) const {
  const Row& r = rows_[row];
  return std::u16string_view(items[size_t(r.item)]).substr(r.start, r.length);
}

size_t TQGUI_ListRows::FirstRow(int32_t item) const {
  // Negative items and items not laid out map to the row count.
  return item >= 0 && size_t(item) + 1 < firstRow_.size() ? firstRow_[size_t(item)] : rows_.size();
}

size_t TQGUI_ListRows::RowsOf(int32_t item) const {
  return item >= 0 && size_t(item) + 1 < firstRow_.size() ? firstRow_[size_t(item) + 1] - firstRow_[size_t(item)] : 0;
}
