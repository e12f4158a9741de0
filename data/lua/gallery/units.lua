-- Units: the model types. A unit list that the program fills with a picture, side
-- colour and count per type (a click selects the type's first model in the window's
-- list, resting on a cell names it); a custom list box of the types with their names and
-- counts, whose rows the script fills itself; a check box that hides the pictures and a
-- progress bar that fades them.
-- The program publishes the types as ModelTypes = {{name = ..., count = ...}, ...}.

local units = {}
local ROW = 18

-- Rows are plain elements the list makes; the script puts a name and a count in each.
function unitRowAdded(row, data)
  local name, count = splitstringfirst(data, "|"), splitstringrest(data, "|")
  local text = label(row, 4, 0, 96, ROW, name)
  qgui_set(text, PROP_NOMOUSEEVT, true)
  local number = label(row, 100, 0, 30, ROW, count)
  qgui_set(number, PROP_HALIGN, ALIGN_RIGHT)
  qgui_set(number, PROP_FONT_COL, 255, 200, 120, 255)
  qgui_set(number, PROP_NOMOUSEEVT, true)
end

-- A removed row leaves the later rows where they stood; move them up and give them
-- their new index, so clicks still select the row under the pointer.
function unitRowMoved(list, row, index)
  qgui_set(row, PROP_Y, index * ROW + 1)
  qgui_setcallback(row, CALLBACK_MOUSECLICK, "setIndexID(" .. list .. "," .. index .. ")")
end

function fillUnitTypes()
  QGUI_customlistbox_clearitems(units.list)
  for _, t in ipairs(ModelTypes or {}) do
    QGUI_customlistbox_additem(units.list, t.name .. "|" .. t.count)
  end
  units.filled = ModelTypes
end

function removeUnitType()
  local index = qgui_get(units.list, PROP_INDEX)
  QGUI_customlistbox_deleteitem(units.list, index >= 0 and index or 0)
  qgui_set(units.list, PROP_INDEX, -1)
end

-- The controls beside the strip follow the panel's right edge when the layout widens
-- or narrows the strip.
local function toRight(...)
  for _, id in ipairs({...}) do qgui_set(id, PROP_ANCHOR, false, true, true, false) end
end

local function typeList(p, x, y, w, h)
  local list = make(TYPE_CUSTOMLISTBOX, p, x, y, w, h)
  units.list = list
  qgui_set(list, PROP_COL1, 10, 12, 18, 200)
  qgui_set(list, PROP_BEVEL, true)
  qgui_set(list, PROP_ITEMHEIGHT, ROW)
  qgui_set(list, PROP_EDGES, true)
  qgui_set(list, PROP_EDGES_TEXTURE, "listedges.png")
  local bar = scrollbar(p, x + w + 2, y, 10, h, true)
  qgui_set(list, PROP_SCROLLBAR, bar)
  toRight(list, bar)
  qgui_setcallback(list, CALLBACK_ITEMADDED, "unitRowAdded(%rowid, '%data')")
  qgui_setcallback(list, CALLBACK_ITEMUPDATED, "unitRowMoved(%id, %rowid, %index)")
  qgui_setcallback(list, CALLBACK_ITEMDELETED, "log('Type row %index removed')")
  qgui_setcallback(list, CALLBACK_ITEMSELECTED, "qgui_set(%rowid, PROP_COL1, 60, 140, 230, 160)")
  qgui_setcallback(list, CALLBACK_ITEMUNSELECTED, "qgui_set(%rowid, PROP_COL1, 0, 0, 0, 0)")
  qgui_setcallback(list, CALLBACK_INDEXSET, "if %index >= 0 then log('Type: ' .. %line) end")
end

function gallery.builders.units()
  local columns, cell = 13, 46
  local stripW = columns * cell + 12
  local p = panel("units", 8, ScrHeight - 8 - 150, stripW + 172, 150, "Units")
  units.strip = make(TYPE_UNITLIST, p, 4, 28, stripW, 118)
  ui.unitList = units.strip
  qgui_set(units.strip, PROP_FONT_NAME, FONT)
  qgui_setcallback(units.strip, CALLBACK_HIDDEN, "log('Unit pictures hidden')")
  typeList(p, stripW + 8, 28, 136, 94)
  toRight(button(p, stripW + 8, 124, 66, 20, "Remove", "removeUnitType()", "Removes the selected type's row"),
    button(p, stripW + 78, 124, 68, 20, "Refill", "fillUnitTypes()", "Lists every type again"))
  local check = make(TYPE_CHECKBOX, p, stripW + 124, 4, 20, 20)
  qgui_set(check, PROP_TEXTURE, "checkbox.png")
  qgui_set(check, PROP_TEXTURE2, "check.png")
  qgui_set(check, PROP_COL2, 255, 255, 255, 255)
  qgui_set(check, PROP_CHECKED, true)
  qgui_set(check, PROP_HINT, "Shows or hides the pictures")
  qgui_setcallback(check, CALLBACK_CHECKED, "qgui_set(" .. units.strip .. ", PROP_VISIBLE, %value)")
  ui.unitsCheck = check
  toRight(check)
  local fade = make(TYPE_PROGRESSBAR, p, stripW + 20, 9, 96, 10)
  qgui_set(fade, PROP_COL1, 14, 16, 22, 230)
  qgui_set(fade, PROP_COL2, ACCENT[1], ACCENT[2], ACCENT[3], 255)
  qgui_set(fade, PROP_GRADIENT, true)
  qgui_set(fade, PROP_GRADIENT_COL1, 110, 180, 255, 255)
  qgui_set(fade, PROP_GRADIENT_COL2, 40, 100, 200, 255)
  qgui_set(fade, PROP_MINMAX, 20, 100)
  qgui_set(fade, PROP_HINT, "Drag to fade the pictures")
  qgui_setcallback(fade, CALLBACK_PROGRESS, "qgui_set(" .. units.strip .. ", PROP_ALPHA, %p * 255 / 100)")
  qgui_set(fade, PROP_PROGRESS, 100)
  toRight(fade)
  table.insert(gallery.ticks, function()
    if units.filled ~= ModelTypes then fillUnitTypes() end
  end)
end
