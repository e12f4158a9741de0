/*
 * Builds and feeds a window inside the GUI that lists script errors. Build puts a translucent
 * backdrop over the desktop and, on a panel, a title, a list-box log with a scroll bar, four
 * buttons whose click code calls qgui_debug with 0 to 3, and a hidden status label. Show shortens
 * a message and appends it to two deques: full_, kept across rebuilds, and visible_, cleared by
 * Build. Append merges repeats and drops the oldest entries beyond kMaxErrors. ShowChange then
 * edits only the changed lines of the list. Hide hides the backdrop, and CopyToClipboard copies
 * the full log with CR LF line ends.
 */
#include "QGUI/script/ErrorWindow.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "QGUI/core/Desktop.h"
#include "QGUI/script/Properties.h"
#include "QGUI/widgets/Label.h"
#include "QGUI/widgets/Listbox.h"
#include "font/FontBase.h"
#include "platform/Text.h"

namespace {

// The window is laid out for this screen; its backdrop then follows the desktop.
constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
// Narrowest button; a longer caption widens its button.
constexpr int32_t kButtonWidth = 150;
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kButtonGap = 5;
// Space left on each side of a caption inside its button.
constexpr int32_t kCaptionMargin = 10;

struct Button {
  const char* click;
  const char* caption;
};
// The click code runs as script; the caption is the button's text.
constexpr Button kButtons[] = {
    {"qgui_debug(0);", "Reload QGUI"},
    {"qgui_debug(1);", "Close Application"},
    {"qgui_debug(2);", "Hide"},
    {"qgui_debug(3);", "Clipboard"},
};

void Bounds(TQGUI_Element& e, int32_t x, int32_t y, int32_t w, int32_t h) {
  SetProperty(e, PROP_X, {x});
  SetProperty(e, PROP_Y, {y});
  SetProperty(e, PROP_W, {w});
  SetProperty(e, PROP_H, {h});
}

// Anchors in the order scripts pass them: left, right, top, bottom.
void Anchors(TQGUI_Element& e, bool left, bool right, bool top, bool bottom) {
  SetProperty(e, PROP_ANCHOR, {left, right, top, bottom});
}

void Grey(TQGUI_Element& e, TQGUI_PropertyId id, int level, int alpha) {
  SetProperty(e, id, {level, level, level, alpha});
}

// A pressed button looks sunken until any mouse-up.
std::string BevelCode(int32_t id, int first, int second) {
  // Example: BevelCode(7, 22, 62) gives
  // "set_Colour(7,PROP_BEVEL_COL1,{red=22,green=22,blue=22,alpha=255});" followed by the same call
  // for PROP_BEVEL_COL2 with 62, which swaps the button's two bevel shades.
  auto colour = [&](const char* property, int level) {
    std::string value = std::to_string(level);
    return "set_Colour(" + std::to_string(id) + "," + property + ",{red=" + value + ",green=" + value +
           ",blue=" + value + ",alpha=255});";
  };
  return colour("PROP_BEVEL_COL1", first) + colour("PROP_BEVEL_COL2", second);
}

using Entry = TQGUI_ErrorWindow::Entry;
using Change = TQGUI_ErrorWindow::Change;

std::u16string Shown(const Entry& entry) {
  // A count of 3 shows as the text followed by " (3 times)".
  if (entry.count <= 1) return entry.text;
  return entry.text + ToUtf16(" (" + std::to_string(entry.count) + " times)");
}

// Entries "a" and "b" join as "a\rb\r" when afterEach is set (the full log) and as "a\rb"
// otherwise (the visible log).
std::u16string Joined(const std::deque<Entry>& entries, bool afterEach) {
  std::u16string joined;
  for (const Entry& entry : entries) {
    if (!afterEach && !joined.empty()) joined += u'\r';
    joined += Shown(entry);
    if (afterEach) joined += u'\r';
  }
  return joined;
}

// Every line of the entry as the list splits it, a last empty one too.
std::vector<std::u16string> Lines(const Entry& entry) {
  const std::u16string shown = Shown(entry);
  std::vector<std::u16string> lines;
  size_t start = 0;
  // Text ending in a separator yields a final empty line, matching the separators-plus-one count
  // that Append stores.
  for (size_t cut; (cut = shown.find(TQGUI_Listbox::kSeparator, start)) != std::u16string::npos; start = cut + 1)
    lines.push_back(shown.substr(start, cut - start));
  lines.push_back(shown.substr(start));
  return lines;
}

// Cut between characters, never inside a surrogate pair.
std::u16string Shortened(const std::u16string& text) {
  constexpr size_t kLength = TQGUI_ErrorWindow::kMaxErrorLength;
  if (text.size() <= kLength) return text;
  // When the unit at the cut is a low surrogate (0xDC00 to 0xDFFF), the cut moves back one so its
  // high surrogate is not split off. The tail counts the units left out, text.size() - cut.
  const size_t cut = (text[kLength] & 0xFC00) == 0xDC00 ? kLength - 1 : kLength;
  return text.substr(0, cut) + ToUtf16(" ... (" + std::to_string(text.size() - cut) + " more characters)");
}

// An error already in the log moves to its end with its count raised, so one failing
// every frame takes one line. The newest is the likeliest repeat.
Change Append(std::deque<Entry>& entries, const std::u16string& text) {
  // Hashes are compared first, so full text comparisons happen only on a likely match.
  const size_t hash = std::hash<std::u16string>()(text);
  auto same =
      std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& e) { return e.hash == hash && e.text == text; });
  Entry entry{text, 1, hash, size_t(std::count(text.begin(), text.end(), TQGUI_Listbox::kSeparator)) + 1};
  Change change;
  if (same != entries.rend()) {
    // A reverse iterator's base points one past its element, so std::prev gives the matched entry.
    const auto at = std::prev(same.base());
    // erasedAt is the list line where the old copy starts. Example: entries of 2, 1 and 3 lines
    // with a match on the third give erasedAt 3 and erased 3.
    for (auto e = entries.begin(); e != at; ++e) change.erasedAt += e->lines;
    change.erased = at->lines;
    entry.count = at->count + 1;
    entries.erase(at);
  }
  entries.push_back(std::move(entry));
  // The oldest entries beyond kMaxErrors go, and their lines are added up so the list can erase as
  // many from its top.
  for (; entries.size() > TQGUI_ErrorWindow::kMaxErrors; entries.pop_front()) change.dropped += entries.front().lines;
  return change;
}

}  // namespace

