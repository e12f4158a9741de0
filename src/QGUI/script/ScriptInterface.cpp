// The GUI functions scripts call. Each finds its GUI through the interpreter it runs in
// and holds a guard while it touches the tree, so callback code it sets off may delete
// anything. Results are pushed only after the guard is gone: a Lua error raised while
// pushing must not skip the guard's end.
#include "QGUI/script/ScriptInterface.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <variant>

#include "QGUI/core/Callbacks.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/ElementTypes.h"
#include "QGUI/script/FrameStageFunction.h"
#include "QGUI/script/Properties.h"
#include "QGUI/script/ScriptedGui.h"
#include "QGUI/widgets/CustomListBox.h"
#include "QGUI/widgets/Label.h"
#include "QGUI/widgets/ScrollBox.h"
#include "platform/Text.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace {

using Guard = TQGUI_Context::Guard;

// These are the texts ReportError receives from the argument checks below, and several entry
// points share each one.
const char kLessThanOneOrNotNumber[] = "Less than one param or param is not a number";
const char kLessThanOne[] = "Less than 1 params";
const char kFirstNotNumber[] = "param 1 is not a number";
const char kLessThanTwo[] = "Less than 2 params";
const char kLessThanThree[] = "Less than 3 params";
const char kFirstOrSecondNotNumber[] = "param 1 and/or 2 is not a number";

struct TextConstant {
  const char* name;
  int32_t value;
};
#define CONSTANT(name) \
  TextConstant { #name, name }
// CONSTANT stringizes each identifier, so scripts see ALIGN_LEFT under that exact name with the
// C++ value.
constexpr std::array kTextConstants = {
    CONSTANT(ALIGN_LEFT),   CONSTANT(ALIGN_MIDDLE),     CONSTANT(ALIGN_RIGHT),       CONSTANT(ALIGN_TOP),
    CONSTANT(ALIGN_BOTTOM), CONSTANT(CASE_NORMAL),      CONSTANT(CASE_LOWER),        CONSTANT(CASE_UPPER),
    CONSTANT(CASE_TITLE),   CONSTANT(BORDER_TYPE_NONE), CONSTANT(BORDER_TYPE_INNER), CONSTANT(BORDER_TYPE_OUTER),
};
#undef CONSTANT

// Used in messages, for example 42 becomes "<42>".
std::string Angled(int32_t number) { return "<" + std::to_string(number) + ">"; }

void ReportNotFound(TQGUI_Context& context, const char* source, int32_t id) {
  context.Report(source, "Unable to find Element with ID " + Angled(id));
}

// Lua's string conversion without converting the value in place, which allocates and
// could raise a Lua error past C++ objects.
std::string SafeString(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TSTRING: {
      size_t length = 0;
      // The value is already a string, so lua_tolstring converts nothing. The returned length
      // keeps any embedded NUL bytes.
      const char* text = lua_tolstring(state, index, &length);
      return std::string(text, length);
    }
    case LUA_TNUMBER:
      return LuaNumberText(lua_tonumber(state, index));
    default:
      return {};
  }
}

// A property's values: the Lua arguments from `first` on.
class LuaArgs : public TQGUI_PropertyArgs {
 public:
  // top_ is taken once, at construction, so values pushed afterwards are never treated as
  // arguments. With first 3 and qgui_set(id, prop, 1, 2), top is 4: indexes 0 and 1 are present
  // and index 2 reads as missing.
  LuaArgs(lua_State* state, int first) : state_(state), first_(first), top_(lua_gettop(state)) {}

  int32_t Int(int index) const override { return TruncateToInt(Number(index)); }
  // lua_tonumber turns numeric strings into numbers and gives 0 for any other non-number.
  double Number(int index) const override { return Present(index) ? lua_tonumber(state_, At(index)) : 0; }
  bool Bool(int index) const override { return Present(index) && lua_toboolean(state_, At(index)); }
  std::string String(int index) const override { return Present(index) ? SafeString(state_, At(index)) : ""; }

 private:
  int At(int index) const { return first_ + index; }
  // Negative indexes are rejected, so index -1 cannot reach the argument just before `first`.
  bool Present(int index) const { return index >= 0 && At(index) <= top_; }

  lua_State* state_;
  int first_;
  int top_;
};

