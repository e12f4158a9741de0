-- The gallery's shared pieces: fonts and colours, element makers, panels that drag by
-- their title bar and come to the front when pressed, the log that the Text panel shows,
-- and the floating hint. Every panel file builds on these.

gallery = gallery or {panels = {}, builders = {}, ticks = {}}

FONT = "Tahoma_70_Fixed_16_2.DFF;0.29;0.1;0.6;2"
SMALL_FONT = "Tahoma_70_Fixed_16_2.DFF;0.23;0.1;0.6;1"
TITLE_FONT = "Trebuchet MS_70_Fixed_16_2.DFF;0.36;0.15;0.6;1"
MONO_FONT = "Courier New_70_Fixed_16_2.DFF;0.25;0.2;0.6;1"
ACCENT = {60, 140, 230}
FOLDED_HEIGHT = 26  -- a folded panel shows its title bar alone

function bounds(id, x, y, w, h)
  qgui_set(id, PROP_X, x)
  qgui_set(id, PROP_Y, y)
  qgui_set(id, PROP_W, w)
  qgui_set(id, PROP_H, h)
end

function make(kind, parent, x, y, w, h)
  local id = qgui_create(kind, parent)
  bounds(id, x, y, w, h)
  return id
end

function label(parent, x, y, w, h, text, font)
  local id = make(TYPE_LABEL, parent, x, y, w, h)
  qgui_set(id, PROP_FONT_NAME, font or SMALL_FONT)
  qgui_set(id, PROP_FONT_COL, 230, 235, 245, 255)
  qgui_set(id, PROP_TEXT, text)
  return id
end

-- A flat button drawn from colours alone: lit under the pointer, sunken while pressed.
function button(parent, x, y, w, h, text, click, hint)
  local id = label(parent, x, y, w, h, text)
  qgui_set(id, PROP_HALIGN, ALIGN_MIDDLE)
  qgui_set(id, PROP_COL1, 45, 50, 62, 255)
  qgui_set(id, PROP_BEVEL, true)
  qgui_set(id, PROP_BEVEL_COL1, 70, 78, 96, 255)
  qgui_set(id, PROP_BEVEL_COL2, 16, 18, 24, 255)
  qgui_set(id, PROP_DOWN_PIXELS, 1)
  qgui_set(id, PROP_HINT, hint or "")
  qgui_setcallback(id, CALLBACK_MOUSEOVER, "qgui_set(%id,PROP_COL1,62,70,88,255)")
  qgui_setcallback(id, CALLBACK_MOUSELEAVE, "qgui_set(%id,PROP_COL1,45,50,62,255)")
  qgui_setcallback(id, CALLBACK_MOUSEDOWN,
    "set_Colour(%id,PROP_BEVEL_COL1,{red=16,green=18,blue=24,alpha=255});" ..
    "set_Colour(%id,PROP_BEVEL_COL2,{red=70,green=78,blue=96,alpha=255});")
  qgui_setcallback(id, CALLBACK_MOUSEUPANY,
    "set_Colour(%id,PROP_BEVEL_COL1,{red=70,green=78,blue=96,alpha=255});" ..
    "set_Colour(%id,PROP_BEVEL_COL2,{red=16,green=18,blue=24,alpha=255});")
  qgui_setcallback(id, CALLBACK_MOUSECLICK, click)
  return id
end

function scrollbar(parent, x, y, w, h, vertical)
  local id = make(TYPE_SCROLLBAR, parent, x, y, w, h)
  qgui_set(id, PROP_COL1, 40, 44, 56, 160)
  qgui_set(id, PROP_COL2, 255, 255, 255, 255)
  qgui_set(id, PROP_VERTICAL, vertical)
  qgui_set(id, PROP_TEXTURE2, vertical and "scrollbar.png" or "scrollbar_h.png")
  return id
end

-- A dark, slightly see-through body with the raised frame and a title bar. Pressing the
-- title or the body brings the panel to the front; dragging the title moves it; a
-- double click on the title folds the panel to its title and back.
function panel(name, x, y, w, h, title)
  local id = make(TYPE_ELEMENT, desktop, x, y, w, h)
  qgui_set(id, PROP_COL1, 24, 28, 36, 215)
  qgui_set(id, PROP_TEXTURE, "panel.png")
  qgui_set(id, PROP_TILE, true)
  qgui_set(id, PROP_EDGES, true)
  qgui_set(id, PROP_EDGES_TEXTURE, "corners2.png")
  qgui_setcallback(id, CALLBACK_MOUSEDOWN, "qgui_bringtofront(%id)")
  local bar = label(id, 3, 3, w - 6, 20, title, TITLE_FONT)
  qgui_set(bar, PROP_ANCHOR, true, true, true, false)
  qgui_set(bar, PROP_COL1, 40, 60, 96, 200)
  qgui_set(bar, PROP_GRADIENT, true)
  qgui_set(bar, PROP_GRADIENT_COL1, 50, 80, 130, 220)
  qgui_set(bar, PROP_GRADIENT_COL2, 24, 34, 52, 160)
  qgui_set(bar, PROP_FONT_COL, 200, 222, 255, 255)
  qgui_set(bar, PROP_NOHIGHLIGHT, true)
  qgui_set(bar, PROP_TAG, id)
  qgui_set(bar, PROP_HINT, "Drag to move, double-click to fold")
  qgui_setcallback(bar, CALLBACK_MOUSEDOWN, "dragStart(" .. id .. ",%x,%y)")
  qgui_setcallback(bar, CALLBACK_MOUSEMOVEANY, "dragMove(" .. id .. ",%x,%y)")
  qgui_setcallback(bar, CALLBACK_MOUSEUPANY, "dragEnd()")
  qgui_setcallback(bar, CALLBACK_MOUSEDBLCLICK, "fold(" .. id .. ")")
  gallery.panels[name] = {id = id, height = h}
  ui[name] = id
  return id
