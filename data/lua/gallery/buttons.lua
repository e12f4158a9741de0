-- Buttons and images: image buttons from one image of state frames and from three
-- stretched pieces, one that can be disabled (drawn grey); sprite-map buttons (the close
-- one disabled; the wheel over them is logged) and the two-button container; an element playing an animated .anim texture and one that plays
-- it once and reports the end; one element for each shader that comes with the program.

local buttons = {}

local function imageButton(p, x, y, w, text, pieces)
  local id = make(TYPE_IMAGEBUTTON, p, x, y, w, 28)
  qgui_set(id, PROP_FONT_NAME, SMALL_FONT)
  qgui_set(id, PROP_FONT_COL, 230, 235, 245, 255)
  qgui_set(id, PROP_DOWN_PIXELS, 1)
  if pieces then
    qgui_set(id, PROP_TEXTURE, "button3_left.png")
    qgui_set(id, PROP_TEXTURE2, "button3_middle.png")
    qgui_set(id, PROP_TEXTURE3, "button3_right.png")
  else
    qgui_set(id, PROP_TEXTURE, "button.png")
  end
  qgui_set(id, PROP_TEXT, text)
  qgui_setcallback(id, CALLBACK_MOUSECLICK, "log('" .. text .. " clicked')")
  return id
end

function toggleDisabled()
  local off = not qgui_get(buttons.target, PROP_DISABLED)
  qgui_set(buttons.target, PROP_DISABLED, off)
  if not off then log("Button enabled") end
end

local function imageButtons(p, y)
  imageButton(p, 10, y, 96, "One image")
  local wide = imageButton(p, 112, y, 178, "Three pieces, any width", true)
  qgui_set(wide, PROP_HINT, "Left cap, stretched middle, right cap")
  qgui_setcallback(wide, CALLBACK_MOUSEUP, "log('Released over the wide button')")
  buttons.target = imageButton(p, 10, y + 34, 96, "Disable me")
  qgui_setcallback(buttons.target, CALLBACK_DISABLED, "log('Button disabled: drawn grey')")
  button(p, 112, y + 36, 110, 24, "Toggle", "toggleDisabled()", "Disables or enables the button on the left")
end

local function spriteButtons(p, y)
  for i, icon in ipairs({"play", "gear", "close"}) do
    local id = make(TYPE_SPRITEMAPBUTTON, p, 10 + (i - 1) * 38, y, 32, 32)
    qgui_set(id, PROP_TEXTURE, "sprite_" .. icon .. ".png")
    qgui_set(id, PROP_TAG, i)
    qgui_set(id, PROP_HINT, "A sprite-map button: normal, hover, pressed, disabled cells")
    qgui_setcallback(id, CALLBACK_MOUSECLICK, "log('" .. icon .. " clicked')")
    qgui_setcallback(id, CALLBACK_MOUSEWHEEL, "log('Wheel %delta over " .. icon .. "')")
    if icon == "close" then qgui_set(id, PROP_DISABLED, true) end
  end
  local pair = make(TYPE_SPRITEMAPBUTTONS, p, 124, y, 32, 32)
  qgui_set(pair, PROP_TEXTURE, "sprite_plus.png")
  qgui_set(pair, PROP_HINT, "Two sprite-map buttons in one container")
end

local function animations(p, y)
  local spinner = make(TYPE_ELEMENT, p, 166, y, 32, 32)
  qgui_set(spinner, PROP_TEXTURE, "spinner.png")
  qgui_set(spinner, PROP_HINT, "spinner.png with spinner.png.anim: 8 frames at 12 a second")
  local once = make(TYPE_ELEMENT, p, 204, y, 32, 32)
  qgui_set(once, PROP_TEXTURE, "|spinner.png")
  qgui_set(once, PROP_ANIM_LOOP, false)
  qgui_set(once, PROP_COL1, 255, 200, 120, 255)
  qgui_set(once, PROP_HINT, "Plays once; click to play again")
  qgui_setcallback(once, CALLBACK_ANIMEND, "log('Animation ended')")
  qgui_setcallback(once, CALLBACK_MOUSECLICK, "qgui_set(%id, PROP_ANIM_PLAY, true)")
end

local function shaders(p, y)
  for i, name in ipairs({"plasma", "tunnel", "glow"}) do
    local id = make(TYPE_ELEMENT, p, 10 + (i - 1) * 94, y, 88, 64)
    qgui_set(id, PROP_SHADER, name, 88, 64)
    qgui_set(id, PROP_HINT, "Element shader shaders/" .. name .. ".fglsl")
    local caption = label(id, 0, 46, 88, 18, name)
    qgui_set(caption, PROP_HALIGN, ALIGN_MIDDLE)
    qgui_set(caption, PROP_SHADOWTEXT, true)
    qgui_set(caption, PROP_NOMOUSEEVT, true)
  end
end

function gallery.builders.buttons()
  local p = panel("buttons", ScrWidth - 8 - 300, 372, 300, 214, "Buttons and images")
  imageButtons(p, 28)
  spriteButtons(p, 96)
  animations(p, 96)
  shaders(p, 140)
end