int PushString(lua_State* state, const std::string& text) {
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

int PushNumber(lua_State* state, double number) {
  lua_pushnumber(state, number);
  return 1;
}

int PushBool(lua_State* state, bool flag) {
  lua_pushboolean(state, flag);
  return 1;
}

int PushTable(lua_State* state, const TQGUI_Table& table) {
  // The hash part is sized for count fields. lua_setfield pops each pushed value, so the new table
  // stays on top and is the one result. ColourTable gives four fields: red, green, blue, alpha.
  lua_createtable(state, 0, int(table.count));
  for (size_t i = 0; i < table.count; ++i) {
    const TQGUI_Field& field = table.fields[i];
    if (const bool* flag = std::get_if<bool>(&field.value)) {
      lua_pushboolean(state, *flag);
    } else {
      // A field's variant holds only double or bool, so any field that is not a bool is a double.
      lua_pushnumber(state, std::get<double>(field.value));
    }
    lua_setfield(state, -2, field.key);
  }
  return 1;
}

int PushValue(lua_State* state, const TQGUI_Value& value) {
  struct Pusher {
    lua_State* state;
    // An empty value pushes nothing and returns 0 results, so the script's call yields nil.
    int operator()(std::monostate) const { return 0; }
    int operator()(double number) const { return PushNumber(state, number); }
    int operator()(bool flag) const { return PushBool(state, flag); }
    int operator()(const std::string& text) const { return PushString(state, text); }
    int operator()(const TQGUI_Table& table) const { return PushTable(state, table); }
  };
  return std::visit(Pusher{state}, value);
}

// lua_isnumber is also true for strings that convert, so "5" passes every "is not a number" check.
bool IsNumber(lua_State* state, int index) { return lua_isnumber(state, index) != 0; }

TQGUI_Element* FindOrReport(TQGUI_Context& context, int32_t id, const char* source) {
  TQGUI_Element* element = context.Registry().Find(id);
  // For example, id 7 reports "Unable to find Element with ID <7>" under the caller's source name.
  // The caller then gets null and acts on nothing.
  if (!element) ReportNotFound(context, source, id);
  return element;
}

// The checks of the functions taking one id: "Less than 1 params", "param 1 is not a
// number", then the element.
TQGUI_Element* OneElement(lua_State* state, TQGUI_Context& context, const char* source) {
  // Unlike NumberedElement, a missing argument and a non-number are reported with two different
  // messages.
  if (lua_gettop(state) < 1) {
    ReportError(state, source, kLessThanOne);
    return nullptr;
  }
  if (!IsNumber(state, 1)) {
    ReportError(state, source, kFirstNotNumber);
    return nullptr;
  }
  return FindOrReport(context, ArgInt(state, 1), source);
}

// The checks of qgui_bringtofront and qgui_sendtoback.
TQGUI_Element* NumberedElement(lua_State* state, TQGUI_Context& context, const char* source) {
  if (lua_gettop(state) < 1 || !IsNumber(state, 1)) {
    ReportError(state, source, kLessThanOneOrNotNumber);
    return nullptr;
  }
  return FindOrReport(context, ArgInt(state, 1), source);
}

// The checks of qgui_set, qgui_setcallback (three arguments) and qgui_get (two).
bool IdAndNumber(lua_State* state, int needed, const char* source) {
  int count = lua_gettop(state);
  if (count >= needed && IsNumber(state, 1) && IsNumber(state, 2)) return true;
  // A short argument list picks the message by `needed`: qgui_get(5) reports "Less than 2 params".
  // Enough arguments with a non-numeric one reports the combined message, as qgui_set(5, "x", 1)
  // does.
  ReportError(state, source, count >= needed ? kFirstOrSecondNotNumber : needed == 3 ? kLessThanThree : kLessThanTwo);
  return false;
}

TQGUI_Context* ContextOf(lua_State* state) {
  // Of reads the pointer Attach stored in this interpreter's registry. With no GUI attached the
  // callers return silently, with no report and no result.
  TQGUI_ScriptedGui* gui = TQGUI_ScriptedGui::Of(state);
  return gui ? &gui->Context() : nullptr;
}

// The element named by argument 1 without checks of its own.
TQGUI_Element* ById(lua_State* state, TQGUI_Context& context, const char* source) {
  // No count or type check is made. Argument 1 is whatever ArgInt makes of it, and only a failed
  // lookup is reported.
  return FindOrReport(context, ArgInt(state, 1), source);
}

// qgui_set and qgui_setcallback: an id, a number and a value.
TQGUI_Element* IdNumberAndValue(lua_State* state, TQGUI_Context& context, const char* source) {
  return IdAndNumber(state, 3, source) ? ById(state, context, source) : nullptr;
}

using Lookup = TQGUI_Element* (*)(lua_State* state, TQGUI_Context& context, const char* source);
using ElementAction = void (*)(lua_State* state, TQGUI_Context& context, TQGUI_Element& element, const char* source);

// The preamble of the entry points that act on one element: the GUI the interpreter
// runs, a guard while the tree is touched, and the element `lookup` checks the
// arguments for and finds (reporting why when it does not).
int OnElement(lua_State* state, const char* source, Lookup lookup, ElementAction action) {
  TQGUI_Context* context = ContextOf(state);
  if (!context) return 0;
  // The guard's scope covers both the lookup and the action, so it has ended by the time 0 is
  // returned. Because of that 0, these entry points give the script no results.
  Guard guard(*context);
  if (TQGUI_Element* element = lookup(state, *context, source)) action(state, *context, *element, source);
  return 0;
}

// ---- Elements

int Create(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  if (!context) return 0;
  int count = lua_gettop(state);
  if (count < 1 || !IsNumber(state, 1)) {
    ReportError(state, "QGUI_Create", kLessThanOneOrNotNumber);
    return 0;
  }
  // When argument 2 is missing or not a number, the parent is 0, the value the constants chunk
  // gives `desktop`. A true third argument overrides any parent with -1.
  int32_t parent = count >= 2 && IsNumber(state, 2) ? ArgInt(state, 2) : 0;
  if (count >= 3 && lua_toboolean(state, 3)) parent = -1;
  int32_t id = 0;
  {
    Guard guard(*context);
    TQGUI_Element* element = context->Registry().CreateElement(ArgInt(state, 1), parent);
    // When CreateElement fails, the guard is released on return and the script gets no result.
    if (!element) return 0;
    id = element->id;
  }
  // The id is copied inside the guard and pushed only after it ends, so a Lua error while pushing
  // cannot skip the guard's end.
  return PushNumber(state, id);
}

int Delete(lua_State* state) {
  return OnElement(state, "QGUI_Element_Delete", OneElement,
                   [](lua_State* s, TQGUI_Context& context, TQGUI_Element& element, const char* source) {
                     // The desktop is refused by address before anything is deleted.
                     if (&element == context.Desktop())
                       ReportError(s, source, "Unable to delete Desktop.....");
                     else
                       context.Delete(element);
                   });
}

int DeleteChildren(lua_State* state) {
  return OnElement(state, "QGUI_Element_DeleteChildren", OneElement,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& element, const char*) { element.DeleteChildren(); });
}

