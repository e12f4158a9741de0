// How an element draws itself and its subtree, and its text.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "QGUI/core/Element.h"
#include "QGUI/core/Scissor.h"
#include "font/FontBase.h"
#include "font/FontManager.h"
#include "font/ScopedFontSettings.h"
#include "gl/OGLRenderer.h"
#include "gl/Shader.h"
#include "platform/PlatformServices.h"

namespace {

// Only a run whose kind byte is 0 sets its own colour. Any other kind keeps the colour passed in
// for its characters.
constexpr size_t kRunSize = 5;  // count, red, green, blue, kind
// Past this many animation steps in one frame the rest of the time is dropped.
constexpr int kMaxAnimationSteps = 10000;
// Characters whose pen is further than this from the view's origin are not drawn.
constexpr int64_t kPenReach = int64_t(1) << 30;

// Each byte goes through uint8_t before std::isspace, so bytes above 127 do not reach it as
// negative values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(uint8_t(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(uint8_t(text.back()))) text.remove_suffix(1);
  return text;
}

// The whole of `text` as a number, or `fallback`.
template <class T>
T ParseOr(std::string_view text, T fallback) {
  // Spaces around the number are allowed, but nothing else may follow it. " 2.5 " gives 2.5, while
  // "2.5px" stops at the 'p', fails the end check and gives `fallback`; an empty part gives
  // `fallback` too.
  text = Trim(text);
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Cuts the part before the first ";" off `spec`.
std::string_view NextPart(std::string_view& spec) {
  // For "arial;1.5" the first call returns "arial" and leaves "1.5". The second returns "1.5" and
  // leaves an empty view. Every later call returns an empty part, so trailing fields of a short
  // spec fall back to their defaults.
  size_t cut = spec.find(';');
  std::string_view part = spec.substr(0, cut);
  spec = cut == std::string_view::npos ? std::string_view() : spec.substr(cut + 1);
  return part;
}

}  // namespace

void TQGUI_Element::FillRect(const TQGUIColour& colour, float a, int32_t left, int32_t top, int32_t width,
                             int32_t height) {
  // The white texture makes the quad show the colour alone. The white texture and quad type 0 stay
  // set after the call.
  TOGL_Renderer& renderer = Renderer();
  renderer.BindTexture(0, renderer.whiteTexture);
  renderer.SetQuadType(0);
  renderer.SetColour(colour.red, colour.green, colour.blue, a);
  renderer.DrawQuadTopLeft(float(left), float(top), float(width), float(height), 0, 0, 1, 1);
}

void TQGUI_Element::DrawTexturedRect(GLuint texture, int32_t left, int32_t top, int32_t width, int32_t height, float u,
                                     float v, float du, float dv) {
  // The colour is not set here: callers set it before drawing, as DrawMainTexture and DrawEdges
  // do.
  TOGL_Renderer& renderer = Renderer();
  renderer.BindTexture(0, texture);
  renderer.SetQuadType(0);
  renderer.DrawQuadTopLeft(float(left), float(top), float(width), float(height), u, v, du, dv);
}

// ---- The tree

void TQGUI_Element::Render() {
  // An invisible element hides its whole subtree. The scissor, when the services provide a stack,
  // clips the element and all its children and is popped only after the last child.
  if (!visible) return;
  drawingSelf = true;
  TQGUI_Scissor_Stack* stack = scissor ? context_.Services().scissor : nullptr;
  if (stack) stack->PushScissor(GetAbsX(), GetAbsY(), w, h);
  Draw();
  drawingSelf = false;
  // Children draw after the element's own body and in vector order, so later children cover
  // earlier ones.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Render();
  if (stack) stack->PopScissor();
}

void TQGUI_Element::Draw() {
  // A resize waiting since the last frame is handled at draw time, before the background uses the
  // new size, and it marks autosizing as pending again.
  if (resizePending) {
    Resized();
    resizePending = false;
    autosizePending = true;
  }
  float a = EffectiveAlpha();
  DrawBackground(a);
  DrawBevel(a);
  // The renderer is left at quad type 1 for whatever draws next.
  Renderer().SetQuadType(1);
}

