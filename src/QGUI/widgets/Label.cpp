/*
 * Keeps a label's text as lines, each with a parallel string of 5-byte colour runs, so lines and
 * lineColourRuns must stay index for index. SetText and AddLine split text into lines, strip "#C"
 * colour codes into runs, then map the case run by run. Rewrap or WrapLines cuts the lines into
 * wrappedLines, and a run cursor cuts the runs to match. GetText rebuilds the codes from the runs,
 * and AutoSizeCheck sizes the label from the measured line widths.
 */
#include "QGUI/widgets/Label.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "QGUI/core/Scissor.h"
#include "font/FontBase.h"
#include "font/ScopedFontSettings.h"
#include "gl/OGLRenderer.h"

namespace {

constexpr size_t kCodeLength = 8;  // "#C" and six hex digits

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// A colour code at `at`: its value, lowest byte red, highest blue.
std::optional<uint32_t> ReadCode(std::u16string_view text, size_t at) {
  // Needs eight characters from `at`: "#" and a capital "C", then six hex digits of either case.
  if (text.size() - at < kCodeLength || text[at] != u'#' || text[at + 1] != u'C') return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 2; i < kCodeLength; ++i) {
    int digit = HexDigit(text[at + i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + uint32_t(digit);
  }
  return value;
}

void AppendCode(std::u16string& out, uint32_t value) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u"#C";
  // Six upper-case digits, high nibble first, so ReadCode reads back the same value; lower-case
  // digits come back upper case.
  for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

uint32_t RunColour(std::string_view record) {
  return uint32_t(uint8_t(record[1])) | uint32_t(uint8_t(record[2])) << 8 | uint32_t(uint8_t(record[3])) << 16;
}

// Breaks at CR, LF, CR LF or LF CR, collapsing any mix of them the way repeated
// pair replacement would: a run of breaks holding CRs gives one line end per CR,
// a run of LFs alone one per LF. The rest after the last break is a line only when
// it is not empty.
void SplitLines(std::u16string_view text, std::vector<std::u16string>& out) {
  size_t at = 0;
  while (at < text.size()) {
    // Example: "a\r\n\r\nb" has a break run holding two CRs, giving "a", an empty line and "b";
    // "a\n\nb" gives the same from two LFs; a trailing "a\r" gives only "a".
    size_t end = std::min(text.find_first_of(u"\r\n", at), text.size());
    std::u16string_view piece = text.substr(at, end - at);
    if (end == text.size()) {
      if (!piece.empty()) out.emplace_back(piece);
      return;
    }
    size_t after = std::min(text.find_first_not_of(u"\r\n", end), text.size());
    size_t crs = size_t(std::count(text.begin() + ptrdiff_t(end), text.begin() + ptrdiff_t(after), u'\r'));
    size_t breaks = crs ? crs : after - end;
    out.emplace_back(piece);
    // Each extra break beyond the first adds one empty line.
    out.resize(out.size() + breaks - 1);
    at = after;
  }
}

using IcuCaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string IcuMap(std::u16string_view text, IcuCaseMap map) {
  // Empty input, or input longer than a quarter of INT32_MAX units, comes back unmapped.
  if (text.empty() || text.size() > size_t(INT32_MAX) / 4) return std::u16string(text);
  std::u16string out(text.size(), u'\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = map(out.data(), int32_t(out.size()), text.data(), int32_t(text.size()), "", &error);
  // The first try uses a buffer of the input's size; full case mapping can grow text (ß
  // upper-cases to "SS"), and ICU then reports the length needed for the retry.
  if (error == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(size_t(length));
    error = U_ZERO_ERROR;
    length = map(out.data(), length, text.data(), int32_t(text.size()), "", &error);
  }
  // Any ICU failure returns the input unchanged.
  if (U_FAILURE(error)) return std::u16string(text);
  out.resize(size_t(length));
  return out;
}

// Lower case, then upper case for the first character and every one after a space;
// `afterSpace` carries the state across the pieces of one line.
std::u16string TitleCase(std::u16string_view text, bool& afterSpace) {
  std::u16string lower = IcuMap(text, u_strToLower);
  std::u16string out;
  out.reserve(lower.size());
  for (int32_t at = 0, size = int32_t(lower.size()); at < size;) {
    int32_t start = at;
    UChar32 cp;
    // U16_NEXT steps over a surrogate pair, so each unit mapped is a whole code point.
    U16_NEXT(lower.data(), at, size, cp);
    std::u16string_view unit(lower.data() + start, size_t(at - start));
    if (afterSpace) {
      out += IcuMap(unit, u_strToUpper);
    } else {
      out += unit;
    }
    // Only U+0020 starts a new word; tabs and other spaces do not.
    afterSpace = cp == 32;
  }
  return out;
}

std::u16string MapCase(std::u16string_view text, uint8_t textCase, bool& afterSpace) {
  switch (textCase) {
    case CASE_LOWER:
      return IcuMap(text, u_strToLower);
    case CASE_UPPER:
      return IcuMap(text, u_strToUpper);
    case CASE_TITLE:
      return TitleCase(text, afterSpace);
    default:
      return std::u16string(text);
  }
}

// Maps a line run by run, since full case mapping may change a run's length.
void CaseLine(std::u16string& line, std::string& runs, uint8_t textCase) {
  // Each line starts capitalised, and the flag carries across its runs.
  bool afterSpace = true;
  if (runs.empty()) {
    line = MapCase(line, textCase, afterSpace);
    return;
  }
  std::u16string out;
  std::string outRuns;
  size_t at = 0;
  for (size_t r = 0; r + ColourRun::kSize <= runs.size(); r += ColourRun::kSize) {
    std::string_view record(runs.data() + r, ColourRun::kSize);
    size_t count = std::min<size_t>(uint8_t(record[0]), line.size() - at);
    std::u16string piece = MapCase(std::u16string_view(line).substr(at, count), textCase, afterSpace);
    at += count;
    // The run takes the mapped piece's length; Append merges it into the previous run when kind
    // and colour match.
    ColourRun::Append(outRuns, piece.size(), RunColour(record), uint8_t(record[4]));
    out += piece;
  }
  // Characters past the last run are mapped and appended with no run.
  out += MapCase(std::u16string_view(line).substr(at), textCase, afterSpace);
  line = std::move(out);
  runs = std::move(outRuns);
}

bool IsBreak(char16_t c) { return c == u' ' || c == u'(' || c == u'<' || c == u'[' || c == u'{'; }

}  // namespace

// ---- Colour runs

void ColourRun::Append(std::string& runs, size_t count, uint32_t colour, uint8_t kind) {
  // Element-coloured runs store colour 0, so any two of them compare equal and merge.
  if (kind != kOwn) colour = 0;
  // Top up the last run when it has the same colour.
  if (runs.size() >= kSize) {
    char* last = runs.data() + runs.size() - kSize;
    if (uint8_t(last[4]) == kind && RunColour(std::string_view(last, kSize)) == colour) {
      // Example: a last run of 250 and 10 more characters of its colour fill it to 255, then one
      // new run of 5 is added.
      size_t room = std::min(count, kMaxCount - uint8_t(last[0]));
      last[0] = char(uint8_t(last[0]) + room);
      count -= room;
    }
  }
  for (; count > 0;) {
    size_t take = std::min(count, kMaxCount);
    runs += char(take);
    runs += char(colour & 0xff);
    runs += char(colour >> 8 & 0xff);
    runs += char(colour >> 16 & 0xff);
    runs += char(kind);
    count -= take;
  }
}

void TQGUI_RunCursor::SkipEmpty() {
  while (rest_.size() >= ColourRun::kSize && uint8_t(rest_[0]) == 0) rest_.remove_prefix(ColourRun::kSize);
  if (rest_.size() < ColourRun::kSize) rest_ = {};
}

std::string TQGUI_RunCursor::TakeRuns(size_t count) {
  std::string out;
  while (count > 0) {
    SkipEmpty();
    // When the runs cover fewer characters than asked, the result covers only what they have.
    if (rest_.empty()) break;
    size_t runCount = uint8_t(rest_[0]);
    // Example: a run of 10 taken by 4 yields a record of 4 with used_ 4; taking 10 next yields 6
    // from it, then 4 from the following run.
    size_t take = std::min(runCount - used_, count);
    out += char(take);
    out.append(rest_.substr(1, ColourRun::kSize - 1));
    count -= take;
    used_ += take;
    if (used_ == runCount) {
      rest_.remove_prefix(ColourRun::kSize);
      used_ = 0;
    }
  }
  return out;
}

// ---- Label

int32_t TQGUI_Label::WithinReach(int64_t value) {
  constexpr int64_t kReach = int64_t(1) << 30;
  return int32_t(std::clamp(value, -kReach, kReach));
}

TQGUI_Label::TQGUI_Label(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  // col1's alpha starts at 0 here; ImageButton sets it back to 1.
  col1.alpha = 0;
}

bool TQGUI_Label::TextFits(size_t length) const {
  if (length <= kMaxTextLength) return true;
  Context().Report("TQGUI_Label", "text of " + std::to_string(length) + " characters is longer than " +
                                      std::to_string(kMaxTextLength));
  return false;
}

void TQGUI_Label::SetText(std::u16string_view text) {
  // Text past the limit leaves lines, runs and offsets untouched.
  if (!TextFits(text.size())) return;
  marqueeOffset = 0;
  lines.clear();
  lineColourRuns.clear();
  // Reset so the 255 cap on runs follows the new text's own codes.
  codeSeen_ = false;
  AppendText(text);
  Rewrap();
  textChanged = true;
}

void TQGUI_Label::AppendText(std::u16string_view text) {
  size_t first = lines.size();
  SplitLines(text, lines);
  lineColourRuns.resize(lines.size());
  ExtractColourCodes(first);
  ApplyCase(first);
}

// The same as setting the present text, a CR and `text`, without reading the present
// lines again, so a growing log stays linear.
void TQGUI_Label::AddLine(std::u16string_view text) {
  // A label with no lines, or one empty line, is simply replaced.
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return SetText(text);
  marqueeOffset = 0;
  size_t first = lines.size();
  // The joining CR merges with breaks at the start of `text`, as it would in one text.
  std::u16string joined = u"\r" + std::u16string(text);
  AppendText(joined);
  // The leading CR yields an empty first line, which is erased; "\r\rabc" still leaves one empty
  // line before "abc", and AddLine of empty text adds nothing.
  lines.erase(lines.begin() + ptrdiff_t(first));
  lineColourRuns.erase(lineColourRuns.begin() + ptrdiff_t(first));
  // Only the new lines are wrapped, and only when wrapping is on, the font is loaded and no full
  // rewrap is pending.
  if (wordWrap && font.font && !wrapPending) {
    WrapLines(first);
  } else {
    Rewrap();
  }
  textChanged = true;
}

std::u16string TQGUI_Label::GetText() const {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += u'\r';
    std::u16string_view line = lines[i];
    std::string_view runs = i < lineColourRuns.size() ? std::string_view(lineColourRuns[i]) : std::string_view();
    std::optional<uint32_t> last;
    size_t at = 0;
    // Runs stop at the line's end.
    for (size_t r = 0; r + ColourRun::kSize <= runs.size() && at < line.size(); r += ColourRun::kSize) {
      std::string_view record = runs.substr(r, ColourRun::kSize);
      size_t count = std::min<size_t>(uint8_t(record[0]), line.size() - at);
      std::optional<uint32_t> colour;
      // Only own-coloured runs write a code.
      if (record[4] == ColourRun::kOwn) colour = RunColour(record);
      // A colour split into several runs gets its code once.
      if (colour && colour != last) AppendCode(out, *colour);
      last = colour;
      out += line.substr(at, count);
      at += count;
    }
    out += line.substr(at);
  }
  return out;
}

void TQGUI_Label::ExtractColourCodes(size_t firstLine) {
  for (size_t i = firstLine; i < lines.size(); ++i) {
    std::u16string_view in = lines[i];
    std::u16string out;
    out.reserve(in.size());
    std::string runs;
    size_t pending = 0;
    std::optional<uint32_t> current;  // none: the element's colour
    auto flush = [&] {
      if (pending)
        ColourRun::Append(runs, pending, current.value_or(0), current ? ColourRun::kOwn : ColourRun::kElement);
      pending = 0;
    };
    for (size_t at = 0; at < in.size();) {
      if (std::optional<uint32_t> code = ReadCode(in, at)) {
        // A code repeating the current colour mid-run continues the run; codes with nothing
        // between them leave only the last in force.
        if (pending == 0 || current != code) {
          flush();
          current = code;
        }
        codeSeen_ = true;
        at += kCodeLength;
        continue;
      }
      out += in[at++];
      // Before the first code of the label the pending count is not capped.
      if (++pending == ColourRun::kMaxCount && codeSeen_) flush();
    }
    // Lines before any code in the label keep empty runs; once a code is seen, even later lines
    // without codes get element-coloured runs.
    if (codeSeen_) flush();
    lines[i] = std::move(out);
    lineColourRuns[i] = std::move(runs);
  }
}

void TQGUI_Label::ApplyCase(size_t firstLine) {
  // The lines keep the mapped text, so returning to CASE_NORMAL keeps the case last applied.
  if (textCase == CASE_NORMAL) return;
  for (size_t i = firstLine; i < lines.size(); ++i) CaseLine(lines[i], lineColourRuns[i], textCase);
}

void TQGUI_Label::SetTextCase(uint8_t value) {
  if (value == textCase) return;
  textCase = value;
  ApplyCase(0);
  // The wrapped lines are copies; they show the new case too.
  if (wordWrap) Rewrap();
}

void TQGUI_Label::SetScrollText(bool on) {
  scrollText = on;
  marqueeOffset = 0;
  marqueeClock = 0;
  marqueePhase = 1;
}

// ---- Wrapping and sizing

void TQGUI_Label::Rewrap() {
  wrappedLines.clear();
  wrappedColourRuns.clear();
  // Set again only when wrapping waits for a font.
  wrapPending = false;
  if (!wordWrap) return;
  if (!font.font) {
    wrapPending = true;
    return;
  }
  WrapLines(0);
}

void TQGUI_Label::WrapLines(size_t firstLine) {
  for (size_t i = firstLine; i < lines.size(); ++i)
    WrapLine(lines[i], i < lineColourRuns.size() ? lineColourRuns[i] : std::string_view(), w - 6);
}

void TQGUI_Label::WrapLine(std::u16string_view line, std::string_view runs, int width) {
  if (line.empty()) {
    wrappedLines.emplace_back();
    wrappedColourRuns.emplace_back();
    return;
  }
  TQGUI_RunCursor cursor(runs);
  std::u16string_view rest = line;
  while (!rest.empty()) {
    // A negative count from the font is treated as 0.
    size_t fit = size_t(std::max(0, font.font->CharsThatFit(rest, width, CharGap())));
    size_t k = std::min(fit, rest.size());
    if (k < rest.size()) {
      while (k > 0 && !IsBreak(rest[k - 1])) --k;
      if (k == 0) k = fit;
    }
    // When not one character fits, the whole rest becomes one line, so the loop always advances.
    if (k == 0) k = rest.size();
    wrappedLines.emplace_back(rest.substr(0, k));
    // The cursor keeps each wrapped line's runs aligned with its characters.
    wrappedColourRuns.push_back(cursor.TakeRuns(k));
    rest.remove_prefix(k);
  }
}

void TQGUI_Label::AutoSizeCheck(bool force) {
  if (force) textChanged = true;
  if (!LoadFont()) return;
  TOGL_Font_Base& f = *font.font;
  auto widest = [&](int32_t extra) {
    int32_t width = w;
    for (const std::u16string& line : lines)
      width = std::max(width, WithinReach(int64_t(f.TextWidth(line, CharGap())) + extra));
    return width;
  };
  // With wrapping, the width is capped at autoMaxWidth and the height is the line height plus 2
  // for each wrapped line.
  if (wordWrap && autosize && autoMaxWidth > 0 && (wrapPending || textChanged)) {
    w = std::min(widest(6), autoMaxWidth);
    Rewrap();
    h = WithinReach(int64_t(f.LineHeight() + 2) * int64_t(wrappedLines.size()));
    textChanged = false;
  } else if (!wordWrap && autosize && autosizePending) {
    w = widest(4);
    autosizePending = false;
  }
}

int32_t TQGUI_Label::LinesHeight(size_t n) const {
  // 20 pixels a line before the font is known.
  int64_t lineHeight = font.font ? font.font->LineHeight() : 20;
  return WithinReach(int64_t(std::min<size_t>(n, INT32_MAX)) * lineHeight + 2 * int64_t(textMargin));
}

void TQGUI_Label::Resized() {
  TQGUI_Element::Resized();
  // A resize with wrapping on marks the lines to be wrapped again at the next draw.
  if (wordWrap) wrapPending = true;
}

void TQGUI_Label::SetHeight(int32_t height) {
  // An explicit height stops the label from following the font's line height.
  heightFollowsFont = false;
  TQGUI_Element::SetHeight(height);
}

void TQGUI_Label::SetWordWrap(bool on) {
  if (on == wordWrap) return;
  wordWrap = on;
  Rewrap();
}