int Set(lua_State* state) {
  return OnElement(state, "QGUI_Set", IdNumberAndValue,
                   [](lua_State* s, TQGUI_Context&, TQGUI_Element& element, const char* source) {
                     int32_t id = ArgInt(s, 2);
                     const TQGUI_Property* property = FindProperty(id);
                     // Get accepts any property FindProperty knows, regardless of setOn. So a
                     // property whose setOn is None can be read but not set.
                     if (!property || property->setOn == TQGUI_ClassRule::None)
                       ReportError(s, source, Angled(id) + " is not a valid PROP");
                     else
                       SetProperty(element, *property, LuaArgs(s, 3));
                   });
}

int SetCallback(lua_State* state) {
  return OnElement(state, "QGUI_SetCallback", IdNumberAndValue,
                   [](lua_State* s, TQGUI_Context&, TQGUI_Element& element, const char* source) {
                     int32_t callback = ArgInt(s, 2);
                     // Valid callbacks run from 0 to kCallbackCount - 1. Argument 3 is taken
                     // through SafeString, so a non-string, non-number value sets the callback to
                     // "".
                     if (callback < 0 || callback >= kCallbackCount)
                       ReportError(s, source, Angled(callback) + " is not a valid CALLBACK");
                     else
                       element.SetCallback(callback, SafeString(s, 3));
                   });
}