void TQGUI_Element::DrawBevel(float a) {
  // The bevel's opacity comes from col1's alpha, not from the bevel colours' own alpha. With w =
  // 10 and h = 4, the top line spans 9 pixels and the left line the 3 below it, both in bevelCol1.
  // The bottom line starts one pixel in, and the right line covers the full height, both in
  // bevelCol2.
  float lineAlpha = col1.alpha * a;
  if (!bevel || lineAlpha <= 0) return;
  int32_t X = GetAbsX(), Y = GetAbsY();
  FillRect(bevelCol1, lineAlpha, X, Y, w - 1, 1);
  FillRect(bevelCol1, lineAlpha, X, Y + 1, 1, h - 1);
  FillRect(bevelCol2, lineAlpha, X + 1, Y + h - 1, w - 1, 1);
  FillRect(bevelCol2, lineAlpha, X + w - 1, Y, 1, h);
}

void TQGUI_Element::DrawBackground(float a) {
  // The precedence is shader, then main texture, then fill. A shader replaces the body, border and
  // edges. A main texture that actually draws replaces the fill. Otherwise the fill is drawn,
  // unless the element has no width and no height.
  int32_t X = GetAbsX(), Y = GetAbsY(), W = w, H = h;
  if (shader_) {
    DrawShader(X, Y, W, H);
    return;
  }
  if (!slots_[SLOT_MAIN].name.empty() && DrawMainTexture(a, X, Y, W, H)) {
    DrawBorder(a, X, Y, W, H);
    DrawEdges(a, X, Y, W, H);
    return;
  }
  if (w == 0 && h == 0) return;
  DrawFill(a);
  DrawBorder(a, X, Y, W, H);
  DrawEdges(a, X, Y, W, H);
}

void TQGUI_Element::DrawFill(float a) {
  // With a bevel the fill shrinks by one pixel on each side so it sits inside the bevel lines.
  int inset = bevel ? 1 : 0;
  int32_t X = GetAbsX() + inset, Y = GetAbsY() + inset, W = w - 2 * inset, H = h - 2 * inset;
  TOGL_Renderer& renderer = Renderer();
  // Classes that draw their own body return false from FillsWithGradient and get the solid col1
  // fill instead. Quad type 3 is reset to 0 after the gradient quad.
  if (gradient && FillsWithGradient()) {
    renderer.BindTexture(0, renderer.whiteTexture);
    renderer.SetQuadType(3);
    renderer.SetColour(gradientCol1.red, gradientCol1.green, gradientCol1.blue, gradientCol1.alpha * a);
    renderer.SetColour2(gradientCol2.red, gradientCol2.green, gradientCol2.blue, gradientCol2.alpha * a);
    renderer.DrawQuadTopLeft(float(X), float(Y), float(W), float(H), 0, 0, 1, 1);
    renderer.SetQuadType(0);
  } else if (col1.alpha * a > 0) {
    FillRect(col1, col1.alpha * a, X, Y, W, H);
  }
}

void TQGUI_Element::DrawShader(int32_t X, int32_t Y, int32_t W, int32_t H) {
  TOGL_Renderer& renderer = Renderer();
  TQGUITexSlot& main = slots_[SLOT_MAIN];
  // The main slot's texture, when named, is bound at unit 0 for the shader. Without one the white
  // texture is bound.
  if (!main.name.empty()) ResolveTexture(SLOT_MAIN, true);
  if (!textureBlend) renderer.SetBlend(false);
  renderer.BindTexture(0, main.texture ? main.texture : renderer.whiteTexture);
  TGLSL_Program& program = *shader_;
  renderer.DrawQuadWithProgramTopLeft(
      program,
      [&] {
        // The uniforms use shaderLocations_ in the order LoadShader filled it. The resolution is
        // shaderWidth by shaderHeight rather than the element's size, and the mouse uniform is
        // always zero.
        program.SetUniform2f(shaderLocations_[0], shaderWidth, shaderHeight);
        program.SetUniform1f(shaderLocations_[1], shaderTime);
        program.SetUniform4f(shaderLocations_[2], 0, 0, 0, 0);
      },
      float(X), float(Y), float(W), float(H), 0, 0, 1, 1);
  if (!textureBlend) renderer.SetBlend(true);
  // Time advances after each draw, so it counts frame deltas since the last LoadShader reset it.
  shaderTime += float(context_.Services().frameDelta());
}

