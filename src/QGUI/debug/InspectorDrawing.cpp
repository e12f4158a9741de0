// The inspector's input and drawing.
#include <algorithm>

#include "QGUI/core/Desktop.h"
#include "QGUI/debug/Inspector.h"
#include "QGUI/widgets/Label.h"
#include "font/FontBase.h"
#include "platform/Text.h"

namespace {

// The font specification both panels are loaded with.
const char kFont[] = "Courier New_70_Fixed_16_2.DFF;0.25;0.2;0.6;1";
// Put in front of the inspected element's tree line as a colour code.
const char kMark[] = "#C33D9FF";  // the inspected element's line in the tree
constexpr int32_t kTreeWidth = 300;
// kMargin keeps the tree panel away from the desktop's edges. kPadding is the panels' text margin
// and also comes off each measured line height.
constexpr int32_t kMargin = 8;
constexpr int32_t kPadding = 4;
// Tree lines scrolled per wheel notch of 120.
constexpr int32_t kWheelLines = 3;
constexpr int32_t kPointerGap = 16;

std::unique_ptr<TQGUI_Label> Panel(TQGUI_Context& context) {
  // Made with no parent and not top level, so the panel lives outside the tree.
  auto label = std::make_unique<TQGUI_Label>(context, nullptr, false);
  label->SetFontSpec(kFont);
  label->font.col = {0.92f, 0.95f, 1, 1};
  label->col1 = {0.04f, 0.05f, 0.08f, 0.9f};
  label->borderType = 1;
  label->borderColour = {0.33f, 0.6f, 1, 1};
  label->SetHeight(20);
  label->textMargin = kPadding;
  label->vAlign = ALIGN_TOP;
  return label;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined with \r between them and none after the last.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r") + line;
  return text;
}

}  // namespace

void TQGUI_Inspector::MakeParts() {
  // The three parts are made together, so outline_ alone says whether they exist.
  if (outline_) return;
  outline_ = std::make_unique<TQGUI_Element>(context_, nullptr, false);
  outline_->col1 = {1, 0.85f, 0.2f, 0.14f};
  outline_->borderType = 2;
  outline_->borderSize = 2;
  outline_->borderColour = {1, 0.85f, 0.2f, 1};
  info_ = Panel(context_);
  tree_ = Panel(context_);
}

bool TQGUI_Inspector::KeyDown(int32_t key) {
  if (key == kInspectKey) Toggle();
  // Both keys are checked, and false lets the tree get them too.
  if (key == kTreeKey) ToggleTree();
  return false;
}

bool TQGUI_Inspector::MouseMove(int32_t x, int32_t y) {
  mouseX_ = x;
  // The pointer is recorded even while the inspector is hidden, so Toggle can replay it. Over the
  // tree, pointed_ is kept, so the description does not switch to the panel's position.
  mouseY_ = y;
  if (!shown_ || OverTree(x, y)) return false;
  if (TQGUI_Element* element = ElementAt(x, y)) pointed_ = context_.RefTo(*element);
  return false;
}

// A click pins what it is on, or releases the element pinned; on the tree, the line's.
bool TQGUI_Inspector::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!shown_) return false;
  // The matching MouseUp is swallowed as well, so the tree never sees half a click.
  swallowUp_ = true;
  TQGUI_Element* target = ElementAt(x, y);
  if (OverTree(x, y)) {
    std::vector<TreeRow> rows = Tree();
    // The row height is LinesHeight(1) less both paddings, at least 1. For example, with a height
    // of 24, rows are 16 pixels. A click at y=60 with treeFirst_ 5 gives (60-8-4)/16 = 3, so row
    // 8.
    size_t row = size_t(treeFirst_ + (y - kMargin - kPadding) / std::max(1, tree_->LinesHeight(1) - 2 * kPadding));
    target = row < rows.size() ? context_.Resolve(rows[row].element) : nullptr;
  }
  // A click past the last row, or on an element that no longer resolves, is still swallowed but
  // changes no pin.
  if (!target) return true;
  pinned_ = context_.Resolve(pinned_) == target ? TQGUI_ElementRef{} : context_.RefTo(*target);
  return true;
}

bool TQGUI_Inspector::MouseUp(uint8_t, int32_t, int32_t) {
  bool swallowed = swallowUp_;
  swallowUp_ = false;
  return swallowed;
}

bool TQGUI_Inspector::MouseWheel(int32_t x, int32_t y, int16_t delta) {
  if (!OverTree(x, y)) return false;
  int32_t last = std::max(0, int32_t(Tree().size()) - TreeRowsShown());
  // Integer division means a delta under 120 scrolls nothing. A positive delta moves toward the
  // top: one notch of 120 takes 3 off treeFirst_, clamped to 0..last.
  treeFirst_ = std::clamp(treeFirst_ - delta / 120 * kWheelLines, 0, last);
  return true;
}

bool TQGUI_Inspector::OverTree(int32_t x, int32_t y) const {
  const TQGUI_Desktop* desktop = context_.Desktop();
  // This is false until the first Draw has made tree_, so until then wheel and clicks reach the
  // tree.
  if (!shown_ || !treeShown_ || !desktop || !tree_) return false;
  return x >= desktop->w - kMargin - kTreeWidth && x < desktop->w - kMargin && y >= kMargin && y < desktop->h - kMargin;
}

