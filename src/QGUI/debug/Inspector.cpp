/*
 * Finds, names and describes elements for the inspector. ElementAt tries the desktop's top-level
 * elements topmost first, then descends through visible children to the deepest one under the
 * point. Describe and Tree turn elements into text lines for the panels. The pointed and pinned
 * elements are held as references and resolved through the context at each use. Toggle, ToggleTree
 * and Reset change what the next Draw shows.
 */
#include "QGUI/debug/Inspector.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "QGUI/core/Callbacks.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/ElementTypes.h"
#include "QGUI/widgets/Label.h"
#include "platform/Text.h"

namespace {

constexpr size_t kCallbacksPerLine = 3;
constexpr size_t kCaptionLength = 16;

std::string TypeName(const TQGUI_Element& element) {
  if (element.Type() == TYPE_DESKTOP) return "desktop";
  // The desktop is named apart from the table, because its type number is not creatable.
  const TQGUI_ElementType* type = FindElementType(element.Type());
  return type ? type->name : "type " + std::to_string(element.Type());
}

std::string Name(const TQGUI_Element& element) { return fmt::format("{} {}", element.id, TypeName(element)); }

// A label's first line, shortened, names it better than its number; a "#" is blanked so
// that it starts no colour code in the inspector's own text.
std::string Caption(const TQGUI_Element& element) {
  const auto* label = dynamic_cast<const TQGUI_Label*>(&element);
  if (!label || label->lines.empty() || label->lines[0].empty()) return "";
  // For example, a 20-character first line keeps its first 16 characters and ends in "...".
  std::u16string first = label->lines[0].substr(0, kCaptionLength);
  std::replace(first.begin(), first.end(), u'#', u' ');
  return " \"" + ToUtf8(first) + (label->lines[0].size() > kCaptionLength ? "...\"" : "\"");
}

const char* YesNo(bool on) { return on ? "yes" : "no"; }

// Where an element's own rectangle starts: a scroll box shifts its children, not itself.
std::pair<int32_t, int32_t> Origin(const TQGUI_Element& element) {
  const TQGUI_Element* parent = element.Parent();
  return {element.x + (parent ? parent->GetAbsX() : 0), element.y + (parent ? parent->GetAbsY() : 0)};
}

bool Contains(const TQGUI_Element& element, int32_t x, int32_t y) {
  auto [ax, ay] = Origin(element);
  return x >= ax && y >= ay && x < ax + element.w && y < ay + element.h;
}

// Children are tried topmost first, the order in which input reaches them.
TQGUI_Element* Deepest(TQGUI_Element& element, int32_t x, int32_t y) {
  const auto& children = element.Children();
  // Recursion follows the first hit only, so siblings below it are never searched. A hidden or
  // deleted child is passed over, along with everything inside it.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TQGUI_Element& child = **it;
    if (child.visible && !child.Deleted() && Contains(child, x, y)) return Deepest(child, x, y);
  }
  return &element;
}

std::vector<std::string> CallbackLines(const TQGUI_Element& element) {
  std::vector<std::string> names;
  for (const TQGUI_CallbackInfo& info : Callbacks()) {
    if (element.Callback(info.id).empty()) continue;
    // The first nine characters of each callback's name are cut off, and its id follows in
    // brackets.
    names.push_back(fmt::format("{}({})", std::string_view(info.name).substr(9), int(info.id)));
  }
  if (names.empty()) return {"callbacks: none"};
  std::vector<std::string> lines;
  // Names go three to a line. For example, seven names make lines of 3, 3 and 1, and continuation
  // lines are indented by the width of "callbacks: " so they stay aligned.
  for (size_t i = 0; i < names.size(); i += kCallbacksPerLine) {
    auto end = names.begin() + ptrdiff_t(std::min(names.size(), i + kCallbacksPerLine));
    lines.push_back((i == 0 ? "callbacks: " : "           ") +
                    fmt::format("{}", fmt::join(names.begin() + ptrdiff_t(i), end, " ")));
  }
  return lines;
}

}  // namespace

TQGUI_Inspector::TQGUI_Inspector(TQGUI_Context& context) : context_(context) {}

