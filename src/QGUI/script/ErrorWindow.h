#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "QGUI/core/Context.h"

class TQGUI_Element;
class TQGUI_Listbox;

// The "LUA ERROR" window: ordinary elements built over each new tree, hidden until a
// script error arrives, with a word-wrapped log list and four buttons that run
// qgui_debug. The full log outlives GUI resets and goes to the clipboard; the visible
// one starts empty with each window. An error that is already in a log is shown once,
// at the end, with how many times it came.
class TQGUI_ErrorWindow {
 public:
  // Older errors are dropped beyond this many, so a script failing every frame cannot
  // grow either log without end.
  static constexpr size_t kMaxErrors = 500;
  // An error is kept to this many UTF-16 characters and a note of how many more it had,
  // so one huge error costs neither log more than its share.
  static constexpr size_t kMaxErrorLength = 2000;

  struct Entry {
    std::u16string text;
    int64_t count;
    size_t hash;   // of the text: a search of the log compares numbers first
    size_t lines;  // the list lines it takes: one more than the CRs in it
  };
  // What adding an error did to a log, in list lines: a repeat's old lines erased, or the
  // oldest lines dropped past kMaxErrors; the new entry's lines then follow at the end.
  struct Change {
    size_t erasedAt = 0;
    size_t erased = 0;
    size_t dropped = 0;
  };

  explicit TQGUI_ErrorWindow(TQGUI_Context& context) : context_(context) {}
  TQGUI_ErrorWindow(const TQGUI_ErrorWindow&) = delete;
  TQGUI_ErrorWindow& operator=(const TQGUI_ErrorWindow&) = delete;

  // Builds the window, hidden, under the context's desktop.
  void Build();
  // Adds an error to both logs, shows the visible log and brings the window to the front.
  void Show(const std::u16string& text);
  void Hide();
  // The full log with every line break as "\r\n", as UTF-8 text on the clipboard.
  void CopyToClipboard() const;

  // Each error followed by "\r"; a repeated one with " (<count> times)".
  std::u16string FullLog() const;
  // The errors since the window was built, separated by "\r".
  std::u16string VisibleLog() const;
  // The window's parts while they exist; null once their tree is gone.
  TQGUI_Element* Backdrop() const { return context_.Resolve(backdrop_); }
  TQGUI_Element* Panel() const { return context_.Resolve(panel_); }
  TQGUI_Element* Title() const { return context_.Resolve(title_); }
  TQGUI_Element* Log() const { return context_.Resolve(log_); }

 private:
  TQGUI_Element* Make(int32_t type, const TQGUI_Element& parent);
  void BuildTitle(TQGUI_Element& panel, int32_t w);
  void BuildLog(TQGUI_Element& panel, int32_t w, int32_t h);
  void BuildButtons(TQGUI_Element& panel, int32_t left, int32_t top);
  void BuildStatus(TQGUI_Element& panel, int32_t w, int32_t h);
  void ShowChange(TQGUI_Listbox& log, const Change& change);

  TQGUI_Context& context_;
  std::deque<Entry> full_;
  std::deque<Entry> visible_;
  TQGUI_ElementRef backdrop_, panel_, title_, log_;
  // The list mirrors the visible log edit by edit while no one else changed its items;
  // like any list it has no last empty line, so one the newest error ends with is held back.
  uint64_t logEdits_ = 0;
  bool lastLineHeld_ = false;
};
