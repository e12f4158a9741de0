-- Where the panels go for the desktop's size. Each arrangement places a panel from the
-- desktop's left or right edge and its top or bottom; the first arrangement whose panels
-- all fit without covering each other is used, again whenever the window is resized.
-- A panel the user has dragged stays where it was put, only kept inside the desktop.

local MARGIN = 8

local ARRANGEMENTS = {
  -- 1024 x 768 and larger: a column at each side, the units along the bottom.
  {
    toolbar = {left = 262, top = 8, w = 370, h = 30, keys = {194, 0}},
    frame = {left = 8, top = 8},
    lists = {left = 8, top = 278},
    text = {right = 8, top = 8},
    buttons = {right = 8, top = 372},
    units = {left = 8, bottom = 8, strip = {610, 118}},
  },
  -- The window's first size: frame and lists side by side, the toolbar under the
  -- frame, the units strip narrower and taller.
  {
    toolbar = {left = 8, top = 278, w = 246, h = 56, keys = {0, 30}},
    frame = {left = 8, top = 8},
    lists = {left = 262, top = 8},
    text = {right = 8, top = 8},
    buttons = {right = 8, bottom = 8},
    units = {left = 8, bottom = 8, strip = {334, 216}},
  },
}

-- Smaller still: every panel folded to its title, one under another, the units strip
-- narrow enough to open in a small window.
local STACK = {"frame", "lists", "text", "buttons", "units"}
local NARROW_UNITS = {left = 8, top = 8, strip = {196, 324}}

local function sizeOf(name, place)
  if place.w then return place.w, place.h end
  if place.strip then return place.strip[1] + 172, place.strip[2] + 32 end
  return qgui_get(ui[name], PROP_W), gallery.panels[name].height
end

local function rectangle(name, place, W, H)
  local w, h = sizeOf(name, place)
  local x = place.left or W - place.right - w
  local y = place.top or H - place.bottom - h
  return {x = x, y = y, w = w, h = h}
end

local function overlaps(a, b)
  return a.x < b.x + b.w and b.x < a.x + a.w and a.y < b.y + b.h and b.y < a.y + a.h
end

local function inside(r, W, H)
  return r.x >= 0 and r.y >= 0 and r.x + r.w <= W and r.y + r.h <= H
end

local function fits(rects, W, H)
  local list = {}
  for _, r in pairs(rects) do
    if not inside(r, W, H) then return false end
    for _, other in ipairs(list) do
      if overlaps(r, other) then return false end
    end
    table.insert(list, r)
  end
  return true
end

-- A panel whose builder failed is left out.
local function choose(W, H)
  for _, arrangement in ipairs(ARRANGEMENTS) do
    local rects = {}
    for name, place in pairs(arrangement) do
      if ui[name] then rects[name] = rectangle(name, place, W, H) end
    end
    if fits(rects, W, H) then return arrangement, rects end
  end
end

-- The units strip holds as many columns as its width allows; the controls beside it
-- are anchored to the panel's right edge and follow it.
local function shapeUnits(place)
  if not ui.unitList then return end
  bounds(ui.unitList, 4, 28, place.strip[1], place.strip[2])
end

local function shapeToolbar(place)
  qgui_set(ui.keys, PROP_X, place.keys[1])
  qgui_set(ui.keys, PROP_Y, place.keys[2])
  qgui_set(ui.keys, PROP_W, place.w - place.keys[1])
end

-- A panel the user folded stays folded; one the stack folded opens again. A panel the
-- user moved takes the arrangement's size where it stands.
local function put(name, r)
  local p = gallery.panels[name]
  local id = ui[name]
  local moved = p and p.moved
  local folded = p and qgui_get(id, PROP_H) == FOLDED_HEIGHT
  bounds(id, moved and qgui_get(id, PROP_X) or r.x, moved and qgui_get(id, PROP_Y) or r.y, r.w,
    folded and FOLDED_HEIGHT or r.h)
  if not p then return end
  p.height = r.h
  if p.stacked then fold(id, false) end
end

local function keepInside(p, W, H)
  local w, h = qgui_get(p.id, PROP_W), qgui_get(p.id, PROP_H)
  qgui_set(p.id, PROP_X, math.max(0, math.min(qgui_get(p.id, PROP_X), W - w)))
  qgui_set(p.id, PROP_Y, math.max(0, math.min(qgui_get(p.id, PROP_Y), H - h)))
end

local function stack()
  local compact = ARRANGEMENTS[#ARRANGEMENTS]
  put("toolbar", {x = MARGIN, y = MARGIN, w = compact.toolbar.w, h = compact.toolbar.h})
  shapeToolbar(compact.toolbar)
  shapeUnits(NARROW_UNITS)
  local y = MARGIN + compact.toolbar.h + MARGIN
  for _, name in ipairs(STACK) do
    local p = gallery.panels[name]
    if p then
      local w, h = sizeOf(name, name == "units" and NARROW_UNITS or compact[name])
      put(name, {x = MARGIN, y = y, w = w, h = h})
      if not p.moved then
        fold(p.id, true)
        p.stacked = true
        y = y + FOLDED_HEIGHT + 4
      end
    end
  end
end

function layoutPanels()
  local W, H = qgui_get(desktop, PROP_W), qgui_get(desktop, PROP_H)
  local arrangement, rects = choose(W, H)
  if not arrangement then
    stack()
  else
    shapeToolbar(arrangement.toolbar)
    shapeUnits(arrangement.units)
    for name, r in pairs(rects) do put(name, r) end
  end
  for _, p in pairs(gallery.panels) do
    if p.moved then keepInside(p, W, H) end
  end
end