end

local drag

local function panelOf(id)
  for _, p in pairs(gallery.panels) do
    if p.id == id then return p end
  end
end

function dragStart(id, x, y)
  qgui_bringtofront(id)
  drag = {id = id, x = x, y = y}
end

-- Every title bar hears every move, each in its own coordinates. The dragged one's bar
-- moves with its panel, so the pointer's offset from where it was pressed is how far the
-- panel still has to go. A moved panel is left where the user put it by later layouts.
function dragMove(id, x, y)
  if not drag or drag.id ~= id or (x == drag.x and y == drag.y) then return end
  local p = panelOf(id)
  if p then p.moved = true end
  qgui_set(drag.id, PROP_X, qgui_get(drag.id, PROP_X) + x - drag.x)
  qgui_set(drag.id, PROP_Y, qgui_get(drag.id, PROP_Y) + y - drag.y)
end

function dragEnd()
  drag = nil
end

-- Folds the panel, opens it (nil: toggles). An opened panel rises as far as it must to
-- end inside the desktop.
function fold(id, folded)
  local p = panelOf(id)
  if not p then return end
  if folded == nil then folded = qgui_get(id, PROP_H) ~= FOLDED_HEIGHT end
  qgui_set(id, PROP_H, folded and FOLDED_HEIGHT or p.height)
  qgui_set(id, PROP_SCISSOR, folded)
  p.stacked = nil
  local room = qgui_get(desktop, PROP_H) - qgui_get(id, PROP_H)
  if qgui_get(id, PROP_Y) > room then qgui_set(id, PROP_Y, math.max(0, room)) end
end

-- Hides or shows every panel; bound to F2 on the desktop.
function toggleInterface()
  gallery.hidden = not gallery.hidden
  for _, p in pairs(gallery.panels) do qgui_set(p.id, PROP_VISIBLE, not gallery.hidden) end
  qgui_set(ui.toolbar, PROP_VISIBLE, not gallery.hidden)
end

-- Appends a line to the Text panel's log; the last 60 lines are kept.
function log(text)
  if not ui.log then return end
  gallery.lines = gallery.lines or {}
  table.insert(gallery.lines, text)
  if #gallery.lines > 60 then table.remove(gallery.lines, 1) end
  qgui_set(ui.log, PROP_TEXT, table.concat(gallery.lines, "\r"))
end

function set_Colour(id, property, c)
  qgui_set(id, property, c.red, c.green, c.blue, c.alpha)
end

function setIndexID(list, index)
  qgui_set(list, PROP_INDEX, index)
end

-- Inside the render area: left of the pointer at the right edge, above it at the bottom.
local hintAt

local function placeHint()
  local w, h = qgui_get(ui.hint, PROP_W), qgui_get(ui.hint, PROP_H)
  local right, bottom = qgui_get(desktop, PROP_W), qgui_get(desktop, PROP_H)
  local x, y = hintAt.x + 12, hintAt.y + 16
  if x + w > right then x = hintAt.x - 12 - w end
  if y + h > bottom then y = hintAt.y - 4 - h end
  qgui_set(ui.hint, PROP_X, math.max(0, x))
  qgui_set(ui.hint, PROP_Y, math.max(0, y))
end

-- A label takes its new width when it is drawn: the hint shows from the next frame on,
-- placed for that width.
function DoFloatingHint(text, x, y)
  if not ui.hint then return end
  qgui_set(ui.hint, PROP_W, 10)  -- autosize only widens
  qgui_set(ui.hint, PROP_TEXT, text)
  qgui_autosizecheck(ui.hint)
  hintAt = {x = x, y = y}
  qgui_set(ui.hint, PROP_ALPHA, 0)
  qgui_set(ui.hint, PROP_VISIBLE, true)
  qgui_bringtofront(ui.hint)
end

table.insert(gallery.ticks, function()
  if not (ui.hint and hintAt and qgui_get(ui.hint, PROP_VISIBLE)) then return end
  placeHint()
  qgui_set(ui.hint, PROP_ALPHA, 255)
end)

function HideFloatingHint()
  if ui.hint then qgui_set(ui.hint, PROP_VISIBLE, false) end
end

function buildHint()
  ui.hint = label(desktop, 0, 0, 10, 20, "")
  qgui_set(ui.hint, PROP_COL1, 16, 20, 28, 235)
  qgui_set(ui.hint, PROP_BORDER_TYPE, BORDER_TYPE_INNER)
  qgui_set(ui.hint, PROP_BORDER_COLOUR, ACCENT[1], ACCENT[2], ACCENT[3], 255)
  qgui_set(ui.hint, PROP_AUTOSIZE, true)
  qgui_set(ui.hint, PROP_NOMOUSEEVT, true)
  qgui_set(ui.hint, PROP_VISIBLE, false)
end
