#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QGUI/core/Registry.h"
#include "platform/PlatformServices.h"

class TFrameStages;
class TLUA;
class TOGL_Font_Manager;
class TOGL_Renderer;
class TQGUI_Desktop;
class TQGUI_Element;
class TQGUI_Overlay;
class TQGUI_Scissor_Stack;
class TQGUI_TextureManager;

// What an element tree draws and runs scripts with. The host owns all of them; a
// missing Lua host or texture manager just means no callbacks or no textures.
struct TQGUI_Services {
  TOGL_Renderer* renderer = nullptr;
  TQGUI_TextureManager* textures = nullptr;
  TQGUI_Scissor_Stack* scissor = nullptr;
  TOGL_Font_Manager* fonts = nullptr;
  TLUA* lua = nullptr;
  // The last frame's duration in seconds; 0 unless the host supplies its frame timer's.
  std::function<double()> frameDelta;
  // Milliseconds, and the system's double-click time; the platform's unless replaced.
  std::function<uint32_t()> tickCount;
  std::function<uint32_t()> doubleClickTime;
  // Where the host's frame time goes, for QGUI_framestages; none when it measures none.
  const TFrameStages* frameStages = nullptr;
  // The clipboard, the double-click time and the data files (the elements' shaders);
  // without one the context keeps its own, with the data beside the executable.
  TPlatformServices* platform = nullptr;
};

// Refers to an element by id and creation serial, so that neither a deleted element
// nor a later one reusing its id is reached through it.
struct TQGUI_ElementRef {
  int32_t id = -2;
  uint64_t serial = 0;

  bool operator==(const TQGUI_ElementRef&) const = default;
};

// The GUI: its services, the registry, the desktop that owns the element tree, and
// the GUI-wide state. The state refers to elements without owning them; an element's
// destruction clears every reference to it.
class TQGUI_Context {
 public:
  explicit TQGUI_Context(TQGUI_Services services);
  ~TQGUI_Context();
  TQGUI_Context(const TQGUI_Context&) = delete;
  TQGUI_Context& operator=(const TQGUI_Context&) = delete;

  // Keeps deleted elements alive until the outermost guard ends, so code of theirs that
  // is still running (a callback deleting its own element) never touches freed memory.
  // Every entry into the tree from outside holds one.
  class Guard {
   public:
    explicit Guard(TQGUI_Context& context) : context_(context) { ++context_.guards_; }
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    TQGUI_Context& context_;
  };

  const TQGUI_Services& Services() const { return services_; }
  TOGL_Renderer& Renderer() const { return *services_.renderer; }
  TPlatformServices& Platform() { return services_.platform ? *services_.platform : ownPlatform_; }
  TQGUI_Registry& Registry() { return registry_; }
  TQGUI_Desktop* Desktop() const { return desktop_.get(); }

  // Builds the desktop with its hidden element and registers it as id 0.
  TQGUI_Desktop& CreateDesktop();
  // Destroys the tree and everything it left behind, empties the registry, clears the
  // GUI-wide state (reload request included) and the font cache.
  void Reset();

  // Makes an element and places it: in the desktop's top-level list, in its parent's
  // children, or, without either, among the orphans (registered, never drawn).
  template <class T, class... Args>
  T& Create(TQGUI_Element* parent, bool topLevel, Args&&... args) {
    auto element = std::make_unique<T>(*this, parent, topLevel, std::forward<Args>(args)...);
    T& made = *element;
    Place(std::move(element));
    return made;
  }
  // Takes the element and its subtree out of the tree and the registry at once; they are
  // freed when the outermost guard ends (at once without one).
  void Delete(TQGUI_Element& element);

  TQGUI_ElementRef RefTo(const TQGUI_Element& element) const;
  TQGUI_Element* Resolve(const TQGUI_ElementRef& ref) const;

