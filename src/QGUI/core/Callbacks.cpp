/*
 * Holds one row per callback id, giving its Lua constant's name and the class rule that decides
 * which element types keep its code. The table is checked at compile time to be in id order, so an
 * id can index it directly. Callbacks() hands out the whole table, and KeepsCallback looks up one
 * id's rule and asks AppliesTo whether the element type falls under it.
 */
#include "QGUI/core/Callbacks.h"

namespace {

using enum TQGUI_ClassRule;

// Each entry must sit at the index equal to its id. Any entry that is missing or out of place
// fails the static_assert below, and so does any zero-filled slot left over when the array is
// longer than the list. The table therefore holds exactly 26 entries.
constexpr std::array<TQGUI_CallbackInfo, kCallbackCount> kCallbacks = {{
    {CALLBACK_MOUSEOVER, "CALLBACK_MOUSEOVER", Every},
    {CALLBACK_MOUSELEAVE, "CALLBACK_MOUSELEAVE", Every},
    {CALLBACK_MOUSEDOWN, "CALLBACK_MOUSEDOWN", Every},
    {CALLBACK_MOUSEMOVE, "CALLBACK_MOUSEMOVE", Every},
    {CALLBACK_MOUSEUP, "CALLBACK_MOUSEUP", Every},
    {CALLBACK_CHECKED, "CALLBACK_CHECKED", CheckBox},
    {CALLBACK_MOUSEMOVEANY, "CALLBACK_MOUSEMOVEANY", Every},
    {CALLBACK_RESIZED, "CALLBACK_RESIZED", Every},
    {CALLBACK_INDEXSET, "CALLBACK_INDEXSET", ListboxOrCustomListBox},
    {CALLBACK_MOUSEUPANY, "CALLBACK_MOUSEUPANY", Every},
    {CALLBACK_MOUSECLICK, "CALLBACK_MOUSECLICK", Every},
    {CALLBACK_KEYDOWN, "CALLBACK_KEYDOWN", Every},
    {CALLBACK_KEYUP, "CALLBACK_KEYUP", Every},
    {CALLBACK_PROGRESS, "CALLBACK_PROGRESS", ProgressBar},
    {CALLBACK_ITEMADDED, "CALLBACK_ITEMADDED", CustomListBox},
    {CALLBACK_ITEMDELETED, "CALLBACK_ITEMDELETED", CustomListBox},
    {CALLBACK_ITEMUPDATED, "CALLBACK_ITEMUPDATED", CustomListBox},
    {CALLBACK_ITEMSELECTED, "CALLBACK_ITEMSELECTED", CustomListBox},
    {CALLBACK_ITEMUNSELECTED, "CALLBACK_ITEMUNSELECTED", CustomListBox},
    {CALLBACK_ANIMEND, "CALLBACK_ANIMEND", Every},
    {CALLBACK_DISABLED, "CALLBACK_DISABLED", Every},
    {CALLBACK_HIDDEN, "CALLBACK_HIDDEN", Every},
    {CALLBACK_MOUSEDBLCLICK, "CALLBACK_MOUSEDBLCLICK", Every},
    {CALLBACK_ITEMCLICKED, "CALLBACK_ITEMCLICKED", Listbox},
    {CALLBACK_KEYPRESS, "CALLBACK_KEYPRESS", Every},
    {CALLBACK_MOUSEWHEEL, "CALLBACK_MOUSEWHEEL", Every},
}};

// This runs at compile time. A gap or a swap, such as CALLBACK_MOUSEUP sitting at index 3, stops
// the build instead of making KeepsCallback read the wrong entry's rule.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < kCallbacks.size(); ++i)
    if (kCallbacks[i].id != int32_t(i)) return false;
  return true;
}
static_assert(InIdOrder(), "the callback table is indexed by id");

}  // namespace

const std::array<TQGUI_CallbackInfo, kCallbackCount>& Callbacks() { return kCallbacks; }

bool KeepsCallback(int32_t type, int32_t id) {
  // The range check comes before indexing. With 26 entries, an id of -1 or 26 returns false and
  // never reads past the array.
  if (id < 0 || id >= kCallbackCount) return false;
  return AppliesTo(kCallbacks[size_t(id)].keptBy, type);
}
