// 300 x 200 elements drawn through each element shader, against the same quads drawn by
// the plain quad program in the same run. Each iteration draws kElements of them and
// finishes, so shading outweighs the cost of a finish. Real time: llvmpipe shades on
// its own threads.
#include <benchmark/benchmark.h>

#include <string>

#include "gl/OGL.h"
#include "headless/EglSurface.h"
#include "platform/PlatformServices.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Each element is a 300x200 quad drawn at (100, 100).
constexpr float kW = 300, kH = 200;
constexpr int kElements = 20;

struct Scene {
  Scene() {
    // The white texture is bound once and never rebound, so the plain quad and each shader sample
    // the same texture.
    gl.Init(&surface, TPixelFormatRequest::Default(), kWidth, kHeight, 0);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    gl.BindTexture(0, gl.whiteTexture);
  }
  TPlatformServices platform{ZQ_BENCH_BIN_DIR};
  TEglSurface surface{kWidth, kHeight};
  THiRes_Timer frameTimer;
  TOGL gl{platform, frameTimer, 0.1, 40000.0, 45.0};
};

void BM_PlainQuad(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // All 20 quads are drawn before the single glFinish, so the finish is paid once per iteration.
    for (int i = 0; i < kElements; ++i) scene.gl.DrawQuad(100, 100, kW, kH, 0, 0, 1, 1);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_PlainQuad)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ElementShader(benchmark::State& state, const std::string& name) {
  Scene scene;
  TGLSL_Program program(&scene.gl, scene.platform);
  const TDataFiles& data = scene.platform.DataFiles();
  // The vertex shader file is chosen by gl.version[0]. For example, 3 gives
  // "\shaders\QGUI3.vglsl", and that file is paired with the named fragment shader.
  std::string vertex = "\\shaders\\QGUI" + std::to_string(scene.gl.version[0]) + ".vglsl";
  program.LoadFiles(data.Path(vertex), data.Path("\\shaders\\" + name + ".fglsl"));
  if (!program.Linked()) {
    // Skipping with an error here keeps the run from timing draws with a program that did not
    // link.
    state.SkipWithError("the shader did not link");
    return;
  }
  GLint resolution = program.UniformLocation("iResolution");
  GLint time = program.UniformLocation("iGlobalTime");
  float seconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kElements; ++i) {
      // The lambda sets both uniforms for each quad.
      scene.gl.DrawQuadWithProgram(
          program,
          [&] {
            program.SetUniform2f(resolution, kW, kH);
            program.SetUniform1f(time, seconds);
          },
          100, 100, kW, kH, 0, 0, 1, 1);
      // Time advances by 1/60 for each quad, so each of the 20 draws sees a different value and an
      // iteration adds 1/3 of a second.
      seconds += 1.0f / 60;
    }
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
// One function is registered under three names, and the captured name picks the fragment shader
// file.
BENCHMARK_CAPTURE(BM_ElementShader, plasma, std::string("plasma"))->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ElementShader, tunnel, std::string("tunnel"))->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ElementShader, glow, std::string("glow"))->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
