#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QGUI/core/Context.h"
#include "QGUI/resources/TextureManager.h"
#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "TestImages.h"
#include "app/App.h"
#include "font/FontManager.h"
#include "headless/EglSurface.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace {

using Pixel = std::array<uint8_t, 3>;
using Strings = std::vector<std::string>;
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Lends one EGL context to every app started on it: the first start creates it, the
// last release destroys it, so two apps draw through two renderers on one context.
class LentSurface : public IGLSurface {
 public:
  LentSurface(TEglSurface& owner, int& users) : owner_(owner), users_(users) {}
  bool SetPixelFormat(const TPixelFormatRequest& request) override { return owner_.SetPixelFormat(request); }
  bool HasMultisampleFormat(int samples) override { return owner_.HasMultisampleFormat(samples); }
  void SetMultisampleFormat(int samples) override { owner_.SetMultisampleFormat(samples); }
  bool CreateContext(const char*& error) override { return users_++ > 0 || owner_.CreateContext(error); }
  void ReleaseContext() override {
    if (--users_ == 0) owner_.ReleaseContext();
  }
  void Swap() override { owner_.Swap(); }
  bool HasSwapInterval() const override { return owner_.HasSwapInterval(); }
  void SetSwapInterval(int interval) override { owner_.SetSwapInterval(interval); }
  int SwapInterval() const override { return owner_.SwapInterval(); }

 private:
  TEglSurface& owner_;
  int& users_;
};

// Each app's script puts the same panel in the same place, in its own colour, with
// its own picture and font, and logs its clicks.
std::string PanelScript(const std::string& colour, const std::string& picture, const std::string& font) {
  return "panel = qgui_create(TYPE_LABEL) qgui_set(panel, PROP_W, 80) qgui_set(panel, PROP_H, 120) "
         "qgui_set(panel, PROP_COL1, " +
         colour + ", 255) qgui_set(panel, PROP_FONT_NAME, '" + font +
         ";0.3;0.1;0.6;1') qgui_set(panel, PROP_TEXT, 'hi') "
         "qgui_setcallback(panel, CALLBACK_MOUSECLICK, \"log[#log+1] = 'click %x'\") "
         "picture = qgui_create(TYPE_ELEMENT) qgui_set(picture, PROP_VISIBLE, false) "
         "qgui_set(picture, PROP_TEXTURE, '" +
         picture + "') qgui_forcetextures(picture)";
}

std::string Global(TZQApp& app, const std::string& expression) {
  lua_State* state = app.Lua()->State();
  app.Lua()->DoString("global_ = tostring(" + expression + ")");
  lua_getglobal(state, "global_");
  std::string value = ArgString(state, -1);
  Pop(state, 1);
  return value;
}

Strings FontNames(TZQApp& app) {
  Strings names;
  for (const TOGL_Font_Base* font : app.Gui()->Services().fonts->LoadedFonts()) names.push_back(font->Name);
  return names;
}

Strings TextureNames(TZQApp& app) {
  Strings names;
  for (const auto& entry : app.Gui()->Services().textures->Entries())
    if (entry.references > 0) names.push_back(entry.name);
  return names;
}

}  // namespace

// Two complete apps side by side: nothing one of them makes, loads or hears reaches the
// other, which is what leaves no process-wide module object to share. Each has a data
// folder of its own, holding only its own picture.
class TwoAppsGLTest : public ::testing::Test {
 protected:
  TwoAppsGLTest() {
    for (auto [folder, picture] : {std::pair{&firstData_, "a.png"}, std::pair{&secondData_, "b.png"}}) {
      for (const char* shared : {"shaders", "fonts", "GMs"})
        folder->Link(shared, std::filesystem::path(ZQ_TEST_BIN_DIR) / shared);
      folder->Write("lua/menu.lua", "log = {} function FROMAPP_FPSCOUNTER() end function Init() end");
      std::vector<uint16_t> samples(8 * 8 * 4, 255);
      folder->Write(std::string("interface/") + picture,
                    EncodePNG(MakePngSpec(8, 8, PNG_COLOR_TYPE_RGBA, 8, false, samples)));
    }
  }
  ~TwoAppsGLTest() override {
    first.reset();
    second.reset();
  }