bool TQGUI_Element::DrawMainTexture(float a, int32_t X, int32_t Y, int32_t W, int32_t H) {
  ResolveTexture(SLOT_MAIN, true);
  TQGUITexSlot& slot = slots_[SLOT_MAIN];
  // A false result sends DrawBackground on to the plain fill: no loaded texture, a fully
  // transparent col1, or a zero-sized texture.
  if (!slot.texture || col1.alpha * a <= 0 || slot.width <= 0 || slot.height <= 0) return false;
  TOGL_Renderer& renderer = Renderer();
  // col1 tints the texture and sets its opacity.
  renderer.SetColour(col1.red, col1.green, col1.blue, col1.alpha * a);
  if (!textureBlend) renderer.SetBlend(false);
  float window[4];
  // W and H restart at the element's size, and TextureWindow may enlarge them for overdraw.
  W = w;
  H = h;
  TextureWindow(slot, W, H, window);
  DrawTexturedRect(slot.texture, X, Y, W, H, window[0], window[1], window[2], window[3]);
  if (!textureBlend) renderer.SetBlend(true);
  return true;
}

// An animation with a frame grid that fits its texture, a positive frame count and rate.
static bool Playable(const TQGUITexSlot& slot) {
  // An animation whose frame is larger than its texture is not played, and the texture is drawn as
  // a whole image instead.
  const TQGUIAnimation& anim = slot.animation;
  return anim.animated && anim.frameWidth > 0 && anim.frameHeight > 0 && anim.frameCount > 0 &&
         anim.frameWidth <= slot.width && anim.frameHeight <= slot.height;
}

void TQGUI_Element::TextureWindow(TQGUITexSlot& slot, int32_t& W, int32_t& H, float window[4]) {
  // The window is u, v, du, dv as fractions of the texture, with v from the bottom. The cases are
  // tried in this order: animation, partial image, tile, sub-rectangle, whole texture.
  const float tw = float(slot.width), th = float(slot.height);
  if (Playable(slot)) {
    const TQGUIAnimation& anim = slot.animation;
    int32_t perRow = slot.width / anim.frameWidth;
    int32_t count = anim.frameCount;
    // For ping-pong, frames count to 2·count−1 run backwards. With count = 6, frame 7 shows 12−7−1
    // = 4, and frame 11 shows 0.
    int32_t f = slot.currentFrame;
    // In 64 bits: a .anim file may claim 2^31 - 1 frames.
    if (anim.pingPong && f >= count) f = int32_t(std::max<int64_t>(2 * int64_t(count) - f - 1, 0));
    f = std::clamp(f, 0, count - 1);
    // For a 256×128 texture with 64×64 frames, perRow is 4. Frame 5 is row 1, column 1, so u =
    // 0.25. Top-down, v = 64·(2−1−1)/128 = 0, the bottom row; frame 0 gets v = 0.5, the top row.
    int32_t row = f / perRow;
    window[0] = float(anim.frameWidth) * float(f % perRow) / tw;
    window[1] = anim.bottomUp ? float(row) * float(anim.frameHeight) / th
                              : float(anim.frameHeight) * (th / float(anim.frameHeight) - float(row) - 1) / th;
    window[2] = float(anim.frameWidth) / tw;
    window[3] = float(anim.frameHeight) / th;
    // Overdraw only ever enlarges the drawn size to at least one frame, and never shrinks it.
    if (overdraw) {
      W = std::max(W, anim.frameWidth);
      H = std::max(H, anim.frameHeight);
    }
    // The frame advances after its window is taken, so the new frame appears on the next draw.
    if (animPlay) StepAnimation(slot);
  } else if (slot.partial) {
    // A partial texture holds an image of imageWidth × imageHeight inside a larger texture, and
    // the window starts at u = v = 0.
    window[0] = window[1] = 0;
    window[2] = float(slot.imageWidth) / tw;
    window[3] = float(slot.imageHeight) / th;
  } else if (tile) {
    window[0] = window[1] = 0;
    // The window spans the element in texture sizes. An element 200 pixels wide over a texture 50
    // wide gets du = 4.
    window[2] = float(W) / tw;
    window[3] = float(H) / th;
  } else if (subTexture) {
    auto [sx, sy, sw, sh] = subCoords;
    window[0] = float(sx) / tw;
    // subCoords count y from the top, but v counts from the bottom. For a texture 128 high with sy
    // = 16 and sh = 32, v = (128−32−16)/128 = 0.625.
    window[1] = float(slot.height - sh - sy) / th;
    window[2] = float(sw) / tw;
    window[3] = float(sh) / th;
  } else {
    window[0] = window[1] = 0;
    window[2] = window[3] = 1;
  }
}

