/*
 * Keeps the clip rectangles of nested drawing. PushScissor bounds a rectangle, Push cuts it to the
 * top entry and stores it, and the cut rectangle is then handed to the renderer; PopScissor undoes
 * this. Push and Pop can also be used alone, without touching the renderer. Without a renderer,
 * rectangles are only stored.
 */
#include "QGUI/core/Scissor.h"

#include <algorithm>
#include <limits>

#include "gl/OGLRenderer.h"

namespace {

// Corners are computed in 64 bits so huge rectangles cannot overflow.
int64_t Clamp(int64_t value, int64_t low, int64_t high) { return value < low ? low : (value > high ? high : value); }

// Narrows a 64-bit value to int32 by saturating rather than wrapping.
int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(Clamp(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

TQGUI_Scissor_Stack::TQGUI_Scissor_Stack(TOGL_Renderer* renderer) : renderer_(renderer) {}

TQGUI_Scissor_Stack::~TQGUI_Scissor_Stack() = default;

void TQGUI_Scissor_Stack::PushScissor(int64_t x, int64_t y, int64_t width, int64_t height) {
  // Each corner is cut to within 2^30 of the origin before it is narrowed. A negative size counts
  // as zero, so the far corner never lies before the near one.
  constexpr int64_t kReach = int64_t(1) << 30;
  const int64_t x1 = Clamp(x, -kReach, kReach), y1 = Clamp(y, -kReach, kReach);
  const int64_t x2 = Clamp(x + std::max<int64_t>(width, 0), -kReach, kReach);
  const int64_t y2 = Clamp(y + std::max<int64_t>(height, 0), -kReach, kReach);
  TQGUIScissorRect rect{int32_t(x1), int32_t(y1), int32_t(x2 - x1), int32_t(y2 - y1)};
  Push(rect);
  if (!renderer_) return;
  renderer_->SetScissorTopLeft(rect.x, rect.y, rect.width, rect.height);
  // Only the first push switches clipping on; deeper pushes just replace the rectangle.
  if (Count() == 1) renderer_->EnableScissor(true);
}

void TQGUI_Scissor_Stack::PopScissor() {
  TQGUIScissorRect rect;
  bool remaining = Pop(rect);
  if (!renderer_) return;
  if (remaining)
    renderer_->SetScissorTopLeft(rect.x, rect.y, rect.width, rect.height);
  else
    renderer_->EnableScissor(false);
}

// A negative size holds nothing; it is stored as 0 so glScissor never rejects it.
void TQGUI_Scissor_Stack::Push(TQGUIScissorRect& rect) {
  rect.width = std::max(rect.width, 0);
  rect.height = std::max(rect.height, 0);
  if (!entries_.empty()) {
    const TQGUIScissorRect& top = entries_.back();
    // For example, with top {10,10,100,50} and rect {50,40,100,100}, the right and lower edges
    // clamp to 110 and 60, giving {50,40,60,20}. A rect wholly outside the top one ends up with
    // zero width or height.
    int64_t left = top.x, upper = top.y;
    int64_t right = left + top.width, lower = upper + top.height;
    int64_t x1 = Clamp(rect.x, left, right), y1 = Clamp(rect.y, upper, lower);
    int64_t x2 = Clamp(int64_t(rect.x) + rect.width, left, right);
    int64_t y2 = Clamp(int64_t(rect.y) + rect.height, upper, lower);
    rect = {ToInt32(x1), ToInt32(y1), ToInt32(x2 - x1), ToInt32(y2 - y1)};
  }
  // Capacity grows by kGrowth entries at a time instead of by the vector's own growth.
  if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + kGrowth);
  entries_.push_back(rect);
}

bool TQGUI_Scissor_Stack::Pop(TQGUIScissorRect& rect) {
  // Popping the last rectangle, or popping an empty stack, leaves the stack empty and returns
  // false. PopScissor takes that as its cue to switch clipping off.
  if (entries_.size() < 2) {
    entries_.clear();
    return false;
  }
  entries_.pop_back();
  rect = entries_.back();
  return true;
}

void TQGUI_Scissor_Stack::Clear(bool release) {
  // The swap with an empty vector is what gives the memory back; clear() alone keeps the capacity.
  if (release)
    std::vector<TQGUIScissorRect>().swap(entries_);
  else
    entries_.clear();
}
