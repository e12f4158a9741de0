/*
 * Implements the base element: deletion marking and destruction, bounds with anchor-driven
 * resizing of children, flags resolved up the parent chain, child ordering, texture slots, Lua
 * callbacks with placeholder substitution, and scroll-bar references. The context deletes an
 * element by calling MarkDeleted, which unregisters the whole subtree while the objects may live
 * on; the destructor later forgets state references and releases textures. Size changes flow down
 * through ParentResized and set resizePending, and Resized then fires the callback and tells the
 * parent. Callback code is stored per callback number and runs through the context's Lua host.
 */
#include "QGUI/core/Element.h"

#include <algorithm>
#include <cctype>

#include "QGUI/core/Callbacks.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/resources/TextureManager.h"
#include "gl/OGLRenderer.h"
#include "gl/Shader.h"

namespace {

const std::string kNoCode;
// The slot name that marks a texture the element does not own, so releasing the slot never deletes
// it.
const char kNoDelete[] = "<NODELETE>";

// Replaces every occurrence of `pattern` in `text`, ignoring ASCII case. The result is
// built in one pass: replacing in place moves the rest of the text at each occurrence.
void ReplaceIgnoringCase(std::string& text, std::string_view pattern, std::string_view value) {
  if (pattern.empty()) return;
  auto same = [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); };
  std::string result;
  auto at = text.cbegin();
  for (;;) {
    auto found = std::search(at, text.cend(), pattern.begin(), pattern.end(), same);
    // When nothing matches, text is left untouched and no copy is built.
    if (found == text.cend() && at == text.cbegin()) return;
    result.append(at, found);
    if (found == text.cend()) break;
    result += value;
    // For text "x=%ID", pattern "%id" and value "7", the result is "x=7".
    at = found + ptrdiff_t(pattern.size());
  }
  text = std::move(result);
}

std::string Number(int64_t value) { return std::to_string(value); }

}  // namespace

TQGUI_Element::TQGUI_Element(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : context_(context), parent_(parent), topLevel_(topLevel), serial_(context.NextSerial()) {
  slots_[SLOT_MAIN].linear = true;
  slots_[SLOT_EDGES].name = "corners2.png";
  slots_[SLOT_EDGES].linear = true;
}

TQGUI_Element::~TQGUI_Element() {
  context_.Forget(*this);
  for (TQGUITexSlot& slot : slots_) ReleaseSlot(slot);
  while (!children_.empty()) children_.pop_back();
  context_.Registry().Unregister(id, *this);
}

int TQGUI_Element::Depth() const {
  int depth = 0;
  for (const TQGUI_Element* e = parent_; e; e = e->parent_) ++depth;
  return depth;
}

void TQGUI_Element::MarkDeleted() {
  // Marking is recursive: the whole subtree leaves the registry and the context's state at once,
  // though the objects live until they are freed.
  deleted_ = true;
  context_.Forget(*this);
  context_.Registry().Unregister(id, *this);
  for (auto& child : children_) child->MarkDeleted();
}

// ---- Bounds and anchoring

void TQGUI_Element::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  x = left;
  y = top;
  SetWidth(width);
  SetHeight(height);
}

void TQGUI_Element::SetWidth(int32_t width) {
  TQGUIRect before = GetBounds();
  // Children are told the bounds from before the change, and resizePending is raised only when the
  // width really changed.
  bool changed = width != w;
  w = width;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ParentResized(before);
  if (changed) resizePending = true;
}

void TQGUI_Element::SetHeight(int32_t height) {
  TQGUIRect before = GetBounds();
  bool changed = height != h;
  h = height;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ParentResized(before);
  if (changed) resizePending = true;
}

void TQGUI_Element::ParentResized(const TQGUIRect& old) {
  // The default left-and-top anchoring keeps both position and size, so there is nothing to do.
  if (!parent_ || (anchors.left && anchors.top && !anchors.right && !anchors.bottom)) return;
  TQGUIRect before = GetBounds();
  // Per axis: an element anchored on the far side only moves, one anchored on both sides
  // stretches, and one anchored on neither moves by half to stay centred. If the parent grows from
  // 200 to 300 wide, a right-anchored element moves 100, a left-and-right one widens by 100, and
  // an unanchored one moves 50.
  auto follow = [](bool nearSide, bool farSide, int32_t difference, int32_t& position, int32_t& size) {
    if (farSide) {
      (nearSide ? size : position) += difference;
    } else if (!nearSide) {
      position += difference / 2;
    }
  };
  follow(anchors.left, anchors.right, parent_->w - old.w, x, w);
  follow(anchors.top, anchors.bottom, parent_->h - old.h, y, h);
  // Children are told only when this element's size changed; a pure move leaves their relative
  // layout alone.
  if (w != before.w || h != before.h) {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ParentResized(before);
  }
  if (GetBounds() != before) resizePending = true;
}

