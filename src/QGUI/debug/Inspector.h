#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QGUI/core/Context.h"
#include "QGUI/core/Overlay.h"

class TQGUI_Label;

// The element inspector, drawn by the toolkit over any interface. Shown, it outlines the
// element under the pointer and describes it (id, type, bounds, absolute position,
// parents, visible and enabled state, the callbacks that have code); a click pins the
// element, or unpins it. Its tree lists every element, scrolled by the wheel; a click
// on a line pins that element. Hidden, it only watches for its keys, which the tree still
// gets: scripts lose no input to it.
class TQGUI_Inspector : public TQGUI_Overlay {
 public:
  static constexpr int32_t kInspectKey = 123;  // F12
  static constexpr int32_t kTreeKey = 122;     // F11

  explicit TQGUI_Inspector(TQGUI_Context& context);
  ~TQGUI_Inspector() override;
  TQGUI_Inspector(const TQGUI_Inspector&) = delete;
  TQGUI_Inspector& operator=(const TQGUI_Inspector&) = delete;

  void Toggle();
  void ToggleTree();
  bool Shown() const { return shown_; }
  bool TreeShown() const { return treeShown_; }
  // Its own elements hold fonts of the cache a GUI reset empties; they are made anew.
  void Reset();

  // The element described: the pinned one, else the one under the pointer.
  TQGUI_Element* Inspected() const;
  TQGUI_Element* Pinned() const { return context_.Resolve(pinned_); }
  // The topmost visible element at a window point, whatever its mouse flags; the desktop
  // when no other is there, null without a desktop.
  TQGUI_Element* ElementAt(int32_t x, int32_t y) const;
  // The description and the tree as text lines, without colour codes.
  std::vector<std::string> Describe(const TQGUI_Element& element) const;
  std::vector<std::string> TreeLines() const;
  int32_t TreeFirstLine() const { return treeFirst_; }

  bool MouseMove(int32_t x, int32_t y) override;
  bool MouseDown(uint8_t button, int32_t x, int32_t y) override;
  bool MouseUp(uint8_t button, int32_t x, int32_t y) override;
  bool MouseWheel(int32_t x, int32_t y, int16_t delta) override;
  bool KeyDown(int32_t key) override;
  void Draw() override;

 private:
  struct TreeRow {
    std::string text;
    TQGUI_ElementRef element;
  };
  void MakeParts();
  std::vector<TreeRow> Tree() const;
  bool OverTree(int32_t x, int32_t y) const;
  int32_t TreeRowsShown() const;
  void DrawOutline(const TQGUI_Element& element);
  void DrawDescription(const TQGUI_Element& element);
  void DrawTree();
  void FollowInTree(const std::vector<TreeRow>& rows, const TQGUI_Element* inspected, int32_t shown);

  TQGUI_Context& context_;
  bool shown_ = false;
  bool treeShown_ = false;
  bool swallowUp_ = false;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  int32_t treeFirst_ = 0;
  TQGUI_ElementRef pointed_;
  TQGUI_ElementRef pinned_;
  TQGUI_ElementRef followed_;  // the element the tree last scrolled to
  // Outside the tree and the registry: hit tests and scripts never meet them.
  std::unique_ptr<TQGUI_Element> outline_;
  std::unique_ptr<TQGUI_Label> info_;
  std::unique_ptr<TQGUI_Label> tree_;
};
