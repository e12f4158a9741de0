-- Frame: where the frame's time goes. Frames per second, the frame time and a history
-- graph of it, the frame's stages as numbers and bars when the program measures them
-- (the processor's time; a stage's hint gives the card's too), the placed models and the draw
-- calls when reported. Labels change four times a second, so they can be
-- read, and the graph ten times a second, so it costs little.

local BARS = 48
local GRAPH_MS = 50  -- the graph's full height

local frame = {fps = 0, elapsed = 0, graphElapsed = 0, history = {}}

local function stageRows(parent, y)
  frame.stages = {}
  for i = 1, 6 do
    local name = label(parent, 10, y, 96, 16, "")
    local value = label(parent, 176, y, 56, 16, "")
    qgui_set(value, PROP_HALIGN, ALIGN_RIGHT)
    qgui_set(value, PROP_NOMOUSEEVT, true)
    local bar = make(TYPE_PROGRESSBAR, parent, 106, y + 4, 68, 8)
    qgui_set(bar, PROP_COL1, 14, 16, 22, 230)
    qgui_set(bar, PROP_COL2, ACCENT[1], ACCENT[2], ACCENT[3], 255)
    qgui_set(bar, PROP_MINMAX, 0, 1000)
    qgui_set(bar, PROP_NOMOUSEEVT, true)
    frame.stages[i] = {name = name, value = value, bar = bar}
    y = y + 17
  end
end

local function graph(parent, x, y, w, h)
  local box = make(TYPE_ELEMENT, parent, x, y, w, h)
  qgui_set(box, PROP_COL1, 8, 10, 16, 200)
  qgui_set(box, PROP_BORDER_TYPE, BORDER_TYPE_INNER)
  qgui_set(box, PROP_BORDER_COLOUR, 60, 70, 90, 255)
  qgui_set(box, PROP_HINT, "Frame time, the last five seconds; the top is " .. GRAPH_MS .. " ms")
  frame.bars = {}
  local step = w / BARS
  for i = 1, BARS do
    local bar = make(TYPE_ELEMENT, box, math.floor((i - 1) * step), h, math.max(1, math.floor(step) - 1), 0)
    qgui_set(bar, PROP_COL1, 110, 180, 255, 220)
    qgui_set(bar, PROP_NOMOUSEEVT, true)
    frame.bars[i] = bar
  end
  frame.graphHeight = h
end

-- The stages come from QGUI_framestages when the program measures them: a list of
-- {name = ..., cpu_ms = ..., gpu_ms = ...} in frame order (gpu_ms once the card's time
-- is known), with frame_ms beside them.
local function stageHint(stage)
  local card = stage.gpu_ms and string.format("%.2f ms", stage.gpu_ms) or "not measured"
  return string.format("%s: processor %.2f ms, graphics card %s", stage.name, stage.cpu_ms, card)
end

local function showStages()
  local stages = QGUI_framestages and QGUI_framestages()
  qgui_set(frame.unmeasured, PROP_VISIBLE, not stages)
  for i, row in ipairs(frame.stages) do
    local stage = stages and stages[i]
    -- The card's figure of a stage that draws nothing is the driver's queueing on a
    -- software rasteriser, so the bar shows the processor's time, the hint both.
    local ms = stage and stage.cpu_ms
    qgui_set(row.name, PROP_TEXT, stage and stage.name or "")
    qgui_set(row.name, PROP_HINT, stage and stageHint(stage) or "")
    qgui_set(row.value, PROP_TEXT, stage and string.format("%.2f", ms) or "")
    qgui_set(row.bar, PROP_VISIBLE, stage ~= nil)
    if stage then qgui_set(row.bar, PROP_PROGRESS, math.min(1000, ms * 50)) end
  end
  if stages and stages.draw_calls then qgui_set(frame.calls, PROP_TEXT, "Draw calls: " .. stages.draw_calls) end
end

local function showNumbers()
  local ms = frame.fps > 0 and 1000 / frame.fps or 0
  qgui_set(frame.fpsLabel, PROP_TEXT, "#CFFC080" .. localization(frame.fps) .. "#CF5EBE6 fps")
  qgui_set(frame.msLabel, PROP_TEXT, string.format("%.2f ms a frame", ms))
  local placed = 0
  for _, t in ipairs(ModelTypes or {}) do placed = placed + t.count end
  qgui_set(frame.models, PROP_TEXT, "Models: " .. placed)
  showStages()
end

local function showGraph()
  table.insert(frame.history, frame.lastMs or 0)
  if #frame.history > BARS then table.remove(frame.history, 1) end
  local offset = BARS - #frame.history
  for i, ms in ipairs(frame.history) do
    local h = math.floor(math.min(ms, GRAPH_MS) / GRAPH_MS * (frame.graphHeight - 2))
    local bar = frame.bars[offset + i]
    qgui_set(bar, PROP_Y, frame.graphHeight - 1 - h)
    qgui_set(bar, PROP_H, h)
  end
end

function frameTick(seconds)
  frame.lastMs = seconds * 1000
  frame.elapsed = frame.elapsed + seconds
  frame.graphElapsed = frame.graphElapsed + seconds
  if frame.graphElapsed >= 0.1 then
    frame.graphElapsed = 0
    showGraph()
  end
  if frame.elapsed >= 0.25 then
    frame.elapsed = 0
    showNumbers()
  end
end

function gallery.builders.frame()
  local p = panel("frame", 8, 8, 246, 262, "Frame")
  frame.fpsLabel = label(p, 10, 28, 110, 24, "", FONT)
  frame.msLabel = label(p, 120, 28, 116, 24, "")
  qgui_set(frame.msLabel, PROP_HALIGN, ALIGN_RIGHT)
  graph(p, 10, 54, 226, 50)
  stageRows(p, 110)
  frame.unmeasured = label(p, 10, 110, 226, 18, "The stages are not measured here.")
  qgui_set(frame.unmeasured, PROP_FONT_COL, 160, 160, 160, 255)
  frame.models = label(p, 10, 214, 110, 18, "Models: 0")
  frame.calls = label(p, 120, 214, 116, 18, "")
  qgui_set(frame.calls, PROP_HALIGN, ALIGN_RIGHT)
  local note = label(p, 10, 232, 226, 28, "Stages in ms; the bars are full at 20 ms.")
  qgui_set(note, PROP_FONT_COL, 150, 160, 180, 255)
  qgui_set(note, PROP_WORDWRAP, true)
  table.insert(gallery.ticks, function(fps) frame.fps = fps end)
  QGUI_register_tick_callback("frameTick")
  showNumbers()
end