void TQGUI_Element::StepAnimation(TQGUITexSlot& slot) {
  const TQGUIAnimation& anim = slot.animation;
  // A rate of zero or below never advances the animation.
  if (anim.fps <= 0) return;
  const double period = 1.0 / anim.fps;
  const int32_t count = anim.frameCount;
  // The leftover time carries across frames. At 10 fps with a 0.25 s frame, two frames pass and
  // 0.05 s remains for the next draw.
  slot.timeAccumulator += context_.Services().frameDelta();
  for (int steps = 0; slot.timeAccumulator >= period; ++steps) {
    // A huge frame delta would otherwise spin here. After 10000 steps the remaining time is
    // dropped.
    if (steps == kMaxAnimationSteps) {
      slot.timeAccumulator = 0;
      return;
    }
    slot.timeAccumulator -= period;
    slot.currentFrame = slot.currentFrame == INT32_MAX ? 0 : slot.currentFrame + 1;
    if (anim.pingPong) {
      // Ping-pong counts 0 to 2·count−1 and wraps to 0; TextureWindow folds the second half back.
      if (slot.currentFrame >= 2 * int64_t(count)) slot.currentFrame = 0;
    } else if (slot.currentFrame >= count) {
      if (animLoop) {
        slot.currentFrame = 0;
      } else {
        // A non-looping animation stops on its last frame and fires CALLBACK_ANIMEND once. It
        // returns at once because the Lua code may change the element.
        animPlay = false;
        slot.currentFrame = count - 1;
        Fire(CALLBACK_ANIMEND, {{"%id", std::to_string(id)}});
        return;
      }
    }
  }
}

void TQGUI_Element::DrawBorder(float a, int32_t X, int32_t Y, int32_t W, int32_t H) {
  const int32_t s = borderSize;
  const float borderAlpha = borderColour.alpha * a;
  // Type 1 draws inside the rectangle and type 2 outside it. Other types, a zero size or a
  // transparent colour draw nothing.
  if (borderType == 0 || s <= 0 || borderAlpha <= 0) return;
  if (borderType == 1) {
    FillRect(borderColour, borderAlpha, X, Y, s, H);
    FillRect(borderColour, borderAlpha, X + W - s, Y, s, H);
    FillRect(borderColour, borderAlpha, X, Y, W, s);
    FillRect(borderColour, borderAlpha, X, Y + H - s, W, s);
  } else if (borderType == 2) {
    // Each outer strip extends by s beyond every side. With s = 2 and W = 10, the top strip covers
    // X−2 to X+12.
    FillRect(borderColour, borderAlpha, X - s, Y - s, s, H + 2 * s);
    FillRect(borderColour, borderAlpha, X + W, Y - s, s, H + 2 * s);
    FillRect(borderColour, borderAlpha, X - s, Y - s, W + 2 * s, s);
    FillRect(borderColour, borderAlpha, X - s, Y + H, W + 2 * s, s);
  }
}