void TQGUI_Element::Resized() {
  Fire(CALLBACK_RESIZED, {{"%id", Number(id)}});
  // The callback may delete this element, so the parent is told only if it was not deleted.
  if (parent_ && !deleted_) parent_->ChildResized(*this);
}

void TQGUI_Element::ChildResized(TQGUI_Element&) {}
void TQGUI_Element::UpdateScrollInfo() { scrollInfoDirty = false; }
void TQGUI_Element::SetWordWrap(bool on) { wordWrap = on; }
void TQGUI_Element::ToChildCoords(int32_t&, int32_t&) const {}
void TQGUI_Element::ScrollPositionChanged(int32_t, TQGUI_Element&) {}

// The absolute position is the sum of offsets up the parent chain.
int32_t TQGUI_Element::GetAbsX() const { return x + (parent_ ? parent_->GetAbsX() : 0); }
int32_t TQGUI_Element::GetAbsY() const { return y + (parent_ ? parent_->GetAbsY() : 0); }

// ---- Flags

void TQGUI_Element::SetVisible(bool on) {
  // Only a change from visible to hidden fires the callback; hiding an element that is already
  // hidden is silent.
  bool hiding = visible && !on;
  visible = on;
  if (hiding) Fire(CALLBACK_HIDDEN, {{"%id", Number(id)}});
}

void TQGUI_Element::SetDisabled(bool on) {
  bool disabling = !disabled && on;
  disabled = on;
  if (disabling) Fire(CALLBACK_DISABLED, {{"%id", Number(id)}});
}

// Alpha multiplies down the chain: 0.5 under a 0.5 parent draws at 0.25.
float TQGUI_Element::EffectiveAlpha() const { return alpha * (parent_ ? parent_->EffectiveAlpha() : 1.0f); }

bool TQGUI_Element::IsVisibleInTree() const {
  for (const TQGUI_Element* e = this; e; e = e->parent_)
    if (!e->visible) return false;
  return true;
}

bool TQGUI_Element::IsEnabledInTree() const {
  for (const TQGUI_Element* e = this; e; e = e->parent_)
    if (e->disabled) return false;
  return true;
}

// ---- Children

void TQGUI_Element::AddChild(std::unique_ptr<TQGUI_Element> child) { children_.push_back(std::move(child)); }

std::unique_ptr<TQGUI_Element> TQGUI_Element::TakeChild(const TQGUI_Element& child) {
  // From the back: DeleteChildren and the newest children go first, so a long list empties in linear time.
  auto it = std::find_if(children_.rbegin(), children_.rend(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.rend()) return nullptr;
  std::unique_ptr<TQGUI_Element> taken = std::move(*it);
  // std::next(it).base() is the forward iterator to the same element that the reverse iterator
  // points at.
  children_.erase(std::next(it).base());
  return taken;
}

void TQGUI_Element::DeleteChildren() {
  while (!children_.empty()) context_.Delete(*children_.back());
}

void TQGUI_Element::BringChildToFront(TQGUI_Element& child) {
  if (std::unique_ptr<TQGUI_Element> taken = TakeChild(child)) children_.push_back(std::move(taken));
}

void TQGUI_Element::SendChildToBack(TQGUI_Element& child) {
  if (std::unique_ptr<TQGUI_Element> taken = TakeChild(child)) children_.insert(children_.begin(), std::move(taken));
}

void TQGUI_Element::BringToFront() {
  if (parent_) parent_->BringChildToFront(*this);
}

void TQGUI_Element::SendToBack() {
  if (parent_) parent_->SendChildToBack(*this);
}

// ---- Textures

void TQGUI_Element::ReleaseSlot(TQGUITexSlot& slot) {
  // Textures loaded by the manager go back to the manager; a texture set directly is deleted
  // unless its slot carries the no-delete name.
  if (slot.managerIndex >= 0) {
    if (TQGUI_TextureManager* textures = context_.Services().textures) textures->ReleaseTexture(slot);
    slot.managerIndex = -1;
  } else if (slot.texture && slot.name != kNoDelete) {
    Renderer().DeleteTexture(slot.texture);
  }
  slot.texture = 0;
}

void TQGUI_Element::SetSlotTexture(TQGUI_Slot index, const std::string& name) {
  TQGUITexSlot& slot = slots_[index];
  ReleaseSlot(slot);
  slot.name = name;
  slot.partial = false;
  slot.failed = false;
  slot.animation.animated = false;
}

void TQGUI_Element::SetTexture(const std::string& name) { SetSlotTexture(SLOT_MAIN, name); }

void TQGUI_Element::SetForeignTexture(GLuint texture, int32_t width, int32_t height, int32_t imageWidth,
                                      int32_t imageHeight) {
  // The no-delete name keeps ReleaseSlot from deleting the caller's texture.
  SetSlotTexture(SLOT_MAIN, kNoDelete);
  TQGUITexSlot& slot = slots_[SLOT_MAIN];
  slot.texture = texture;
  slot.width = width;
  slot.height = height;
  slot.imageWidth = imageWidth;
  slot.imageHeight = imageHeight;
  // partial marks a texture whose used area differs from the full image.
  slot.partial = width != imageWidth || height != imageHeight;
}

void TQGUI_Element::ResolveTexture(TQGUI_Slot index, bool autosize) {
  TQGUITexSlot& slot = slots_[index];
  if (slot.name.empty() || slot.texture || slot.failed) return;
  TQGUI_TextureManager* textures = context_.Services().textures;
  if (textures) textures->LoadTexture(slot);
  // The fallback is tried once: it becomes the slot's name and is then cleared.
  if (!slot.texture && index == SLOT_MAIN && !fallbackTexture.empty()) {
    slot.name = std::move(fallbackTexture);
    fallbackTexture.clear();
    if (textures) textures->LoadTexture(slot);
  }
  // A name that does not load is not looked up again every frame.
  if (!slot.texture) {
    slot.failed = true;
    return;
  }
  // Autosizing applies only while both the width and the height are zero.
  if (autosize && w == 0 && h == 0) {
    w = slot.width;
    h = slot.height;
  }
}

void TQGUI_Element::ForceTextures() {
  // The edges slot never autosizes; the other slots may, and then every descendant resolves its
  // own slots.
  ResolveTexture(SLOT_EDGES, false);
  for (TQGUI_Slot slot : {SLOT_MAIN, SLOT_TEXTURE2, SLOT_TEXTURE3}) ResolveTexture(slot, true);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForceTextures();
}

void TQGUI_Element::RestartAnimation() {
  animPlay = true;
  slots_[SLOT_MAIN].currentFrame = 0;
  slots_[SLOT_MAIN].timeAccumulator = 0;
}

// ---- Callbacks

void TQGUI_Element::SetCallback(int32_t callback, std::string code) {
  // Callbacks this element type does not keep are dropped, and empty code removes a stored
  // callback.
  if (!KeepsCallback(Type(), callback)) return;
  auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const auto& c) { return c.first == callback; });
  if (code.empty()) {
    if (it != callbacks_.end()) callbacks_.erase(it);
  } else if (it != callbacks_.end()) {
    it->second = std::move(code);
  } else {
    callbacks_.emplace_back(uint8_t(callback), std::move(code));
  }
}

