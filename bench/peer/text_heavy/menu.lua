-- 600 labels of 40 characters tiled over the frame, white, no fill.
function Init()
  for row = 0, 59 do
    for column = 0, 9 do
      local id = qgui_create(TYPE_LABEL)
      qgui_set(id, PROP_X, math.floor(102 * column))
      qgui_set(id, PROP_Y, math.floor(12.8 * row))
      qgui_set(id, PROP_W, 102)
      qgui_set(id, PROP_H, 13)
      qgui_set(id, PROP_FONT_NAME, "Tahoma_70_Fixed_16_2.DFF;0.17;0.1;0.6;0")
      qgui_set(id, PROP_FONT_COL, 255, 255, 255, 255)
      qgui_set(id, PROP_COL1, 0, 0, 0, 0)
      qgui_set(id, PROP_TEXT, string.format("Label %03d: The quick brown fox jumps ov", row * 10 + column))
    end
  end
end
function FROMAPP_FPSCOUNTER(fps) end