TQGUI_Element* TQGUI_ErrorWindow::Make(int32_t type, const TQGUI_Element& parent) {
  return context_.Registry().CreateElement(type, parent.id);
}

void TQGUI_ErrorWindow::Build() {
  visible_.clear();
  // Rebuilding drops the old element references and the visible log; full_ is kept.
  backdrop_ = panel_ = title_ = log_ = {};
  lastLineHeld_ = false;
  if (!context_.Desktop()) return;
  TQGUI_Element* backdrop = Make(TYPE_ELEMENT, *context_.Desktop());
  if (!backdrop) return;
  backdrop_ = context_.RefTo(*backdrop);
  Bounds(*backdrop, 0, 0, kScreenWidth, kScreenHeight);
  Anchors(*backdrop, true, true, true, true);
  SetProperty(*backdrop, PROP_COL1, {100, 100, 100, 150});
  // The backdrop stays hidden until the first error arrives.
  SetProperty(*backdrop, PROP_VISIBLE, {false});

  TQGUI_Element* panel = Make(TYPE_ELEMENT, *backdrop);
  if (!panel) return;
  panel_ = context_.RefTo(*panel);
  // The panel leaves a 50-pixel margin on every side of the backdrop.
  const int32_t w = backdrop->w - 100, h = backdrop->h - 100;
  Bounds(*panel, 50, 50, w, h);
  Anchors(*panel, true, true, true, true);
  Grey(*panel, PROP_COL1, 20, 127);
  SetProperty(*panel, PROP_BEVEL, {true});
  Grey(*panel, PROP_BEVEL_COL1, 0, 200);
  Grey(*panel, PROP_BEVEL_COL2, 0, 200);
  BuildTitle(*panel, w);
  BuildLog(*panel, w, h);
  BuildStatus(*panel, w, h);
}