const std::string& TQGUI_Element::Callback(int32_t callback) const {
  for (const auto& [kept, code] : callbacks_)
    if (kept == callback) return code;
  // A shared empty string is returned, so callers can keep the reference.
  return kNoCode;
}

void TQGUI_Element::RunCallback(const std::string& code, Placeholders values) {
  if (code.empty() || deleted_) return;
  std::string text = code;
  for (const auto& [name, value] : values) ReplaceIgnoringCase(text, name, value);
  // Errors name the element and the callback that ran, before the code itself.
  std::string task = "element " + Number(id);
  // The callback name is added only when code is the stored string itself, found by address; code
  // from anywhere else is reported by the element id alone.
  for (const auto& [kept, stored] : callbacks_)
    if (&stored == &code) task += std::string(" ") + Callbacks()[kept].name;
  context_.RunLua(text, task + ": " + text);
}

void TQGUI_Element::Fire(TQGUI_Callback callback, Placeholders values) {
  const std::string& code = Callback(callback);
  if (!code.empty()) RunCallback(code, values);
}

void TQGUI_Element::NativeMouse(bool down, bool doubleClick, uint8_t button, int32_t px, int32_t py, int32_t delta) {
  if (nativeMouseHandler && !deleted_) nativeMouseHandler(*this, down, doubleClick, button, px, py, delta);
}

// ---- Scroll bars

void TQGUI_Element::SetScrollbar(int32_t scrollbarId, int index) {
  // Only indexes 0 and 1 exist.
  if (index < 0 || index > 1) return;
  TQGUI_Element* bar = context_.Registry().Find(scrollbarId);
  if (!bar) {
    context_.Report("QGUI_Set", "Unable to find Scrollbar with ID <" + Number(scrollbarId) + ">");
    return;
  }
  // An element that is not a scroll bar is reported but still referenced; Scrollbar() refuses it
  // when it is read.
  if (bar->Type() != TYPE_SCROLLBAR)
    context_.Report("QGUI_Set", "Element with ID <" + Number(scrollbarId) + "> is not a TYPE_SCROLLBAR");
  scrollbars_[size_t(index)] = context_.RefTo(*bar);
}

TQGUI_Element* TQGUI_Element::Scrollbar(int index) const {
  if (index < 0 || index > 1) return nullptr;
  TQGUI_Element* bar = context_.Resolve(scrollbars_[size_t(index)]);
  // The result is null once the bar is deleted or its id is reused, and also when the element is
  // not a scroll bar or is this element itself.
  return bar && bar->Type() == TYPE_SCROLLBAR && bar != this ? bar : nullptr;
}
