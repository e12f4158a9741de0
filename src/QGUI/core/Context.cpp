/*
 * Runs the GUI context: it fills in missing services, creates the desktop, places and deletes
 * elements, and routes host input to the overlay first and to the desktop otherwise. Every host
 * entry point holds a Guard, so an element deleted during a callback waits in the graveyard until
 * the outermost guard ends and Collect frees it. The state pointers (hover, pressed, focus and the
 * two hint pointers) are listed in kObservers, so Forget and Reset clear them in one loop. The
 * floating hint works as a small timer machine, driven by OfferHint, by mouse moves and by
 * AdvanceHint once per frame.
 */
#include "QGUI/core/Context.h"

#include <algorithm>
#include <cstdlib>

#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/Overlay.h"
#include "font/FontManager.h"
#include "platform/Clock.h"
#include "script/LuaHost.h"

namespace {

// A resting pointer that moves less than this keeps waiting for its hint.
constexpr int32_t kHintSlack = 4;

}  // namespace

// Pointers to the five element-pointer members, so one loop can clear any of them; a new observing
// member must be added here and the array size raised.
const std::array<TQGUI_Element * TQGUI_Context::*, 5> TQGUI_Context::kObservers = {
    &TQGUI_Context::hover_, &TQGUI_Context::pressed_, &TQGUI_Context::keyboardFocus_, &TQGUI_Context::hintCandidate_,
    &TQGUI_Context::hintShown_};

TQGUI_Context::TQGUI_Context(TQGUI_Services services) : services_(std::move(services)) {
  // Missing functions get defaults, so callers never test them; the double-click default asks
  // Platform() at call time, which gives the host's platform or the context's own.
  if (!services_.frameDelta) services_.frameDelta = [] { return 0.0; };
  if (!services_.tickCount) services_.tickCount = TickCount;
  if (!services_.doubleClickTime) services_.doubleClickTime = [this] { return Platform().DoubleClickTime(); };
}

TQGUI_Context::~TQGUI_Context() {
  // Zeroing the count makes Reset free the tree at once instead of moving it to a graveyard that
  // nothing would empty after this.
  guards_ = 0;
  Reset();
}

TQGUI_Context::Guard::~Guard() {
  // Only the outermost guard collects; nested guards just decrement.
  if (--context_.guards_ == 0) context_.Collect();
}

void TQGUI_Context::Collect() {
  // Freeing may run no Lua, but an element's destructor must not see a half-emptied list.
  std::vector<std::unique_ptr<TQGUI_Element>> dead = std::move(graveyard_);
  // A moved-from vector is in an unspecified state, so clear() makes the graveyard empty for
  // certain; the elements in dead are freed when it goes out of scope.
  graveyard_.clear();
}

TQGUI_Desktop& TQGUI_Context::CreateDesktop() {
  desktop_ = std::make_unique<TQGUI_Desktop>(*this);
  // The hidden element is a non-top-level child of the desktop, given id -1 and made invisible.
  TQGUI_Element& hidden = Create<TQGUI_Element>(desktop_.get(), true);
  hidden.id = -1;
  hidden.visible = false;
  registry_.RegisterDesktop(*desktop_);
  return *desktop_;
}

void TQGUI_Context::Reset() {
  reloadRequested = false;
  // The tree and orphans are moved out first, so desktop_ and orphans_ are already empty while the
  // old elements are marked or destroyed.
  std::unique_ptr<TQGUI_Desktop> desktop = std::move(desktop_);
  std::vector<std::unique_ptr<TQGUI_Element>> orphans = std::move(orphans_);
  if (guards_ > 0) {
    // Code of the old tree may still be running; it goes when that code is done.
    if (desktop) {
      desktop->MarkDeleted();
      graveyard_.push_back(std::move(desktop));
    }
    for (auto& orphan : orphans) {
      orphan->MarkDeleted();
      graveyard_.push_back(std::move(orphan));
    }
  } else {
    // Without a guard, everything is freed now, including what earlier guarded calls left in the
    // graveyard.
    desktop.reset();
    orphans.clear();
    graveyard_.clear();
  }
  registry_.Clear();
  for (TQGUI_Element* TQGUI_Context::*observer : kObservers) this->*observer = nullptr;
  pressedButton_ = 0;
  if (services_.fonts && guards_ == 0) services_.fonts->ClearFonts();
}

void TQGUI_Context::Place(std::unique_ptr<TQGUI_Element> element) {
  TQGUI_Element* parent = element->Parent();
  // A top-level element goes to the desktop only once the desktop exists; a top-level element made
  // before CreateDesktop, or a non-top-level one without a parent, lands in orphans_.
  if (element->TopLevel() && desktop_) {
    desktop_->AddTopLevel(std::move(element));
  } else if (parent && !element->TopLevel()) {
    parent->AddChild(std::move(element));
  } else {
    orphans_.push_back(std::move(element));
  }
}

