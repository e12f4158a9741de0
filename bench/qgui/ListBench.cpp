// The list widgets' share of a frame: a frame of 20 panels alone, then with a
// 10,000-item list box or a 1,000-row custom list box added (each with a scroll bar,
// scrolled to the middle), in the same run. On the recording renderer only the GUI's
// own work is timed; on GL (headless EGL) the drawing too. Adding and clearing rows,
// and splitting a 100,000-item text, show how the setting-up scales.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GLTestContext.h"
#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Modules.h"
#include "QGUI/widgets/CustomListBox.h"
#include "QGUI/widgets/Listbox.h"
#include "QGUI/widgets/ScrollBox.h"
#include "QGUI/widgets/Scrollbar.h"
#include "RecordingRenderer.h"

namespace {

// This chooses what Frame adds on top of the panels. It is passed as the benchmark argument and
// cast back with Extra(state.range(0)), so the argument 0, 1 or 2 stands for kNone, kListbox or
// kCustomList.
enum Extra { kNone, kListbox, kCustomList };
constexpr int kItems = 10000;
constexpr int kRows = 1000;

// Only the last digit changes: item 12 reads "Item number 2". Each item is 13 characters plus
// "\r", so Items(10000) gives 140,000 code units.
std::u16string Items(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += u"Item number " + std::u16string(1, char16_t(u'0' + i % 10)) + u"\r";
  return text;
}

struct Frame {
  // platform is declared before modules, so it is built before this initializer passes it to
  // modules. Any renderer can be passed, so the same tree runs on the recorder and on GL.
  Frame(TOGL_Renderer& renderer, Extra extra) : modules(&renderer, platform) {
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.016; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    for (int p = 0; p < 20; ++p) {
      TQGUI_Element& panel = *gui->Registry().CreateElement(TYPE_ELEMENT, 0);
      // The panels form a 5-column grid. For example, p = 7 gives x = 2*200 = 400 and y = 1*150 =
      // 150, with 10-pixel gaps between the 190x140 panels. The four rows end at y = 590.
      panel.SetBounds(p % 5 * 200, p / 5 * 150, 190, 140);
      panel.col1 = {0.2f, 0.2f, 0.25f, 0.8f};
      panel.bevel = true;
    }
    if (extra == kListbox) AddListbox();
    if (extra == kCustomList) AddCustomList();
    Draw();  // fonts found and scroll ranges measured before timing
  }
  TQGUI_Scrollbar& Bar(int x, int y) {
    auto& bar = static_cast<TQGUI_Scrollbar&>(*gui->Registry().CreateElement(TYPE_SCROLLBAR, 0));
    // The bar is 400 tall, matching the lists it is placed against.
    bar.SetBounds(x, y, 12, 400);
    return bar;
  }
  void AddListbox() {
    auto& list = static_cast<TQGUI_Listbox&>(*gui->Registry().CreateElement(TYPE_LISTBOX, 0));
    list.SetBounds(100, 100, 300, 400);
    // The bar at x = 400 sits flush against the list's right edge (100 + 300).
    list.SetScrollbar(Bar(400, 100).id, 0);
    list.SetText(Items(kItems));
    // Index 5,000 of 10,000 is the middle of the list.
    list.SetItemIndex(kItems / 2);
  }
  void AddCustomList() {
    auto& list = static_cast<TQGUI_CustomListBox&>(*gui->Registry().CreateElement(TYPE_CUSTOMLISTBOX, 0));
    list.SetBounds(500, 100, 300, 400);
    list.bevel = true;
    list.SetScrollbar(Bar(800, 100).id, 0);
    for (int i = 0; i < kRows; ++i) list.AddItem("row");
    // Children() is walked after all the rows exist, so every row gets the fill.
    for (const auto& row : list.Children()) row->col1 = {0.3f, 0.3f, 0.4f, 1};
    list.UpdateScrollInfo();
    // This is half of the rows' total height. With an itemHeight of 20 it would be 1000*20/2 =
    // 10,000.
    list.scrollY = kRows * list.itemHeight / 2;
  }
  void Draw() { gui->Render(); }

  TPlatformServices platform{ZQ_BENCH_BIN_DIR};
  TQGUI_Modules modules;
  std::unique_ptr<TQGUI_Context> gui;
};

void BM_FrameRecording(benchmark::State& state) {
  RecordingRenderer renderer;
  Frame frame(renderer, Extra(state.range(0)));
  // The constructor has already drawn once, so these quads are cleared and the counter reports
  // exactly one frame.
  renderer.quads.clear();
  frame.Draw();
  state.counters["quads"] = double(renderer.quads.size());
  for (auto _ : state) {
    // Both recordings are emptied on each pass, so every iteration records one frame and the
    // vectors do not grow across the run.
    renderer.quads.clear();
    renderer.scissors.clear();
    frame.Draw();
  }
}
BENCHMARK(BM_FrameRecording)->ArgName("extra")->Arg(kNone)->Arg(kListbox)->Arg(kCustomList);

void BM_FrameGL(benchmark::State& state) {
  GLTestContext ctx(1024, 768);
  TOGL& gl = ctx.gl();
  Frame frame(gl, Extra(state.range(0)));
  for (auto _ : state) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    frame.Draw();
    // GL calls are queued, so glFinish makes the timed frame include the drawing finishing on the
    // GPU.
    glFinish();
  }
}
BENCHMARK(BM_FrameGL)->ArgName("extra")->Arg(kNone)->Arg(kListbox)->Arg(kCustomList)->Unit(benchmark::kMillisecond);

void BM_ListboxSetText(benchmark::State& state) {
  RecordingRenderer renderer;
  Frame frame(renderer, kNone);
  auto& list = static_cast<TQGUI_Listbox&>(*frame.gui->Registry().CreateElement(TYPE_LISTBOX, 0));
  const std::u16string text = Items(int(state.range(0)));
  for (auto _ : state) {
    // Emptying the list in each pass means every SetText starts from an empty list. The clearing
    // is timed along with the filling.
    list.SetText(text);
    list.SetText(u"");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListboxSetText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CustomListAddAndClear(benchmark::State& state) {
  RecordingRenderer renderer;
  Frame frame(renderer, kNone);
  auto& list = static_cast<TQGUI_CustomListBox&>(*frame.gui->Registry().CreateElement(TYPE_CUSTOMLISTBOX, 0));
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) list.AddItem("row");
    // Clearing here means each iteration adds range(0) rows to an empty list.
    list.ClearItems();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CustomListAddAndClear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
