/*
 * Maps the integer ids scripts use to elements. Slot i holds element i or null, and freed ids wait
 * in a min-heap, so Register reuses the lowest one before it grows the table. CreateElement checks
 * the type, the live count and the parent's depth, has the type's factory build the element, then
 * registers it. The desktop is appended as an ordinary slot, but Find reaches it through -1.
 */
#include "QGUI/core/Registry.h"

#include <string>

#include "QGUI/core/Desktop.h"
#include "QGUI/core/ElementTypes.h"

TQGUI_Element* TQGUI_Registry::Find(int32_t id) const {
  if (id == -1) return desktop_;
  if (id < 0 || size_t(id) >= slots_.size()) return nullptr;
  return slots_[size_t(id)];
}

// Heap entries whose slot has been filled again, or no longer exists, are dropped. For example,
// with 2 and 5 free, the next element gets id 2.
int32_t TQGUI_Registry::Register(TQGUI_Element& element) {
  while (!free_.empty()) {
    int32_t id = free_.top();
    free_.pop();
    if (size_t(id) < slots_.size() && !slots_[size_t(id)]) {
      slots_[size_t(id)] = &element;
      return id;
    }
  }
  slots_.push_back(&element);
  return int32_t(slots_.size() - 1);
}

void TQGUI_Registry::Unregister(int32_t id, const TQGUI_Element& element) {
  if (id < 0 || size_t(id) >= slots_.size() || slots_[size_t(id)] != &element) return;
  slots_[size_t(id)] = nullptr;
  free_.push(id);
}

void TQGUI_Registry::RegisterDesktop(TQGUI_Desktop& desktop) {
  desktop_ = &desktop;
  slots_.push_back(&desktop);
}

void TQGUI_Registry::Clear() {
  slots_.clear();
  free_ = {};
  desktop_ = nullptr;
}

TQGUI_Element* TQGUI_Registry::CreateElement(int32_t type, int32_t parentId) {
  const TQGUI_ElementType* entry = FindElementType(type);
  if (!entry) {
    context_.Report("QGUI_Create", "<" + std::to_string(type) + "> is not a valid TYPE");
    return nullptr;
  }
  if (!entry->create) {
    context_.Report("QGUI_Create", std::string(entry->name) + " cannot be created yet");
    return nullptr;
  }
  // Every empty slot is in free_, so the difference counts the elements alive.
  if (slots_.size() - free_.size() >= kMaxElements) {
    context_.Report("QGUI_Create", "more than " + std::to_string(kMaxElements) + " elements");
    return nullptr;
  }
  // A parentId that finds nothing gives a null parent, and the top-level flag is set only for -1.
  // So such an element is made with neither a parent nor a place on the desktop.
  TQGUI_Element* parent = Find(parentId);
  if (parent && parent->Depth() >= kMaxDepth) {
    context_.Report("QGUI_Create", "Element tree deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  TQGUI_Element& element = entry->create(context_, parent, parentId == -1);
  // The id is stored before Registered runs, so the element already has it there.
  element.id = Register(element);
  element.Registered();
  return &element;
}