void TQGUI_Element::DrawEdges(float a, int32_t X, int32_t Y, int32_t W, int32_t H) {
  // The frame comes from the edges slot without autosizing. Its opacity is the element's alpha
  // alone, and col1 is not used.
  if (!edges) return;
  ResolveTexture(SLOT_EDGES, false);
  const TQGUITexSlot& slot = slots_[SLOT_EDGES];
  if (!slot.texture || a <= 0 || slot.width <= 0 || slot.height <= 0) return;
  struct Piece {
    int32_t x, y, w, h;  // on screen
    float u, v, du, dv;  // in texels, v from the bottom
  };
  // The screen pieces are four 4×4 corners inset by one pixel, and four sides stretched between
  // them. The corners are cut from texels 0–8. The sides are stretched from 4-texel strips one
  // texel long at u 8 and 12 (left and right) and at u 9 and 13 (top and bottom).
  const Piece pieces[8] = {
      {X + 1, Y + 1, 4, 4, 0, 4, 4, 4},      {X + W - 5, Y + 1, 4, 4, 4, 4, 4, 4},
      {X + 1, Y + H - 5, 4, 4, 0, 0, 4, 4},  {X + W - 5, Y + H - 5, 4, 4, 4, 0, 4, 4},
      {X + 1, Y + 5, 4, H - 10, 8, 5, 4, 1}, {X + W - 5, Y + 5, 4, H - 10, 12, 5, 4, 1},
      {X + 5, Y + 1, W - 10, 4, 9, 0, 1, 4}, {X + 5, Y + H - 5, W - 10, 4, 13, 0, 1, 4},
  };
  TOGL_Renderer& renderer = Renderer();
  // White keeps the texture's own colours.
  renderer.SetColour(1, 1, 1, a);
  if (!textureBlend) renderer.SetBlend(false);
  const float tw = float(slot.width), th = float(slot.height);
  for (const Piece& p : pieces)
    DrawTexturedRect(slot.texture, p.x, p.y, p.w, p.h, p.u / tw, p.v / th, p.du / tw, p.dv / th);
  if (!textureBlend) renderer.SetBlend(true);
}

// ---- Shader

void TQGUI_Element::LoadShader(const std::string& name, int32_t width, int32_t height) {
  TOGL_Renderer& renderer = Renderer();
  std::string major = std::to_string(renderer.version[0]);
  TPlatformServices& platform = Context().Platform();
  const TDataFiles& files = platform.DataFiles();
  auto program = std::make_unique<TGLSL_Program>(&renderer, platform);
  // The vertex shader follows the renderer's major version, for example QGUI3.vglsl for version 3.
  // The fragment shader is `name`.fglsl, and both are looked up among the data files.
  program->LoadFiles(files.Path("\\shaders\\QGUI" + major + ".vglsl"), files.Path("\\shaders\\" + name + ".fglsl"));
  // The time restarts even when the build fails.
  shaderTime = 0;
  if (program->Linked()) {
    // DrawShader relies on this order: resolution, time, mouse.
    shaderLocations_ = {program->UniformLocation("iResolution"), program->UniformLocation("iGlobalTime"),
                        program->UniformLocation("iMouse")};
    shader_ = std::move(program);
  } else {
    // Without a program DrawBackground falls back to texture or fill.
    shader_.reset();
  }
  shaderWidth = uint16_t(width);
  shaderHeight = uint16_t(height);
  // Building a program leaves none in use; the quads drawn next need the quad program.
  renderer.QuadBindShader();
}

// ---- Text

void TQGUI_Element::SetFontSpec(std::string_view spec) {
  // Clearing the font and the failure mark makes the next LoadFont look the font up again under
  // the new description.
  font.font = nullptr;
  fontFailed_ = false;
  font.name = std::string(NextPart(spec));
  // Every field after the name is optional. "arial;1.5;;;2" gives scale 1.5, both parameters 0 and
  // a gap of 2.
  SetFontScale(ParseOr<double>(NextPart(spec), 1.0));
  font.font = nullptr;
  font.param1 = ParseOr<double>(NextPart(spec), 0.0);
  font.param2 = ParseOr<double>(NextPart(spec), 0.0);
  // from_chars accepts "inf" and "nan". Either one resets both parameters, so the font's own
  // parameters are used.
  if (!std::isfinite(double(font.param1)) || !std::isfinite(double(font.param2))) font.param1 = font.param2 = 0;
  int32_t gap = ParseOr<int32_t>(NextPart(spec), 0);
  // A gap outside 0–1000 becomes 0.
  font.charGap = gap >= 0 && gap <= 1000 ? uint16_t(gap) : 0;
}

// Scales beyond what any screen shows only make glyph sizes overflow.
void TQGUI_Element::SetFontScale(long double scale) {
  // A non-finite, zero or negative scale becomes 1, and a scale above 64 is cut to 64. So 100
  // gives 64, and −2 gives 1.
  font.scale = std::isfinite(double(scale)) && scale > 0 ? std::min<long double>(scale, 64) : 1.0L;
  font.font = nullptr;
  fontFailed_ = false;
}

