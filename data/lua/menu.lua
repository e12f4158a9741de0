-- The interface's start-up script: a gallery of every element type, drawn over the
-- models. The program runs this file, then Init(), and calls FROMAPP_FPSCOUNTER every
-- frame; the error window's buttons call set_Colour, hints call DoFloatingHint and
-- HideFloatingHint, custom list box rows call setIndexID (all in gallery/kit.lua).
--
-- Each panel is one file in gallery/ and registers a builder; Init runs every builder
-- as its own chunk, so a panel that fails shows its error and the others still work.
-- gallery/layout.lua places the panels for the window's size, and again on a resize.
-- F2 hides the interface, F12 opens the element inspector, F11 its tree.
--
-- The ids of what is built are kept in `ui`, so the console can reach them
-- (try: qgui_set(ui.text, PROP_ALPHA, 128)).

ui = {}

include("gallery/kit", "gallery/layout")
include("gallery/frame", "gallery/units", "gallery/text", "gallery/lists", "gallery/buttons")

local HIDE_KEY = 113  -- F2

function FROMAPP_FPSCOUNTER(fps)
  for _, tick in ipairs(gallery.ticks) do tick(fps) end
end

local function buildToolbar()
  ui.toolbar = make(TYPE_ELEMENT, desktop, 262, 8, 370, 30)
  qgui_set(ui.toolbar, PROP_COL1, 0, 0, 0, 0)
  ui.reload = button(ui.toolbar, 0, 0, 90, 26, "Reload", "if %b == 0 then qgui_debug(0) end",
    "Reload the interface from the lua folder")
  ui.inspect = button(ui.toolbar, 96, 0, 90, 26, "Inspect", "qgui_debug(4)",
    "The element inspector (F12): point at an element, click to pin")
  ui.keys = label(ui.toolbar, 194, 0, 176, 26, "#C9CB4C8F2#CF5EBE6 hides   #C9CB4C8F12#CF5EBE6 inspects")
  qgui_set(ui.keys, PROP_SHADOWTEXT, true)
  qgui_set(ui.keys, PROP_NOMOUSEEVT, true)
end

function Init()
  buildToolbar()
  for _, name in ipairs(gallery.order) do runstring("gallery.builders." .. name .. "()") end
  qgui_setcallback(desktop, CALLBACK_KEYDOWN, "if %k == " .. HIDE_KEY .. " then toggleInterface() end")
  qgui_setcallback(desktop, CALLBACK_RESIZED, "layoutPanels()")
  buildHint()
  layoutPanels()
end

gallery.order = {"frame", "units", "text", "lists", "buttons"}