int Get(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  // IdAndNumber only reads the stack, so it runs before the guard is taken.
  if (!context || !IdAndNumber(state, 2, "QGUI_Get")) return 0;
  TQGUI_Value value;
  {
    Guard guard(*context);
    TQGUI_Element* element = FindOrReport(*context, ArgInt(state, 1), "QGUI_Get");
    if (!element) return 0;
    int32_t id = ArgInt(state, 2);
    const TQGUI_Property* property = FindProperty(id);
    if (!property) {
      ReportError(state, "QGUI_Get", Angled(id) + " is not a valid PROP");
      return 0;
    }
    // Argument 3 goes to GetProperty as an extra integer, which lets a property read pick an
    // index.
    value = GetProperty(*element, *property, ArgInt(state, 3));
  }
  // The value is pushed after the guard has ended. A std::monostate result pushes nothing.
  return PushValue(state, value);
}

int SetKeyboardFocus(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  if (!context) return 0;
  if (lua_gettop(state) < 1) {
    ReportError(state, "QGUI_SetKeyboardFocus", kLessThanOne);
    return 0;
  }
  if (!IsNumber(state, 1)) {
    ReportError(state, "QGUI_SetKeyboardFocus", kFirstNotNumber);
    return 0;
  }
  int32_t id = ArgInt(state, 1);
  // A negative id clears the keyboard focus without a lookup. An unknown id also sets null, with
  // no report, because Find is called directly rather than through FindOrReport.
  context->SetKeyboardFocus(id >= 0 ? context->Registry().Find(id) : nullptr);
  // Pressed keys on the desktop are cleared after any focus change, including one that clears the
  // focus.
  if (TQGUI_Desktop* desktop = context->Desktop()) desktop->ClearPressedKeys();
  return 0;
}

int BringToFront(lua_State* state) {
  return OnElement(state, "QGUI_BringToFront", NumberedElement,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& element, const char*) { element.BringToFront(); });
}

int SendToBack(lua_State* state) {
  return OnElement(state, "QGUI_SendToBack", NumberedElement,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& element, const char*) { element.SendToBack(); });
}

int ForceTextures(lua_State* state) {
  return OnElement(state, "QGUI_forcetextures", OneElement,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& element, const char*) { element.ForceTextures(); });
}

int AutosizeCheck(lua_State* state) {
  return OnElement(state, "QGUI_autosizecheck", OneElement,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& element, const char*) {
                     if (auto* label = dynamic_cast<TQGUI_Label*>(&element)) label->AutoSizeCheck(true);
                   });
}

// Anything but a scroll box (custom list boxes included) is left alone, unreported.
int ScrollboxXYReset(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  if (!context) return 0;
  if (lua_gettop(state) < 1) {
    ReportError(state, "QGUI_Scrollbox_XYReset", kLessThanOne);
    return 0;
  }
  if (!IsNumber(state, 1)) {
    ReportError(state, "QGUI_Scrollbox_XYReset", kFirstNotNumber);
    return 0;
  }
  int32_t id = ArgInt(state, 1);
  // An unknown or negative id gives null, which dynamic_cast passes through, so nothing happens
  // and nothing is reported.
  TQGUI_Element* element = id >= 0 ? context->Registry().Find(id) : nullptr;
  if (auto* box = dynamic_cast<TQGUI_ScrollBox*>(element)) box->ResetScroll();
  return 0;
}

int SetTextureId(lua_State* state) {
  return OnElement(
      state, "QGUI_settextureid", ById, [](lua_State* s, TQGUI_Context&, TQGUI_Element& element, const char*) {
        // Arguments 2 to 6 are read without checks. Argument 2 is converted to an unsigned GL
        // texture name.
        element.SetForeignTexture(GLuint(ArgInt(s, 2)), ArgInt(s, 3), ArgInt(s, 4), ArgInt(s, 5), ArgInt(s, 6));
      });
}

int ScrollbarScroll(lua_State* state) {
  return OnElement(state, "QGUI_scrollbar_scroll", ById,
                   [](lua_State* s, TQGUI_Context&, TQGUI_Element& element, const char* source) {
                     // The kind is checked by type number rather than by a cast. Other elements
                     // only get the report.
                     if (element.Type() != TYPE_SCROLLBAR)
                       ReportError(s, source, "Element is not a scrollbar!!!!!");
                     else
                       element.ScrollBy(ArgInt(s, 2));
                   });
}