  // Host entry points, in render-area pixels with y downwards; nothing happens before
  // the desktop exists. Buttons: 0 left, 1 right, 2 middle; keys are virtual-key codes.
  void MouseMove(int32_t x, int32_t y);
  void MouseDown(uint8_t button, int32_t x, int32_t y);
  void MouseUp(uint8_t button, int32_t x, int32_t y);
  void MouseWheel(int32_t x, int32_t y, int16_t delta);
  void KeyDown(int32_t key);
  void KeyUp(int32_t key);
  void KeyChar(char16_t code);
  // The pointer left the render area: the element under it hears a mouse-leave, and a
  // hint shown or waiting goes.
  void MouseLeave();
  void Resize(int32_t width, int32_t height);
  // Advances the floating hint by the frame delta and draws the tree.
  void Render();

  // The floating hint: an element with a hint that the pointer rests on this long shows it.
  static constexpr double kHintDelay = 0.5;
  static constexpr double kHintShownTime = 3.7;
  void AdvanceHint(double seconds);
  // Run by an element that became the hover element and has a hint; (ax, ay) absolute.
  void OfferHint(TQGUI_Element& element, int32_t ax, int32_t ay);
  // Run by every routed mouse move before the element's own handling.
  void HideHintIfLeft(const TQGUI_Element& element);
  // For an element whose hint changes under a resting pointer: it stops waiting to show
  // its hint, and a shown one is hidden, so that the next offer shows the new text.
  void WithdrawHint(const TQGUI_Element& element);
  // Runs Lua code through the host, if there is one; `task` names it in error messages.
  void RunLua(const std::string& code, const std::string& task = {});
  // A complaint (source, message) for the Lua host's report hook, if there is a host.
  void Report(std::string_view source, std::string_view message) const;
  // Run with each element of `type` once it has its id: hosts of native widgets (the
  // unit lists) install their hooks this way. Returns the hook it replaces.
  using TypeHook = std::function<void(TQGUI_Element& element)>;
  TypeHook SetTypeHook(int32_t type, TypeHook hook);
  void RunTypeHook(TQGUI_Element& element) const;

  uint64_t NextSerial() { return ++serial_; }
  // Clears every state reference to `element`.
  void Forget(const TQGUI_Element& element);
  size_t PendingDeletes() const { return graveyard_.size(); }

  // The elements the GUI-wide state refers to; null when none.
  TQGUI_Element* Hover() const { return hover_; }
  TQGUI_Element* Pressed() const { return pressed_; }
  uint8_t PressedButton() const { return pressedButton_; }
  TQGUI_Element* KeyboardFocus() const { return keyboardFocus_; }
  TQGUI_Element* HintCandidate() const { return hintCandidate_; }
  TQGUI_Element* HintShown() const { return hintShown_; }
  void SetHover(TQGUI_Element* element) { hover_ = element; }
  void SetPressed(TQGUI_Element* element, uint8_t button) { pressed_ = element, pressedButton_ = button; }
  void SetKeyboardFocus(TQGUI_Element* element) { keyboardFocus_ = element; }

  // GUI-wide state.
  long double hintTimer = 0;
  int32_t hintX = 0;
  int32_t hintY = 0;
  bool reloadRequested = false;
  // Sees pointer and keys first and draws last; its owner clears it before going.
  TQGUI_Overlay* overlay = nullptr;
  std::vector<std::string> fontList;

 private:
  friend class TQGUI_Element;
  void Place(std::unique_ptr<TQGUI_Element> element);
  void ShowHint(TQGUI_Element& element, int32_t ax, int32_t ay);
  void Collect();

  // Every observing reference, for Forget and Reset to clear.
  static const std::array<TQGUI_Element * TQGUI_Context::*, 5> kObservers;
  TQGUI_Element* hover_ = nullptr;
  TQGUI_Element* pressed_ = nullptr;
  uint8_t pressedButton_ = 0;
  TQGUI_Element* keyboardFocus_ = nullptr;
  TQGUI_Element* hintCandidate_ = nullptr;
  TQGUI_Element* hintShown_ = nullptr;

  TQGUI_Services services_;
  TPlatformServices ownPlatform_;
  std::unordered_map<int32_t, TypeHook> typeHooks_;
  TQGUI_Registry registry_{*this};
  std::unique_ptr<TQGUI_Desktop> desktop_;
  std::vector<std::unique_ptr<TQGUI_Element>> orphans_;
  std::vector<std::unique_ptr<TQGUI_Element>> graveyard_;
  int guards_ = 0;
  uint64_t serial_ = 0;
  bool hideHintPending_ = false;
};