void TQGUI_Context::Delete(TQGUI_Element& element) {
  // The desktop itself and already-deleted elements are ignored, so a second Delete of the same
  // element does nothing.
  if (&element == desktop_.get() || element.Deleted()) return;
  std::unique_ptr<TQGUI_Element> taken;
  // The owner is searched in this order: the desktop's top-level list, the parent's children, then
  // the orphans; an element found nowhere is left untouched.
  if (element.TopLevel() && desktop_) taken = desktop_->TakeTopLevel(element);
  if (!taken && element.Parent()) taken = element.Parent()->TakeChild(element);
  if (!taken) {
    auto it = std::find_if(orphans_.begin(), orphans_.end(), [&](const auto& e) { return e.get() == &element; });
    if (it == orphans_.end()) return;
    taken = std::move(*it);
    orphans_.erase(it);
  }
  taken->MarkDeleted();
  // Without a guard, taken is destroyed when this call returns, freeing the subtree immediately.
  if (guards_ > 0) graveyard_.push_back(std::move(taken));
}

TQGUI_ElementRef TQGUI_Context::RefTo(const TQGUI_Element& element) const { return {element.id, element.Serial()}; }

TQGUI_Element* TQGUI_Context::Resolve(const TQGUI_ElementRef& ref) const {
  TQGUI_Element* element = registry_.Find(ref.id);
  // Both the id and the serial must match: a ref {5, 12} to a deleted element resolves to null
  // even after a new element registers id 5 with serial 40.
  return element && element->Serial() == ref.serial ? element : nullptr;
}

void TQGUI_Context::Forget(const TQGUI_Element& element) {
  // A hint shown for it goes at the next frame.
  if (hintShown_ == &element) hideHintPending_ = true;
  for (TQGUI_Element* TQGUI_Context::*observer : kObservers)
    if (this->*observer == &element) this->*observer = nullptr;
}

void TQGUI_Context::RunLua(const std::string& code, const std::string& task) {
  if (services_.lua) services_.lua->DoString(code, task);
}

void TQGUI_Context::Report(std::string_view source, std::string_view message) const {
  if (services_.lua) services_.lua->ReportError(source, message);
}

TQGUI_Context::TypeHook TQGUI_Context::SetTypeHook(int32_t type, TypeHook hook) {
  TypeHook previous = std::move(typeHooks_[type]);
  typeHooks_[type] = std::move(hook);
  return previous;
}

void TQGUI_Context::RunTypeHook(TQGUI_Element& element) const {
  auto it = typeHooks_.find(element.Type());
  if (it != typeHooks_.end() && it->second) it->second(element);
}

// ---- Host entry points

void TQGUI_Context::MouseMove(int32_t x, int32_t y) {
  if (!desktop_) return;
  Guard guard(*this);
  // An overlay that reports the event handled keeps it from the desktop and, for a move, from the
  // hint slack check.
  if (overlay && overlay->MouseMove(x, y)) return;
  desktop_->RouteMouseMove(x, y);
  // While a hint waits, a move of more than kHintSlack pixels on either axis restarts the wait
  // from the new point: from (100, 100), a move to (103, 104) keeps the timer, while a move to
  // (105, 100) resets it.
  if (hintCandidate_ && (std::abs(x - hintX) > kHintSlack || std::abs(y - hintY) > kHintSlack)) {
    hintTimer = 0;
    hintX = x;
    hintY = y;
  }
}

void TQGUI_Context::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (!desktop_) return;
  Guard guard(*this);
  if (overlay && overlay->MouseDown(button, x, y)) return;
  desktop_->RouteMouseDown(button, x, y);
}

void TQGUI_Context::MouseUp(uint8_t button, int32_t x, int32_t y) {
  if (!desktop_) return;
  Guard guard(*this);
  if (overlay && overlay->MouseUp(button, x, y)) return;
  desktop_->RouteMouseUp(button, x, y);
}

void TQGUI_Context::MouseWheel(int32_t x, int32_t y, int16_t delta) {
  if (!desktop_) return;
  Guard guard(*this);
  if (overlay && overlay->MouseWheel(x, y, delta)) return;
  desktop_->RouteMouseWheel(x, y, delta);
}

void TQGUI_Context::KeyDown(int32_t key) {
  if (!desktop_) return;
  Guard guard(*this);
  if (overlay && overlay->KeyDown(key)) return;
  desktop_->RouteKeyDown(key);
}

void TQGUI_Context::KeyUp(int32_t key) {
  if (!desktop_) return;
  Guard guard(*this);
  // Key-up and character events skip the overlay and go straight to the desktop.
  desktop_->RouteKeyUp(key);
}