void TQGUI_ErrorWindow::BuildTitle(TQGUI_Element& panel, int32_t w) {
  if (TQGUI_Element* title = Make(TYPE_LABEL, panel)) {
    title_ = context_.RefTo(*title);
    Bounds(*title, 0, 0, w, 0);
    Anchors(*title, true, true, true, false);
    SetProperty(*title, PROP_TEXTCASE, {CASE_UPPER});
    SetProperty(*title, PROP_TEXT, {"LUA ERROR"});
    Grey(*title, PROP_FONT_COL, 255, 255);
    SetProperty(*title, PROP_FONT_NAME, {"Trebuchet MS_70_Fixed_16_2.DFF;0.5;0.2;0.6;0"});
    SetProperty(*title, PROP_HALIGN, {ALIGN_MIDDLE});
    SetProperty(*title, PROP_VALIGN, {ALIGN_VMIDDLE});
    Grey(*title, PROP_COL1, 10, 127);
  }
}

// The log, its scroll bar and the buttons below them.
void TQGUI_ErrorWindow::BuildLog(TQGUI_Element& panel, int32_t w, int32_t h) {
  // The log's bounds place the buttons whether or not the log could be made.
  const int32_t logX = 20, logY = 35, logH = h - 85;
  TQGUI_Element* log = Make(TYPE_LISTBOX, panel);
  if (log) {
    log_ = context_.RefTo(*log);
    // The edit count is recorded so ShowChange can tell whether anything else has changed the
    // list's items since.
    if (auto* list = dynamic_cast<TQGUI_Listbox*>(log)) logEdits_ = list->ItemEdits();
    // The log spans x 20 to w - 33, which leaves room for the 12-pixel scroll bar at w - 32.
    Bounds(*log, logX, logY, w - 53, logH);
    Anchors(*log, true, true, true, true);
    Grey(*log, PROP_FONT_COL, 255, 255);
    SetProperty(*log, PROP_FONT_NAME, {"Courier New_70_Fixed_16_2.DFF;0.3;0.25;0.6;1"});
    Grey(*log, PROP_COL1, 20, 200);
    for (TQGUI_PropertyId style : {PROP_STRIKETHROUGH, PROP_UNDERLINE, PROP_OUTLINE, PROP_OUTLINE2})
      SetProperty(*log, style, {false});
    for (TQGUI_PropertyId flag : {PROP_SHADOWTEXT, PROP_WORDWRAP, PROP_NOMOUSEEVT, PROP_BEVEL})
      SetProperty(*log, flag, {true});
  }

  if (TQGUI_Element* bar = Make(TYPE_SCROLLBAR, panel)) {
    Bounds(*bar, w - 32, logY, 12, logH);
    Anchors(*bar, false, true, true, true);
    Grey(*bar, PROP_COL1, 60, 127);
    Grey(*bar, PROP_COL2, 255, 255);
    SetProperty(*bar, PROP_TEXTURE2, {"scrollbar.png"});
    SetProperty(*bar, PROP_AUTOHIDESCROLL, {false});
    if (log) SetProperty(*log, PROP_SCROLLBAR, {bar->id});
  }

  // The buttons sit 10 pixels below the log's bottom edge.
  BuildButtons(panel, logX, logY + logH + 10);
}

void TQGUI_ErrorWindow::BuildStatus(TQGUI_Element& panel, int32_t w, int32_t h) {
  if (TQGUI_Element* status = Make(TYPE_LABEL, panel)) {
    Bounds(*status, 20, h - 50, w - 40, 50);
    Anchors(*status, true, true, false, true);
    SetProperty(*status, PROP_TEXTCASE, {CASE_UPPER});
    SetProperty(*status, PROP_TEXT, {""});
    Grey(*status, PROP_FONT_COL, 255, 255);
    SetProperty(*status, PROP_FONT_NAME, {"Tahoma_70_Fixed_16_2.DFF;0.29;0.01;0.6;2"});
    SetProperty(*status, PROP_COL1, {0, 0, 0, 0});
    SetProperty(*status, PROP_HALIGN, {ALIGN_RIGHT});
    SetProperty(*status, PROP_VALIGN, {ALIGN_VMIDDLE});
    SetProperty(*status, PROP_NOMOUSEEVT, {true});
    SetProperty(*status, PROP_VISIBLE, {false});
  }
}

// A button is as wide as its caption needs, and never narrower than the others.
static int32_t CaptionWidth(TQGUI_Element& button, std::string_view caption) {
  // Without a loadable font the button keeps the least width. Example: a caption 200 pixels wide
  // gives 200 + 2 x 10 = 220.
  if (!button.LoadFont()) return kButtonWidth;
  const int32_t text = button.font.font->TextWidth(ToUtf16(caption), button.font.charGap);
  return std::max(kButtonWidth, text + 2 * kCaptionMargin);
}