bool TQGUI_Element::LoadFont() {
  // The font pointer is cached until the description changes.
  if (font.font) return true;
  TOGL_Font_Manager* fonts = context_.Services().fonts;
  // After a failed lookup, fontFailed_ stops the search repeating every draw. SetFontSpec and
  // SetFontScale clear it.
  if (!fonts || fontFailed_) return false;
  // The ".zqf" extension is added to the stored name itself, so later lookups reuse it.
  if (FontExtension(font.name).empty()) font.name += ".zqf";
  font.font = fonts->GetFont("\\fonts\\" + font.name, font.scale);
  fontFailed_ = !font.font;
  return font.font != nullptr;
}

void TQGUI_Element::DrawTextLine(std::u16string_view text, std::string_view runs, int32_t tx, int32_t ty, float a,
                                 const TQGUIColour& colour) {
  if (!LoadFont()) return;
  TOGL_Font_Base& f = *font.font;
  // The element's gap and rendering parameters are applied to the shared font through a scoped
  // object for the length of this call.
  const TScopedFontSettings settings(f, font.charGap, font.param1, font.param2);
  const int lineHeight = f.LineHeight();
  // Widths and pen positions in 64 bits: a long line at a large gap passes 2^31 pixels.
  const int32_t lineWidth = int32_t(std::min<int64_t>(int64_t(f.TextWidth(text, font.charGap)) + 2, INT32_MAX));
  // The back box starts one pixel left of the text and is two pixels wider than it.
  if (font.colBack.alpha > 0) FillRect(font.colBack, font.colBack.alpha * a, tx - 1, ty, lineWidth, lineHeight);
  int64_t cx = tx;
  std::u16string_view rest = text;
  while (!rest.empty()) {
    size_t count = rest.size();
    TQGUIColour runColour = colour;
    // Each run takes its count of characters. Characters left after the last run use `colour`, and
    // runs past the end of the text are ignored.
    if (runs.size() >= kRunSize) {
      count = std::min<size_t>(uint8_t(runs[0]), rest.size());
      // runColour restarts from `colour` each pass, so a run with kind not 0 never inherits the
      // previous run's colour.
      if (runs[4] == 0)
        runColour = {uint8_t(runs[1]) / 255.0f, uint8_t(runs[2]) / 255.0f, uint8_t(runs[3]) / 255.0f, 1};
      runs.remove_prefix(kRunSize);
      // A run counting zero characters is consumed without drawing.
      if (count == 0) continue;
    }
    std::u16string_view run = rest.substr(0, count);
    const float runAlpha = a * runColour.alpha;
    if (shadowText) {
      f.SetColour(0, 0, 0, runAlpha);
      // The shadow is the whole run in black, one pixel left and one down, drawn under the text.
      if (std::abs(cx) < kPenReach) f.DrawText(run, int(cx) - 1, ty + 1);
    }
    f.SetColour(runColour.red, runColour.green, runColour.blue, runAlpha);
    f.SetOutline(font.style & STYLE_OUTLINE);
    for (char16_t ch : run) {
      if (font.style & STYLE_OUTLINE2) {
        const long double p2 = f.RenderParam2;
        // Under STYLE_OUTLINE2 each character is first drawn in black with the second parameter
        // moved halfway from the first. The parameter and colour are then restored for the normal
        // glyph.
        f.RenderParam2 = f.RenderParam1 + std::fabs(double(f.RenderParam1 - p2)) / 2;
        f.SetColour(0, 0, 0, runAlpha);
        if (std::abs(cx) < kPenReach) f.DrawChar(ch, int(cx), ty);
        f.RenderParam2 = p2;
        f.SetColour(runColour.red, runColour.green, runColour.blue, runAlpha);
      }
      if (std::abs(cx) < kPenReach) f.DrawChar(ch, int(cx), ty);
      // The pen advances even for characters not drawn because they are out of reach. Later
      // characters therefore keep their places.
      cx += f.CharAdvance(ch);
    }
    rest.remove_prefix(count);
  }
  const float lineAlpha = colour.alpha * a;
  // Underline and strikethrough use `colour`, not the run colours, and span the same width as the
  // back box.
  if (font.style & STYLE_UNDERLINE) FillRect(colour, lineAlpha, tx - 1, ty + lineHeight + 1, lineWidth, 1);
  if (font.style & STYLE_STRIKETHROUGH) FillRect(colour, lineAlpha, tx - 1, ty + lineHeight / 2, lineWidth, 1);
  f.SetOutline(false);
}