int32_t TQGUI_Inspector::TreeRowsShown() const {
  const TQGUI_Desktop* desktop = context_.Desktop();
  if (!tree_ || !desktop) return 1;
  int32_t line = std::max(1, tree_->LinesHeight(1) - 2 * kPadding);
  // For example, a 600-pixel desktop with 16-pixel rows fits (600-16-8)/16 = 36 rows.
  return std::max(1, (desktop->h - 2 * kMargin - 2 * kPadding) / line);
}

void TQGUI_Inspector::Draw() {
  const TQGUI_Desktop* desktop = context_.Desktop();
  if (!shown_ || !desktop) return;
  MakeParts();
  TQGUI_Element* inspected = Inspected();
  // The outline is drawn first and the description last, so the description panel stays above the
  // tree panel.
  if (inspected) DrawOutline(*inspected);
  if (treeShown_) DrawTree();
  if (inspected) DrawDescription(*inspected);
}

void TQGUI_Inspector::DrawOutline(const TQGUI_Element& element) {
  const TQGUI_Element* parent = element.Parent();
  // This places the outline the way Origin does: the element's offset plus its parent's absolute
  // position.
  outline_->SetBounds(element.x + (parent ? parent->GetAbsX() : 0), element.y + (parent ? parent->GetAbsY() : 0),
                      element.w, element.h);
  outline_->Render();
}

// Beside the pointer, kept inside the render area.
void TQGUI_Inspector::DrawDescription(const TQGUI_Element& element) {
  const TQGUI_Desktop& desktop = *context_.Desktop();
  std::vector<std::string> lines = Describe(element);
  info_->SetText(ToUtf16(Joined(lines)));
  // Without a loaded font the text cannot be measured, so nothing is drawn.
  if (!info_->LoadFont()) return;
  int32_t width = 0;
  for (const std::u16string& line : info_->lines)
    width = std::max(width, info_->font.font->TextWidth(line, info_->font.charGap));
  // The widest line plus both paddings and 4 more pixels.
  int32_t w = width + 2 * kPadding + 4;
  int32_t h = info_->LinesHeight(lines.size());
  int32_t x = std::clamp(mouseX_ + kPointerGap, 0, std::max(0, desktop.w - w));
  // For example, on an 800x600 desktop with the pointer at (700,580) and a 250x100 panel, x clamps
  // to 550. The panel does not fit below the pointer, so it goes above at y 464.
  int32_t y = mouseY_ + kPointerGap + h <= desktop.h ? mouseY_ + kPointerGap : std::max(0, mouseY_ - kPointerGap - h);
  info_->SetBounds(x, y, w, h);
  info_->Render();
}

// A newly inspected element's line is scrolled into the middle of the tree when it is out
// of sight; the wheel moves freely until the next one.
void TQGUI_Inspector::FollowInTree(const std::vector<TreeRow>& rows, const TQGUI_Element* inspected, int32_t shown) {
  TQGUI_ElementRef ref = inspected ? context_.RefTo(*inspected) : TQGUI_ElementRef{};
  // The scroll happens only when the inspected element changes, so the wheel is not fought on
  // every frame.
  if (ref == followed_) return;
  followed_ = ref;
  auto row = std::find_if(rows.begin(), rows.end(), [&](const TreeRow& r) { return r.element == ref; });
  int32_t index = int32_t(row - rows.begin());
  // For example, index 50 with 36 rows shown sets treeFirst_ to 32. A negative result is clamped
  // afterwards by DrawTree.
  if (row != rows.end() && (index < treeFirst_ || index >= treeFirst_ + shown)) treeFirst_ = index - shown / 2;
}

void TQGUI_Inspector::DrawTree() {
  const TQGUI_Desktop& desktop = *context_.Desktop();
  std::vector<TreeRow> rows = Tree();
  // The font is loaded before TreeRowsShown, which measures the panel's line height.
  tree_->LoadFont();  // the rows that fit follow from its line height
  int32_t shown = TreeRowsShown();
  const TQGUI_Element* inspected = Inspected();
  FollowInTree(rows, inspected, shown);
  treeFirst_ = std::clamp(treeFirst_, 0, std::max(0, int32_t(rows.size()) - shown));
  std::string text;
  for (int32_t i = treeFirst_; i < std::min<int32_t>(int32_t(rows.size()), treeFirst_ + shown); ++i) {
    bool marked = inspected && context_.Resolve(rows[size_t(i)].element) == inspected;
    text += (text.empty() ? "" : "\r") + (marked ? kMark + rows[size_t(i)].text : rows[size_t(i)].text);
  }
  tree_->SetText(ToUtf16(text));
  tree_->SetBounds(desktop.w - kMargin - kTreeWidth, kMargin, kTreeWidth, desktop.h - 2 * kMargin);
  // Clipping keeps the last row shown inside the panel.
  tree_->scissor = true;
  tree_->Render();
}
