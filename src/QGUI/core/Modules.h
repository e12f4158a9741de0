#pragma once
#include "QGUI/core/Context.h"
#include "QGUI/core/Scissor.h"
#include "QGUI/resources/TextureManager.h"
#include "font/FontManager.h"
#include "script/LuaHost.h"

// The objects one GUI draws and runs scripts with, made for one renderer (null: nothing
// is uploaded or clipped) and one platform's files. Members go in reverse order, so
// textures and font pages are freed while the renderer still exists; the renderer and
// the platform must outlive them.
struct TQGUI_Modules {
  TQGUI_Modules(TOGL_Renderer* renderer, TPlatformServices& platform)
      : renderer(renderer),
        platform(platform),
        lua(platform.DataFiles()),
        fonts(renderer, platform.DataFiles()),
        textures(renderer, platform.DataFiles()),
        scissor(renderer) {
    textures.report = [this](std::string_view source, std::string_view message) { lua.ReportError(source, message); };
  }

  // The members as a GUI's services; the clock and frame delta are left to the caller.
  TQGUI_Services Services() {
    TQGUI_Services services;
    services.renderer = renderer;
    services.textures = &textures;
    services.scissor = &scissor;
    services.fonts = &fonts;
    services.lua = &lua;
    services.platform = &platform;
    return services;
  }

  TOGL_Renderer* renderer;
  TPlatformServices& platform;
  TLUA lua;
  TOGL_Font_Manager fonts;
  TQGUI_TextureManager textures;
  TQGUI_Scissor_Stack scissor;
};
