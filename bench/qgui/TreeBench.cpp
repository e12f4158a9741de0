// The element tree's own cost: drawing 1,000 elements (fills, bevels, borders, clipped
// panels) and routing one pointer move through them, on the recording renderer so
// only the tree's work is timed; the baseline hands the recording renderer the same
// quads directly. On GL the same tree is timed against a bare clear.
#include <benchmark/benchmark.h>

#include <memory>

#include "GLTestContext.h"
#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/Modules.h"
#include "RecordingRenderer.h"

namespace {

constexpr int kPanels = 100;
constexpr int kChildren = 9;  // 100 panels with 9 children: 1,000 elements

// This builds a 10x10 grid of panels, each clipped to itself, with nine children in a 3x3 grid
// inside it. platform is declared first, so it exists before modules is built from it.
struct Tree {
  explicit Tree(TOGL_Renderer& renderer) : modules(&renderer, platform) {
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.016; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    for (int p = 0; p < kPanels; ++p) {
      TQGUI_Element& panel = *gui->Registry().CreateElement(TYPE_ELEMENT, 0);
      // p = 23 gives x = 300 and y = 150. The 96x72 panels sit in 100x75 cells, and the last row
      // ends at y = 9*75 + 72 = 747, inside the 768-pixel screen.
      panel.SetBounds(p % 10 * 100, p / 10 * 75, 96, 72);
      panel.col1 = {0.2f, 0.2f, 0.25f, 0.8f};
      panel.bevel = true;
      panel.scissor = true;
      for (int c = 0; c < kChildren; ++c) {
        TQGUI_Element& child = *gui->Registry().CreateElement(TYPE_ELEMENT, panel.id);
        // For c = 5, x = 64 and y = 26. The last column ends at 4 + 60 + 28 = 92, inside 96, and
        // the last row ends at 4 + 44 + 20 = 68, inside 72, so no child is cut by its panel's
        // scissor.
        child.SetBounds(4 + c % 3 * 30, 4 + c / 3 * 22, 28, 20);
        child.col1 = {0.5f, 0.1f * c, 0.3f, 1};
        // Odd children get borderType 1 and even ones get 0, so both kinds of border are drawn.
        child.borderType = c % 2 ? 1 : 0;
      }
    }
  }
  TPlatformServices platform{ZQ_BENCH_BIN_DIR};
  TQGUI_Modules modules;
  std::unique_ptr<TQGUI_Context> gui;
};

void BM_RenderTree(benchmark::State& state) {
  RecordingRenderer renderer;
  Tree tree(renderer);
  size_t quads = 0;
  for (auto _ : state) {
    renderer.quads.clear();
    renderer.scissors.clear();
    tree.gui->Render();
    // This keeps the count from the last iteration, which is the same frame every time.
    quads = renderer.quads.size();
  }
  state.counters["quads"] = double(quads);
  // Both flags together give the time per element: the elapsed time divided by 1,000 × iterations.
  state.counters["ns_per_element"] = benchmark::Counter(
      double(kPanels * (kChildren + 1)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderTree);

void BM_BaselineSameQuadsDirect(benchmark::State& state) {
  RecordingRenderer renderer;
  Tree tree(renderer);
  tree.gui->Render();
  // The frame is recorded once and then replayed without scissors or the tree walk. The gap
  // between this and BM_RenderTree is the tree's own work.
  std::vector<RecordingRenderer::Quad> quads = renderer.quads;
  for (auto _ : state) {
    renderer.quads.clear();
    for (const auto& q : quads) {
      renderer.SetColour(q.colour[0], q.colour[1], q.colour[2], q.colour[3]);
      renderer.DrawQuad(q.x, q.y, q.w, q.h, q.u, q.v, q.du, q.dv);
    }
  }
  state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_BaselineSameQuadsDirect);

void BM_RouteMouseMove(benchmark::State& state) {
  RecordingRenderer renderer;
  Tree tree(renderer);
  int i = 0;
  for (auto _ : state) {
    ++i;
    // x cycles through 0 to 999 and y is 7i mod 750, covering the 1000x750 grid. For example, i =
    // 200 gives (200, 650). The pointer lands somewhere new on every move.
    tree.gui->MouseMove(i % 1000, (i * 7) % 750);
  }
  state.counters["ns_per_element"] = benchmark::Counter(
      double(kPanels * (kChildren + 1)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteMouseMove);

void BM_TreeOnGL(benchmark::State& state) {
  GLTestContext ctx(1024, 768);
  Tree tree(ctx.gl());
  TOGL& gl = ctx.gl();
  int drawCalls = 0;
  for (auto _ : state) {
    const int before = gl.QuadDrawCalls();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    tree.gui->Render();
    glFinish();
    // Only this frame's draw calls are counted. The last iteration's count is reported.
    drawCalls = gl.QuadDrawCalls() - before;
  }
  state.counters["draw_calls"] = double(drawCalls);
}
BENCHMARK(BM_TreeOnGL)->Unit(benchmark::kMillisecond);

void BM_BaselineClearOnGL(benchmark::State& state) {
  GLTestContext ctx(1024, 768);
  TOGL& gl = ctx.gl();
  for (auto _ : state) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // This is the floor for BM_TreeOnGL: a clear and a finish with nothing drawn.
    glFinish();
  }
}
BENCHMARK(BM_BaselineClearOnGL)->Unit(benchmark::kMillisecond);

}  // namespace