// ---- The pointer and absolute positions

struct PointerOffset {
  bool found = false;
  int32_t x = 0;
  int32_t y = 0;
  bool inside = false;
};

// The desktop's pointer relative to the element's absolute position.
PointerOffset PointerOver(lua_State* state, const char* source) {
  PointerOffset offset;
  TQGUI_Context* context = ContextOf(state);
  if (!context) return offset;
  // The id is not checked for count or type before this lookup. A failed lookup is reported, and
  // `found` stays false.
  TQGUI_Element* element = FindOrReport(*context, ArgInt(state, 1), source);
  TQGUI_Desktop* desktop = context->Desktop();
  if (!element || !desktop) return offset;
  offset.found = true;
  // The offset is in the element's own coordinates. A pointer at x 150 over an element whose
  // absolute x is 100 gives 50, which Inside then tests.
  offset.x = desktop->mouseX - element->GetAbsX();
  offset.y = desktop->mouseY - element->GetAbsY();
  offset.inside = element->Inside(offset.x, offset.y);
  return offset;
}

int MouseOverElement(lua_State* state) {
  PointerOffset offset = PointerOver(state, "QGUI_mouseoverelement");
  // A missing element reads as false, the same as a pointer outside the element.
  return PushBool(state, offset.found && offset.inside);
}

int MouseOverElementX(lua_State* state) {
  PointerOffset offset = PointerOver(state, "QGUI_mouseoverelementX");
  // When the element was not found, false is pushed instead of a number, so a script can tell that
  // apart from an offset of 0.
  return offset.found ? PushNumber(state, offset.x) : PushBool(state, false);
}

int MouseOverElementY(lua_State* state) {
  PointerOffset offset = PointerOver(state, "QGUI_mouseoverelementY");
  return offset.found ? PushNumber(state, offset.y) : PushBool(state, false);
}

int GetAbsX(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  // A missing element is reported, and the function returns no result, which a script sees as nil.
  TQGUI_Element* element = context ? FindOrReport(*context, ArgInt(state, 1), "QGUI_absX") : nullptr;
  return element ? PushNumber(state, element->GetAbsX()) : 0;
}

int GetAbsY(lua_State* state) {
  TQGUI_Context* context = ContextOf(state);
  TQGUI_Element* element = context ? FindOrReport(*context, ArgInt(state, 1), "QGUI_GetAbsY") : nullptr;
  return element ? PushNumber(state, element->GetAbsY()) : 0;
}

// ---- Custom list boxes; other elements do nothing.

// Found by id and reported when missing, but skipped without a word when of another kind.
TQGUI_Element* ListById(lua_State* state, TQGUI_Context& context, const char* source) {
  // dynamic_cast of a null pointer is null. So a missing id is reported once inside ById, while an
  // element of another kind gives null without a word, and OnElement skips the action.
  return dynamic_cast<TQGUI_CustomListBox*>(ById(state, context, source));
}

// The static_cast relies on ListById having already checked the kind. It is only reached through
// actions that ListById guards.
TQGUI_CustomListBox& List(TQGUI_Element& element) { return static_cast<TQGUI_CustomListBox&>(element); }

int CustomListBoxAddItem(lua_State* state) {
  return OnElement(
      state, "QGUI_CustomListBox_AddItem", ListById,
      [](lua_State* s, TQGUI_Context&, TQGUI_Element& e, const char*) { List(e).AddItem(SafeString(s, 2)); });
}

int CustomListBoxDeleteItem(lua_State* state) {
  return OnElement(
      state, "QGUI_CustomListBox_DeleteItem", ListById,
      [](lua_State* s, TQGUI_Context&, TQGUI_Element& e, const char*) { List(e).DeleteItem(ArgInt(s, 2)); });
}

int CustomListBoxClearItems(lua_State* state) {
  return OnElement(state, "QGUI_customlistbox_clearitems", ListById,
                   [](lua_State*, TQGUI_Context&, TQGUI_Element& e, const char*) { List(e).ClearItems(); });
}

// ---- Text and commands

int WideSub(lua_State* state) {
  std::u16string text = ToUtf16(SafeString(state, 1));
  // A missing or nil third argument runs to the end of the text. For example,
  // QGUI_widesub("abcdef", 2) gives "bcdef".
  int64_t last = lua_isnoneornil(state, 3) ? int64_t(text.size()) : ArgInt(state, 3);
  return PushString(state, ToUtf8(WideSubstring(text, ArgInt(state, 2), last)));
}