void TQGUI_ErrorWindow::BuildButtons(TQGUI_Element& panel, int32_t left, int32_t top) {
  // Buttons run left to right, kButtonGap apart; one that cannot be made leaves no gap.
  for (const Button& caption : kButtons) {
    TQGUI_Element* button = Make(TYPE_LABEL, panel);
    if (!button) continue;
    Anchors(*button, true, false, false, true);
    Grey(*button, PROP_COL1, 45, 255);
    SetProperty(*button, PROP_BEVEL, {true});
    Grey(*button, PROP_BEVEL_COL1, 62, 255);
    Grey(*button, PROP_BEVEL_COL2, 22, 255);
    SetProperty(*button, PROP_HALIGN, {ALIGN_MIDDLE});
    SetProperty(*button, PROP_FONT_NAME, {"Tahoma_70_Fixed_16_2.DFF;0.29;0.1;0.6;2"});
    button->SetCallback(CALLBACK_MOUSEDOWN, BevelCode(button->id, 22, 62));
    button->SetCallback(CALLBACK_MOUSEUPANY, BevelCode(button->id, 62, 22));
    button->SetCallback(CALLBACK_MOUSECLICK, caption.click);
    SetProperty(*button, PROP_TEXT, {caption.caption});
    const int32_t width = CaptionWidth(*button, caption.caption);
    Bounds(*button, left, top, width, kButtonHeight);
    left += width + kButtonGap;
  }
}

void TQGUI_ErrorWindow::Show(const std::u16string& message) {
  // The message is shortened once, so both logs hold the same text.
  const std::u16string text = Shortened(message);
  // The change to full_ is not needed, since the list shows only visible_.
  Append(full_, text);
  const Change change = Append(visible_, text);
  // The newest stays in view unless the user has scrolled up to read.
  if (auto* log = dynamic_cast<TQGUI_Listbox*>(Log())) {
    // Whether the list was at its end is read before the change, since appending would move the
    // end.
    const bool following = log->AtEnd();
    ShowChange(*log, change);
    if (following) log->ScrollToEnd();
  }
  if (TQGUI_Element* backdrop = Backdrop()) {
    SetProperty(*backdrop, PROP_VISIBLE, {true});
    backdrop->BringToFront();
  }
}

// Only the lines that changed go to the list, so a script failing every frame pays for
// its own line, not for laying out the whole log again.
void TQGUI_ErrorWindow::ShowChange(TQGUI_Listbox& log, const Change& change) {
  std::vector<std::u16string> lines = Lines(visible_.back());
  const bool lastEmpty = lines.back().empty();
  // A different edit count means something else changed the list's items, so line positions are
  // unknown and the whole visible log is set again.
  if (log.ItemEdits() != logEdits_) {
    log.SetText(VisibleLog());
  } else {
    // The previous newest entry's trailing empty line was held back; it is added now, so line
    // positions match the counts Append used.
    if (lastLineHeld_) log.AppendItems({std::u16string()});
    log.EraseItems(change.erasedAt, change.erased);
    // erasedAt was counted before the oldest entries were dropped, so the moved entry is erased
    // before the top lines go.
    log.EraseItems(0, change.dropped);
    // A trailing empty line of the newest entry is held back until another entry follows it.
    if (lastEmpty) lines.pop_back();
    log.AppendItems(std::move(lines));
  }
  lastLineHeld_ = lastEmpty;
  // Recorded after this method's own edits, so they are not mistaken for changes made elsewhere.
  logEdits_ = log.ItemEdits();
}

void TQGUI_ErrorWindow::Hide() {
  if (TQGUI_Element* backdrop = Backdrop()) SetProperty(*backdrop, PROP_VISIBLE, {false});
}

void TQGUI_ErrorWindow::CopyToClipboard() const {
  std::u16string text;
  // Each "\r" between entries becomes CR LF in the copied text.
  for (char16_t c : FullLog()) {
    text += c;
    if (c == u'\r') text += u'\n';
  }
  context_.Platform().SetClipboardText(ToUtf8(text));
}

std::u16string TQGUI_ErrorWindow::FullLog() const { return Joined(full_, true); }

std::u16string TQGUI_ErrorWindow::VisibleLog() const { return Joined(visible_, false); }