void TQGUI_Context::KeyChar(char16_t code) {
  if (!desktop_) return;
  Guard guard(*this);
  desktop_->RouteKeyChar(code);
}

void TQGUI_Context::MouseLeave() {
  if (!desktop_) return;
  Guard guard(*this);
  hintCandidate_ = nullptr;
  hintTimer = 0;
  if (hintShown_) {
    hintShown_ = nullptr;
    RunLua("HideFloatingHint();");
  }
  TQGUI_Element* left = hover_;
  if (!left) return;
  hover_ = nullptr;
  left->mouseOver = false;
  // The offset comes from the pointer position the desktop last recorded, taken relative to the
  // element's absolute origin.
  const int32_t x = desktop_->mouseX - left->GetAbsX(), y = desktop_->mouseY - left->GetAbsY();
  left->Fire(CALLBACK_MOUSELEAVE,
             {{"%id", std::to_string(left->id)}, {"%x", std::to_string(x)}, {"%y", std::to_string(y)}});
}

void TQGUI_Context::Resize(int32_t width, int32_t height) {
  if (!desktop_) return;
  Guard guard(*this);
  desktop_->SetBounds(0, 0, width, height);
}

void TQGUI_Context::Render() {
  if (!desktop_) return;
  Guard guard(*this);
  AdvanceHint(services_.frameDelta());
  // AdvanceHint can run Lua, so the desktop is checked again before drawing.
  if (desktop_) desktop_->Render();
  if (overlay) overlay->Draw();
}

// ---- Floating hint

void TQGUI_Context::OfferHint(TQGUI_Element& element, int32_t ax, int32_t ay) {
  // hintTimer counts two things: upwards while a candidate waits, and downwards from
  // kHintShownTime after a hint appears.
  if (hintCandidate_ == &element) return;
  // With no candidate waiting and time left on a recently shown hint, a different element shows
  // its hint at once instead of waiting again.
  if (!hintCandidate_ && hintTimer > 0 && hintShown_ != &element) {
    ShowHint(element, ax, ay);
    return;
  }
  hintCandidate_ = &element;
  hintTimer = 0;
  hintX = ax;
  hintY = ay;
}

void TQGUI_Context::ShowHint(TQGUI_Element& element, int32_t ax, int32_t ay) {
  RunLua("DoFloatingHint(" + TLUA::QuoteWideString(element.hint) + "," + std::to_string(ax) + "," + std::to_string(ay) +
         ")");
  hintTimer = kHintShownTime;
  // The Lua call may delete the element, so it is recorded as shown only if it is not marked
  // deleted.
  hintShown_ = element.Deleted() ? nullptr : &element;
}

void TQGUI_Context::HideHintIfLeft(const TQGUI_Element& element) {
  // The shown hint is hidden once routing reaches an element that is neither the shown one nor the
  // hover element, unless another element is waiting to show.
  if (hintCandidate_ || !hintShown_ || hintShown_ == &element || hover_ == &element) return;
  hintShown_ = nullptr;
  RunLua("HideFloatingHint();");
}

void TQGUI_Context::WithdrawHint(const TQGUI_Element& element) {
  if (hintCandidate_ == &element) {
    hintCandidate_ = nullptr;
    hintTimer = 0;
  }
  if (hintShown_ != &element) return;
  hintShown_ = nullptr;
  RunLua("HideFloatingHint();");
}

// The candidate shows its hint once the pointer has rested on it for the delay; a
// shown hint's time runs down, and while it lasts the next element shows at once.
void TQGUI_Context::AdvanceHint(double seconds) {
  if (hideHintPending_) {
    hideHintPending_ = false;
    RunLua("HideFloatingHint();");
  }
  if (!hintCandidate_) {
    // With no candidate, a shown hint's time runs down and stops at zero.
    hintTimer = std::max<long double>(0, hintTimer - seconds);
    return;
  }
  // The candidate has lost the hover, so its wait is dropped.
  if (hover_ != hintCandidate_) {
    hintCandidate_ = nullptr;
    hintTimer = 0;
    return;
  }
  hintTimer += seconds;
  // With kHintDelay at 0.5 and frames of 0.2 s, the timer reads 0.2, 0.4, then 0.6, so the hint
  // shows on the third frame.
  if (hintTimer < kHintDelay) return;
  TQGUI_Element& element = *hintCandidate_;
  hintCandidate_ = nullptr;
  // The candidate is cleared first, so the timer afterwards runs down as shown time; the desktop's
  // current pointer is preferred over the resting point.
  ShowHint(element, desktop_ ? desktop_->mouseX : hintX, desktop_ ? desktop_->mouseY : hintY);
}