int Debug(lua_State* state) {
  if (TQGUI_ScriptedGui* gui = TQGUI_ScriptedGui::Of(state)) {
    Guard guard(gui->Context());
    // The command may request a reload, touch the error window or toggle the inspector, so it runs
    // under the guard.
    gui->DebugCommand(ArgInt(state, 1));
  }
  return 0;
}

}  // namespace

std::u16string WideSubstring(const std::u16string& text, int64_t first, int64_t last) {
  // Worked examples: (2, 4) gives count 3 and start 1, so "abcdef" yields "bcd". (-1, 3) gives
  // count 5 and start 0, so it yields "abcde". (5, 10) gives count 6, cut to the 2 characters
  // left, "ef".
  int64_t count = last - first + 1;
  int64_t start = std::max<int64_t>(first, 1) - 1;
  // An inverted range or a start past the end gives an empty string, before substr could throw.
  if (count < 1 || start >= int64_t(text.size())) return {};
  return text.substr(size_t(start), size_t(std::min<int64_t>(count, int64_t(text.size()) - start)));
}

std::string GuiConstantsChunk() {
  std::string chunk;
  auto add = [&](std::string_view name, int32_t value) {
    // Each entry is appended as "name=value;", so the whole chunk runs as a sequence of Lua global
    // assignments.
    chunk.append(name).append("=").append(std::to_string(value)).append(";");
  };
  // Because the chunk runs in order, a name repeated in a later table overwrites the earlier
  // assignment.
  for (const TQGUI_ElementType& type : ElementTypes()) add(type.name, type.number);
  add("desktop", 0);
  for (const TQGUI_Property& property : Properties()) add(property.name, property.id);
  for (const TQGUI_CallbackInfo& callback : Callbacks()) add(callback.name, callback.id);
  for (const TextConstant& constant : kTextConstants) add(constant.name, constant.value);
  return chunk;
}

std::vector<TLUA_Function> GuiFunctions() {
  // Lua global names are case-sensitive, so scripts must call each function with exactly the case
  // registered here, qgui_ or QGUI_.
  return {
      {"qgui_create", Guarded<Create>},
      {"qgui_delete", Guarded<Delete>},
      {"qgui_deletechildren", Guarded<DeleteChildren>},
      {"qgui_set", Guarded<Set>},
      {"qgui_setcallback", Guarded<SetCallback>},
      {"qgui_get", Guarded<Get>},
      {"qgui_setkeyboardfocus", Guarded<SetKeyboardFocus>},
      {"qgui_bringtofront", Guarded<BringToFront>},
      {"qgui_sendtoback", Guarded<SendToBack>},
      {"qgui_scrollbox_xyreset", Guarded<ScrollboxXYReset>},
      {"qgui_debug", Guarded<Debug>},
      {"qgui_forcetextures", Guarded<ForceTextures>},
      {"qgui_autosizecheck", Guarded<AutosizeCheck>},
      {"QGUI_settextureid", Guarded<SetTextureId>},
      {"QGUI_mouseoverelement", Guarded<MouseOverElement>},
      {"QGUI_mouseoverelementx", Guarded<MouseOverElementX>},
      {"QGUI_mouseoverelementy", Guarded<MouseOverElementY>},
      {"QGUI_scrollbar_scroll", Guarded<ScrollbarScroll>},
      {"QGUI_getabsx", Guarded<GetAbsX>},
      {"QGUI_getabsy", Guarded<GetAbsY>},
      {"QGUI_customlistbox_additem", Guarded<CustomListBoxAddItem>},
      {"QGUI_customlistbox_deleteitem", Guarded<CustomListBoxDeleteItem>},
      {"QGUI_customlistbox_clearitems", Guarded<CustomListBoxClearItems>},
      {"QGUI_widesub", Guarded<WideSub>},
      {"QGUI_framestages", Guarded<FrameStagesFunction>},
  };
}

// Assignment replaces any earlier bindings whole, rather than adding to them.
void InstallGuiBindings(TLUA& lua) { lua.bindings = {GuiConstantsChunk(), GuiFunctions()}; }
