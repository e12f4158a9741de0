-- Text: what labels do with text. Colour codes (#C + blue, green, red in hex), word
-- wrap, the three alignments, the four cases, a marquee for a line too long to fit,
-- each text style and a glyph beside the text; an edit that hides what is typed, one
-- that refuses digits, and the log: a text box that every panel writes to with log().

local function styled(p, x, y, w, text, property)
  local id = label(p, x, y, w, 18, text)
  if property then qgui_set(id, property, true) end
  qgui_set(id, PROP_NOMOUSEEVT, true)
  return id
end

local function alignments(p, y)
  for i, align in ipairs({ALIGN_LEFT, ALIGN_MIDDLE, ALIGN_RIGHT}) do
    local id = label(p, 10 + (i - 1) * 94, y, 90, 18, ({"left", "middle", "right"})[i])
    qgui_set(id, PROP_HALIGN, align)
    qgui_set(id, PROP_COL1, 40, 46, 60, 160)
  end
end

local function cases(p, y)
  local names = {"As Written", "lower CASE", "upper case", "title case here"}
  for i, case in ipairs({CASE_NORMAL, CASE_LOWER, CASE_UPPER, CASE_TITLE}) do
    local id = label(p, 10 + ((i - 1) % 2) * 142, y + math.floor((i - 1) / 2) * 17, 140, 17, "")
    qgui_set(id, PROP_TEXTCASE, case)
    qgui_set(id, PROP_TEXT, names[i])
  end
end

local function styles(p, y)
  styled(p, 10, y, 90, "Underline", PROP_UNDERLINE)
  styled(p, 100, y, 96, "Strikethrough", PROP_STRIKETHROUGH)
  styled(p, 200, y, 90, "Shadow", PROP_SHADOWTEXT)
  local outline = styled(p, 10, y + 18, 90, "Outline", PROP_OUTLINE)
  qgui_set(outline, PROP_FONT_COL, 255, 210, 90, 255)
  local outline2 = styled(p, 100, y + 18, 96, "Outline 2", PROP_OUTLINE2)
  qgui_set(outline2, PROP_FONT_COL, 140, 220, 255, 255)
  local back = styled(p, 200, y + 18, 90, "Backed")
  qgui_set(back, PROP_FONT_COL_BACK, 60, 140, 230, 200)
end

local function edits(p, y)
  local secret = make(TYPE_EDIT, p, 10, y, 136, 22)
  qgui_set(secret, PROP_FONT_NAME, SMALL_FONT)
  qgui_set(secret, PROP_FONT_COL, 255, 255, 255, 255)
  qgui_set(secret, PROP_TEXTURE2, "edit.png")
  qgui_set(secret, PROP_COL2, 255, 255, 255, 255)
  qgui_set(secret, PROP_ISPASSWORD, true)
  qgui_set(secret, PROP_TEXT, "secret")
  qgui_set(secret, PROP_HINT, "A password: what is typed shows as stars")
  qgui_setcallback(secret, CALLBACK_KEYUP, "log('Password is ' .. #qgui_get(%id, PROP_TEXT) .. ' long')")
  ui.password = secret
  local name = make(TYPE_EDIT, p, 152, y, 138, 22)
  qgui_set(name, PROP_FONT_NAME, SMALL_FONT)
  qgui_set(name, PROP_FONT_COL, 255, 255, 255, 255)
  qgui_set(name, PROP_TEXTURE2, "edit.png")
  qgui_set(name, PROP_COL2, 255, 255, 255, 255)
  qgui_set(name, PROP_INVALIDCHARS, "0123456789")
  qgui_set(name, PROP_TEXT, "")
  qgui_set(name, PROP_HINT, "No digits here; Enter writes the line to the log")
  qgui_setcallback(name, CALLBACK_KEYPRESS,
    "if %k == 13 then log('Typed: ' .. qgui_get(%id, PROP_TEXT)) qgui_set(%id, PROP_TEXT, '') end")
  ui.name = name
end

local function logBox(p, y, h)
  ui.log = make(TYPE_TEXTBOX, p, 10, y, 266, h)
  qgui_set(ui.log, PROP_FONT_NAME, MONO_FONT)
  qgui_set(ui.log, PROP_FONT_COL, 190, 230, 190, 255)
  qgui_set(ui.log, PROP_COL1, 6, 8, 12, 220)
  qgui_set(ui.log, PROP_WORDWRAP, true)
  qgui_set(ui.log, PROP_EDGES, true)
  qgui_set(ui.log, PROP_EDGES_TEXTURE, "textedges.png")
  qgui_set(ui.log, PROP_SCROLLBAR, scrollbar(p, 280, y, 10, h, true))
  qgui_set(ui.log, PROP_TEXT, "")
end

function gallery.builders.text()
  local p = panel("text", ScrWidth - 8 - 300, 8, 300, 356, "Text")
  local codes = label(p, 10, 28, 280, 18,
    "#CFFFFFFColour #C4040FFcodes #C40FF40mix #CFF8040hues #CFFFFFFin a line")
  qgui_set(codes, PROP_GLYPH, "info.png")
  local wrap = label(p, 10, 48, 280, 34,
    "Word wrap breaks a long line at the spaces that fit the label's width.")
  qgui_set(wrap, PROP_WORDWRAP, true)
  qgui_set(wrap, PROP_FONT_COL, 180, 190, 210, 255)
  alignments(p, 86)
  cases(p, 108)
  local marquee = label(p, 10, 146, 280, 18,
    "A marquee: this line is longer than its label, so it slides to show the rest, then back.")
  qgui_set(marquee, PROP_SCROLL_TEXT, true)
  qgui_set(marquee, PROP_SCISSOR, true)
  qgui_set(marquee, PROP_COL1, 40, 46, 60, 160)
  styles(p, 168)
  edits(p, 208)
  logBox(p, 236, 112)
  log("#C80FFFFThe log:#CBEE6BE panels write here.")
end
