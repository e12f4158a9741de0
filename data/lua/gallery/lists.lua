-- Lists and scrolling: a list box with its scroll bar (the wheel scrolls it, a click
-- picks a line), and a scroll box whose content is larger than itself, with a vertical
-- and a horizontal bar, a readout of the pointer over the content, buttons that reset
-- the view, page down by script and widen the content.

local lists = {}

local LINES = {
  "Every element type", "Every callback id", "Colour codes", "Word wrap", "Marquee",
  "Image buttons", "Sprite-map buttons", "Animated textures", "Element shaders",
  "Custom list rows", "Scroll boxes", "Floating hints", "Draggable panels", "The inspector",
}

local function listBox(p, y, h)
  local list = make(TYPE_LISTBOX, p, 10, y, 214, h)
  qgui_set(list, PROP_FONT_NAME, SMALL_FONT)
  qgui_set(list, PROP_FONT_COL, 230, 235, 245, 255)
  qgui_set(list, PROP_COL1, 10, 12, 18, 200)
  qgui_set(list, PROP_HIGHLIGHTCOL, ACCENT[1], ACCENT[2], ACCENT[3], 200)
  qgui_set(list, PROP_EDGES, true)
  qgui_set(list, PROP_EDGES_TEXTURE, "listedges.png")
  qgui_set(list, PROP_SCROLLBAR, scrollbar(p, 228, y, 12, h, true))
  qgui_set(list, PROP_TEXT, table.concat(LINES, "\r"))
  qgui_set(list, PROP_HINT, "Click a line; the wheel scrolls")
  qgui_setcallback(list, CALLBACK_ITEMCLICKED, "log('Clicked: ' .. %line)")
  qgui_setcallback(list, CALLBACK_INDEXSET, "qgui_set(" .. lists.picked .. ", PROP_TEXT, 'Line ' .. %index)")
  ui.list = list
end

-- A grid of coloured tiles, larger than the box in both directions. Plain elements of
-- one texture draw in one batch; the readout below names the pointer's place instead of
-- a caption on every tile.
local function content(box)
  local inner = make(TYPE_ELEMENT, box, 0, 0, 360, 240)
  qgui_set(inner, PROP_COL1, 0, 0, 0, 0)
  for row = 0, 5 do
    for column = 0, 5 do
      local tile = make(TYPE_ELEMENT, inner, column * 60 + 2, row * 40 + 2, 56, 36)
      qgui_set(tile, PROP_COL1, 40 + column * 30, 60 + row * 20, 160 - column * 15, 200)
      qgui_set(tile, PROP_NOMOUSEEVT, true)
    end
  end
  qgui_setcallback(inner, CALLBACK_MOUSEMOVE, "qgui_set(" .. lists.pointer .. ", PROP_TEXT, 'Pointer at %x, %y: tile ' .. math.floor(%x / 60) .. ',' .. math.floor(%y / 40))")
  qgui_setcallback(inner, CALLBACK_RESIZED, "log('Content now ' .. qgui_get(%id, PROP_W) .. ' wide')")
  return inner
end

function widenContent()
  local w = qgui_get(lists.content, PROP_W)
  qgui_set(lists.content, PROP_W, w == 360 and 480 or 360)
end

local function scrollBox(p, y)
  local box = make(TYPE_SCROLLBOX, p, 10, y, 214, 110)
  qgui_set(box, PROP_COL1, 10, 12, 18, 200)
  qgui_set(box, PROP_BEVEL, true)
  local vertical = scrollbar(p, 228, y, 12, 110, true)
  local horizontal = scrollbar(p, 10, y + 112, 214, 12, false)
  qgui_set(box, PROP_SCROLLBAR, vertical)
  qgui_set(box, PROP_SCROLLBAR2, horizontal)
  qgui_set(box, PROP_AUTOHIDESCROLL, false)
  lists.content = content(box)
  ui.scrollContent = lists.content
  lists.box = box
  lists.vertical = vertical
  ui.scrollBox = box
end

function gallery.builders.lists()
  local p = panel("lists", 8, 278, 250, 330, "Lists and scrolling")
  lists.picked = label(p, 150, 4, 90, 18, "")
  qgui_set(lists.picked, PROP_HALIGN, ALIGN_RIGHT)
  qgui_set(lists.picked, PROP_NOMOUSEEVT, true)
  lists.pointer = label(p, 10, 278, 230, 18, "Pointer over the tiles")
  listBox(p, 28, 110)
  scrollBox(p, 142)
  button(p, 10, 300, 72, 22, "Reset", "qgui_scrollbox_xyreset(" .. lists.box .. ")", "Scrolls back to the start")
  button(p, 88, 300, 72, 22, "Page", "QGUI_scrollbar_scroll(" .. lists.vertical .. ", -120)",
    "Pages down, as a wheel notch does")
  ui.widen = button(p, 166, 300, 74, 22, "Widen", "widenContent()", "Widens the content: it reports its new size")
end