  Pixel At(int x, int y) {
    std::vector<uint8_t> pixels = eglSurface.ReadPixels();
    size_t at = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }

  TEglSurface eglSurface{kWidth, kHeight};
  int users = 0;
  LentSurface firstSurface{eglSurface, users};
  LentSurface secondSurface{eglSurface, users};
  ScratchFolder firstData_{"two-apps"};
  ScratchFolder secondData_{"two-apps"};
  std::unique_ptr<TZQApp> first =
      std::make_unique<TZQApp>(TZQApp::Options{0}, std::make_unique<RecordingPlatform>(firstData_.Path()));
  std::unique_ptr<TZQApp> second =
      std::make_unique<TZQApp>(TZQApp::Options{0}, std::make_unique<RecordingPlatform>(secondData_.Path()));
};

TEST_F(TwoAppsGLTest, EachAppSeesOnlyItsOwnElementsFontsTexturesAndInput) {
  ASSERT_TRUE(first->Start(&firstSurface, kWidth, kHeight));
  ASSERT_TRUE(second->Start(&secondSurface, kWidth, kHeight));
  first->Frame();
  second->Frame();
  first->Lua()->DoString(PanelScript("255, 0, 0", "a.png", "Tahoma_70_Fixed_16_2.DFF"));
  second->Lua()->DoString(PanelScript("0, 0, 255", "b.png", "Courier New_70_Fixed_16_2.DFF"));
  second->Lua()->DoString("qgui_set(panel, PROP_X, 80) only_here = 1");

  // The same element id names a different element in each.
  EXPECT_EQ(Global(*first, "panel"), Global(*second, "panel"));
  EXPECT_EQ(Global(*first, "qgui_get(panel, PROP_X)"), "0");
  EXPECT_EQ(Global(*second, "qgui_get(panel, PROP_X)"), "80");
  EXPECT_EQ(Global(*first, "only_here"), "nil");

  first->Frame();
  EXPECT_EQ(At(10, 100), (Pixel{255, 0, 0}));
  EXPECT_NE(At(150, 100), (Pixel{0, 0, 255}));
  second->Frame();
  EXPECT_NE(At(10, 100), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(150, 100), (Pixel{0, 0, 255}));

  // Both load the error window's font; only the second loaded Courier.
  EXPECT_THAT(FontNames(*first), testing::Not(testing::Contains(testing::HasSubstr("Courier"))));
  EXPECT_THAT(FontNames(*second), testing::Contains(testing::HasSubstr("Courier")));
  EXPECT_EQ(TextureNames(*first), Strings{"a.png"});
  EXPECT_EQ(TextureNames(*second), Strings{"b.png"});

  // Each prints to its own console.
  first->Lua()->DoString("print('from the first')");
  const auto& firstLines = static_cast<RecordingPlatform&>(first->Platform()).lines;
  const auto& secondLines = static_cast<RecordingPlatform&>(second->Platform()).lines;
  EXPECT_THAT(firstLines, testing::Contains("from the first"));
  EXPECT_THAT(secondLines, testing::Not(testing::Contains("from the first")));

  // A click lands in the app it is given, at that app's element.
  for (TZQApp* app : {first.get(), second.get()}) {
    app->MouseMove(90, 50);
    app->MouseDown(0, 90, 50);
    app->MouseUp(0, 90, 50);
  }
  EXPECT_EQ(Global(*first, "table.concat(log, ',')"), "");
  EXPECT_EQ(Global(*second, "table.concat(log, ',')"), "click 10");

  // Closing one leaves the other drawing on the shared context.
  first.reset();
  second->Frame();
  EXPECT_EQ(At(150, 100), (Pixel{0, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