TQGUI_Inspector::~TQGUI_Inspector() = default;

void TQGUI_Inspector::Toggle() {
  shown_ = !shown_;
  pinned_ = {};
  // Replaying the last pointer position fills pointed_ at once, without waiting for the mouse to
  // move.
  if (shown_) MouseMove(mouseX_, mouseY_);
}

void TQGUI_Inspector::ToggleTree() {
  treeShown_ = !treeShown_;
  // Showing the tree also shows the inspector; hiding the tree leaves the inspector as it is.
  if (treeShown_ && !shown_) Toggle();
}

void TQGUI_Inspector::Reset() {
  // Dropping outline_ makes MakeParts build all three parts anew at the next Draw.
  outline_.reset();
  info_.reset();
  tree_.reset();
  pointed_ = pinned_ = {};
  treeFirst_ = 0;
}

TQGUI_Element* TQGUI_Inspector::Inspected() const {
  // A pinned element that no longer resolves falls back to the pointed one.
  if (TQGUI_Element* pinned = context_.Resolve(pinned_)) return pinned;
  return context_.Resolve(pointed_);
}

TQGUI_Element* TQGUI_Inspector::ElementAt(int32_t x, int32_t y) const {
  TQGUI_Desktop* desktop = context_.Desktop();
  if (!desktop) return nullptr;
  const auto& top = desktop->TopLevelElements();
  for (auto it = top.rbegin(); it != top.rend(); ++it)
    if ((*it)->visible && Contains(**it, x, y)) return Deepest(**it, x, y);
  // Only when no top-level element contains the point is the desktop's own subtree searched.
  return Deepest(*desktop, x, y);
}

std::vector<std::string> TQGUI_Inspector::Describe(const TQGUI_Element& e) const {
  auto [ax, ay] = Origin(e);
  std::string parents;
  // Parents run nearest first, joined by " < ". An element without a parent shows whether it sits
  // on the desktop.
  for (const TQGUI_Element* p = e.Parent(); p; p = p->Parent()) parents += (parents.empty() ? "" : " < ") + Name(*p);
  std::vector<std::string> lines = {
      Name(e) + Caption(e),
      fmt::format("bounds: {}, {}  {} x {}", e.x, e.y, e.w, e.h),
      fmt::format("absolute: {}, {}", ax, ay),
      "parents: " + (parents.empty() ? std::string(e.TopLevel() ? "desktop (top level)" : "none") : parents),
      fmt::format("visible: {}  enabled: {}", YesNo(e.IsVisibleInTree()), YesNo(e.IsEnabledInTree())),
  };
  for (std::string& line : CallbackLines(e)) lines.push_back(std::move(line));
  lines.push_back(context_.Resolve(pinned_) == &e ? "pinned: click to release" : "click to pin");
  return lines;
}

std::vector<TQGUI_Inspector::TreeRow> TQGUI_Inspector::Tree() const {
  std::vector<TreeRow> rows;
  // The generic lambda takes itself as an argument so it can recurse. Each level indents two more
  // spaces.
  auto add = [&](auto& self, const TQGUI_Element& e, int depth) -> void {
    std::string text = std::string(size_t(depth) * 2, ' ') + Name(e) + Caption(e) + (e.visible ? "" : " (hidden)");
    rows.push_back({std::move(text), context_.RefTo(e)});
    for (const auto& child : e.Children()) self(self, *child, depth + 1);
  };
  if (TQGUI_Desktop* desktop = context_.Desktop()) {
    // The desktop's subtree comes first at depth 0. Its top-level elements follow, each at depth
    // 1. MouseDown and FollowInTree index rows in this same order.
    add(add, *desktop, 0);
    for (const auto& top : desktop->TopLevelElements()) add(add, *top, 1);
  }
  return rows;
}

std::vector<std::string> TQGUI_Inspector::TreeLines() const {
  std::vector<std::string> lines;
  // The row texts are moved out of the temporary rows, and their references are discarded.
  for (TreeRow& row : Tree()) lines.push_back(std::move(row.text));
  return lines;
}
