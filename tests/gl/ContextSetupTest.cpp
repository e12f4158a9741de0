/*
 * Checks how TOGL::Init chooses a pixel format, using a scripted surface instead of a real window.
 * The surface records each multisample probe and format request, and it always fails
 * CreateContext, so Init throws right after the format has been settled. Each test reads the
 * thrown message together with what the surface recorded. The last test shows that Resize before
 * Init only stores the size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gl/OGL.h"
#include "platform/PlatformServices.h"

namespace {

// A surface that offers a fixed set of formats and records what it was asked.
class ScriptedSurface : public IGLSurface {
 public:
  int maxSamples = 0;
  bool acceptRequest = true;
  bool acceptDefault = true;
  std::vector<int> probed;
  std::vector<TPixelFormatRequest> requests;
  int multisampleSet = 0;

  // The first request gets acceptRequest and any later one gets acceptDefault, so a test can
  // reject the caller's format yet accept the default retry.
  bool SetPixelFormat(const TPixelFormatRequest& r) override {
    requests.push_back(r);
    return requests.size() == 1 ? acceptRequest : acceptDefault;
  }
  // Every sample count up to maxSamples exists; the default of 0 makes every probe fail.
  bool HasMultisampleFormat(int samples) override {
    probed.push_back(samples);
    return samples <= maxSamples;
  }
  void SetMultisampleFormat(int samples) override { multisampleSet = samples; }
  // Stops Init before any GL call: these tests run without a context.
  bool CreateContext(const char*& error) override {
    error = "RC must not be 0";
    return false;
  }
  void ReleaseContext() override {}
  void Swap() override {}
  bool HasSwapInterval() const override { return false; }
  void SetSwapInterval(int) override {}
  int SwapInterval() const override { return 0; }
};

// Returns the message of the runtime_error Init throws, or an empty string if Init returns
// normally.
std::string InitError(TOGL& gl, ScriptedSurface& surface, TPixelFormatRequest request, int samples) {
  try {
    gl.Init(&surface, request, 640, 480, samples);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ContextSetup, MultisampleSearchHalvesUntilAFormatExists) {
  TPlatformServices platform;
  THiRes_Timer timer;
  TOGL gl(platform, timer, 0.1, 40000, 45);
  ScriptedSurface surface;
  surface.maxSamples = 4;
  EXPECT_EQ(InitError(gl, surface, TPixelFormatRequest::Default(), 8), "RC must not be 0");
  // 8 is above the limit of 4, so the search halves to 4, which exists. That format is set and no
  // plain request follows.
  EXPECT_EQ(surface.probed, (std::vector<int>{8, 4}));
  EXPECT_EQ(surface.multisampleSet, 4);
  EXPECT_TRUE(gl.Multisample());
  EXPECT_TRUE(surface.requests.empty());
  EXPECT_FALSE(gl.Initialised());
}

TEST(ContextSetup, WithoutMultisampleFormatsTheRequestIsUsed) {
  TPlatformServices platform;
  THiRes_Timer timer;
  TOGL gl(platform, timer, 0.1, 40000, 45);
  ScriptedSurface surface;
  InitError(gl, surface, TPixelFormatRequest::Default(), 8);
  // The halving stops after 2 without probing 1, and Init then falls back to the caller's request.
  EXPECT_EQ(surface.probed, (std::vector<int>{8, 4, 2}));
  EXPECT_FALSE(gl.Multisample());
  ASSERT_EQ(surface.requests.size(), 1u);
  EXPECT_EQ(surface.requests[0].colourBits, 32);
  EXPECT_EQ(surface.requests[0].depthBits, 16);
  EXPECT_EQ(surface.requests[0].stencilBits, 0);
}

TEST(ContextSetup, AnUnmatchedRequestFallsBackToTheDefaultThenFails) {
  TPlatformServices platform;
  THiRes_Timer timer;
  TOGL gl(platform, timer, 0.1, 40000, 45);
  ScriptedSurface surface;
  TPixelFormatRequest odd = TPixelFormatRequest::Default();
  odd.depthBits = 64;
  surface.acceptRequest = false;
  // The first request, with 64 depth bits, is refused, so Init retries with the default and its 16
  // depth bits.
  EXPECT_EQ(InitError(gl, surface, odd, 0), "RC must not be 0");
  ASSERT_EQ(surface.requests.size(), 2u);
  EXPECT_EQ(surface.requests[1].depthBits, 16);

  ScriptedSurface none;
  none.acceptRequest = none.acceptDefault = false;
  // When the default is refused as well, Init throws a pixel-format error instead of reaching
  // CreateContext.
  EXPECT_EQ(InitError(gl, none, odd, 0), "TOGL.SetPF: PF = 0");
  EXPECT_FALSE(gl.Initialised());
}

TEST(ContextSetup, ResizeBeforeInitOnlyStoresTheSize) {
  TPlatformServices platform;
  THiRes_Timer timer;
  TOGL gl(platform, timer, 0.1, 40000, 45);
  // A zero height is stored as 1. The projection stays identity because Init never ran.
  gl.Resize(800, 0);
  EXPECT_EQ(gl.Width(), 800);
  EXPECT_EQ(gl.Height(), 1);
  EXPECT_EQ(gl.projection, IdentityMatrix());
  EXPECT_FALSE(gl.GetVSync());
}
