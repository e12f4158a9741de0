/*
 * Holds the table of creatable element types: one row per type number from 0, each with its name
 * and a factory that asks the context to create that class. A compile-time check holds each row's
 * number equal to its index, so FindElementType can index directly. Class rules map to bit masks
 * of type numbers, which AppliesTo, IsLabelKind and IsScrollBoxKind test.
 */
#include "QGUI/core/ElementTypes.h"

#include <array>

#include "QGUI/core/Context.h"
#include "QGUI/core/Element.h"
#include "QGUI/widgets/CheckBox.h"
#include "QGUI/widgets/CustomListBox.h"
#include "QGUI/widgets/Edit.h"
#include "QGUI/widgets/ImageButton.h"
#include "QGUI/widgets/Label.h"
#include "QGUI/widgets/Listbox.h"
#include "QGUI/widgets/ProgressBar.h"
#include "QGUI/widgets/ScrollBox.h"
#include "QGUI/widgets/Scrollbar.h"
#include "QGUI/widgets/SpriteMapButton.h"
#include "QGUI/widgets/SpriteMapButtons.h"
#include "QGUI/widgets/TextBox.h"
#include "QGUI/widgets/UnitList.h"

namespace {

template <class T>
TQGUI_Element& Make(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel) {
  // Forwards to the context's Create for class T.
  return context.Create<T>(parent, topLevel);
}

// Element classes add their row's factory here.
constexpr std::array<TQGUI_ElementType, 14> kTypes = {{
    {TYPE_ELEMENT, "TYPE_ELEMENT", Make<TQGUI_Element>},
    {TYPE_LABEL, "TYPE_LABEL", Make<TQGUI_Label>},
    {TYPE_CHECKBOX, "TYPE_CHECKBOX", Make<TQGUI_CheckBox>},
    {TYPE_PROGRESSBAR, "TYPE_PROGRESSBAR", Make<TQGUI_ProgressBar>},
    {TYPE_LISTBOX, "TYPE_LISTBOX", Make<TQGUI_Listbox>},
    {TYPE_SCROLLBAR, "TYPE_SCROLLBAR", Make<TQGUI_Scrollbar>},
    {TYPE_EDIT, "TYPE_EDIT", Make<TQGUI_Edit>},
    {TYPE_TEXTBOX, "TYPE_TEXTBOX", Make<TQGUI_TextBox>},
    {TYPE_SCROLLBOX, "TYPE_SCROLLBOX", Make<TQGUI_ScrollBox>},
    {TYPE_CUSTOMLISTBOX, "TYPE_CUSTOMLISTBOX", Make<TQGUI_CustomListBox>},
    {TYPE_IMAGEBUTTON, "TYPE_IMAGEBUTTON", Make<TQGUI_ImageButton>},
    {TYPE_SPRITEMAPBUTTON, "TYPE_SPRITEMAPBUTTON", Make<TQGUI_SpriteMapButton>},
    {TYPE_UNITLIST, "TYPE_UNITLIST", Make<TQGUI_UnitList>},
    {TYPE_SPRITEMAPBUTTONS, "TYPE_SPRITEMAPBUTTONS", Make<TQGUI_SpriteMapButtons>},
}};

constexpr bool InNumberOrder() {
  for (size_t i = 0; i < kTypes.size(); ++i)
    if (kTypes[i].number != int32_t(i)) return false;
  return true;
}
// Adding a row out of order, or with a gap, fails to compile.
static_assert(InNumberOrder(), "the type table is indexed by type number");

}  // namespace

std::span<const TQGUI_ElementType> ElementTypes() { return kTypes; }

const TQGUI_ElementType* FindElementType(int32_t number) {
  // A number outside the table gives null.
  if (number < 0 || number >= int32_t(kTypes.size())) return nullptr;
  return &kTypes[size_t(number)];
}

namespace {

// One bit per type number.
constexpr uint32_t Bit(TQGUI_Type type) { return uint32_t(1) << type; }

constexpr uint32_t kLabelKinds = Bit(TYPE_LABEL) | Bit(TYPE_IMAGEBUTTON) | Bit(TYPE_EDIT) | Bit(TYPE_TEXTBOX);
constexpr uint32_t kScrollBoxKinds = Bit(TYPE_SCROLLBOX) | Bit(TYPE_CUSTOMLISTBOX);

// The creatable types each rule names, indexed by rule.
constexpr std::array<uint32_t, 12> kRuleTypes = {
    0x3fff,  // Every (the desktop too, below)
    kLabelKinds,
    Bit(TYPE_CHECKBOX),
    Bit(TYPE_PROGRESSBAR),
    Bit(TYPE_LISTBOX),
    Bit(TYPE_LISTBOX) | Bit(TYPE_CUSTOMLISTBOX),
    Bit(TYPE_CUSTOMLISTBOX),
    Bit(TYPE_EDIT),
    Bit(TYPE_SCROLLBAR),
    kScrollBoxKinds | Bit(TYPE_SCROLLBAR),
    kLabelKinds | Bit(TYPE_LISTBOX),
    0,  // None
};

// Numbers below 0 or past the 14 table rows are never in a mask, which also keeps the shift in
// range.
bool InMask(uint32_t mask, int32_t type) { return type >= 0 && type < 14 && (mask >> type) & 1; }

}  // namespace

bool IsLabelKind(int32_t type) { return InMask(kLabelKinds, type); }

bool IsScrollBoxKind(int32_t type) { return InMask(kScrollBoxKinds, type); }

bool AppliesTo(TQGUI_ClassRule rule, int32_t type) {
  // Every matches before any mask is read, so it also covers numbers outside the table.
  if (rule == TQGUI_ClassRule::Every) return true;
  // The rule's value indexes kRuleTypes; None has an empty mask and matches nothing.
  return InMask(kRuleTypes[size_t(rule)], type);
}
