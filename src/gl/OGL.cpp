/*
 * Creates and tears down the GL context and keeps frame-level state in step with the quad batch.
 * Init picks a multisample format or a requested or default pixel format, then creates the context
 * and warns about the driver. It then sets fixed depth and blend state, runs Resize, a first clear
 * and swap, and makes the default textures. Calls that change what pending quads depend on
 * (matrices, viewport, depth test, clearing, swapping) flush the batch first.
 */
#include "gl/OGL.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "gl/GLCheck.h"
#include "platform/PlatformServices.h"

std::string DriverWarning(std::string_view renderer, const std::array<uint8_t, 4>& version) {
  std::string lower(renderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The comparison is case-insensitive, so "GDI Generic" matches.
  if (lower == "gdi generic")
    return "Error: GDI Generic Fallback Driver detected. OpenGL driver not installed!. App May Crash.";
  // Only the major number counts: a 2.0 driver passes.
  if (version[0] < 2)
    return "Error: OpenGL Version is v" + std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
           std::to_string(version[2]) + " . App requires at least v2.1";
  return "";
}

std::string GLString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // A null result from glGetString gives an empty string.
  return text ? text : "";
}

TOGL::TOGL(TPlatformServices& platform, THiRes_Timer& frameTimer, double nearPlane, double farPlane, double fieldOfView)
    : fieldOfView(fieldOfView),
      farPlane(farPlane),
      nearPlane(nearPlane),
      platform_(platform),
      frameTimer_(frameTimer) {}

TOGL::~TOGL() {
  // The quad objects are deleted while the context is still current.
  quadBuffer_.reset();
  for (QuadProgramSlot& quad : quad_) quad.program.reset();
  GLuint buffers[] = {streamBuffer_, indexBuffer_};
  // Both buffers go in one call, gated on the stream buffer alone.
  if (streamBuffer_) glDeleteBuffers(2, buffers);
  if (glyphTarget_) glDeleteFramebuffers(1, &glyphTarget_);
  for (GLuint atlas : glyphs_.Atlases()) glDeleteTextures(1, &atlas);
  // Last, because Shutdown releases the context the deletions above need.
  Shutdown();
}

void TOGL::Init(IGLSurface* surface, const TPixelFormatRequest& request, int width, int height, int samples) {
  surface_ = surface;
  width_ = width;
  height_ = height;
  // -1 when no samples were asked for or no multisample format of 2 or more exists.
  int format = samples > 0 ? ChooseMultisampleFormat(samples) : -1;
  if (format > -1) {
    multisample_ = true;
    surface_->SetMultisampleFormat(format);
  } else {
    SetPF(request);
  }
  const char* error = nullptr;
  // The surface's own message is used when it gives one.
  if (!surface_->CreateContext(error)) throw std::runtime_error(error ? error : "RC must not be 0");
  ReadVersion();
  std::string warning = DriverWarning(GLString(GL_RENDERER), version);
  if (!warning.empty()) platform_.ShowMessageBox("Error", warning);
  glEnable(GL_TEXTURE_2D);
  glGetError();  // GL_TEXTURE_2D is no capability on core contexts; nothing depends on it
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glCullFace(GL_BACK);
  // Set before Resize so that Resize applies the viewport and projection instead of only storing
  // the size.
  initialised_ = true;
  Resize(width, height);
  glClearColor(58 / 255.0f, 58 / 255.0f, 73 / 255.0f, 1.0f);
  Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Swap();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  SetVSync(false);
  CreateDefaultTextures();
  // Reset after start-up so the first frame's time leaves out context creation.
  frameTimer_.Reset();
}

void TOGL::SetPF(const TPixelFormatRequest& request) {
  if (surface_->SetPixelFormat(request)) return;
  if (surface_->SetPixelFormat(TPixelFormatRequest::Default())) return;
  throw std::runtime_error("TOGL.SetPF: PF = 0");
}

int TOGL::ChooseMultisampleFormat(int samples) {
  int n = samples;
  // Example: 8 tries 8, 4 and 2, then returns -1. 3 tries only 3, since 1 is below 2.
  while (!surface_->HasMultisampleFormat(n)) {
    n /= 2;
    if (n < 2) return -1;
  }
  return n;
}

void TOGL::Resize(int width, int height) {
  // A zero height would divide by zero in the aspect ratio.
  if (height == 0) height = 1;
  // Pending quads are drawn with the old matrices before they change.
  if (initialised_) FlushQuads();
  width_ = width;
  height_ = height;
  if (!initialised_) return;
  glViewport(0, 0, width, height);
  projection = PerspectiveMatrix(fieldOfView, static_cast<double>(width) / height, nearPlane, farPlane);
  model = IdentityMatrix();
}

void TOGL::SetOrtho2D(int width, int height) {
  // A size below 1 falls back to the current window size.
  if (width < 1) width = Width();
  if (height < 1) height = Height();
  FlushQuads();
  glDisable(GL_DEPTH_TEST);
  // One unit per pixel with the origin at the bottom left.
  projection = OrthoMatrix(0, width, 0, height, -1, 1);
  view = IdentityMatrix();
  model = IdentityMatrix();
}

void TOGL::Set3D() {
  FlushQuads();
  projection =
      PerspectiveMatrix(fieldOfView, static_cast<double>(width_) / (height_ ? height_ : 1), nearPlane, farPlane);
  glEnable(GL_DEPTH_TEST);
  model = IdentityMatrix();
}

void TOGL::ResetModelMatrix() { model = IdentityMatrix(); }

void TOGL::SetDepthTest(bool on, GLenum function) {
  FlushQuads();
  if (!on) {
    glDisable(GL_DEPTH_TEST);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  // Enabling also turns depth writes back on.
  glDepthMask(GL_TRUE);
  glDepthFunc(function);
}

void TOGL::Shutdown() {
  if (!initialised_) return;
  glDeleteTextures(1, &gridTexture);
  glDeleteTextures(1, &whiteTexture);
  gridTexture = whiteTexture = 0;
  surface_->ReleaseContext();
  initialised_ = false;
}

// The mask is ignored: colour and depth are always cleared.
void TOGL::Clear(GLbitfield) {
  FlushQuads();
  frameTimer_.Tick();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  model = IdentityMatrix();
}

void TOGL::Swap() {
  FlushQuads();
  surface_->Swap();
}

void TOGL::SetScissor(int x, int y, int width, int height) {
  // The batch learns of the change before the base renderer applies it.
  batch_.SetScissor({x, y, width, height});
  TOGL_Renderer::SetScissor(x, y, width, height);
}

void TOGL::EnableScissor(bool on) {
  batch_.EnableScissor(on);
  TOGL_Renderer::EnableScissor(on);
}

void TOGL::SetBlend(bool on) {
  batch_.SetBlend(on);
  TOGL_Renderer::SetBlend(on);
}
