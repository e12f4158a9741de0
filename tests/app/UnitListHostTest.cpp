/*
 * Tests that the unit list host groups the scene's 200 placed models by model file into list
 * cells, each with a picture texture, a side-colour background and a count badge, and that clicks
 * and hovers on those cells report models and hints. The fixture builds the scene, then a GUI
 * context on the recording renderer with a fixed frame delta and tick count, then the host, whose
 * onSelect appends each selected row to `selected`. Most lists are created after the host exists.
 * One test instead checks that a list made before the host gets the host's hooks when the host
 * arrives and loses them when it goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <sstream>

#include "QGUI/core/Desktop.h"
#include "QGUI/core/Modules.h"
#include "RecordingPlatform.h"
#include "RecordingRenderer.h"
#include "app/UnitListHost.h"
#include "model/GMWriter.h"
#include "model/ModelData.h"

namespace {

// The sample models placed 200 times, and a GUI on the recording renderer.
class UnitListHostTest : public ::testing::Test {
 protected:
  // A fixed frame delta and tick count give the context the same timing on every run.
  UnitListHostTest() {
    scene.Start(200);
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.0; };
    services.tickCount = [] { return 1000u; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    host = std::make_unique<TUnitListHost>(*gui, scene, &renderer);
    host->onSelect = [this](int row) { selected.push_back(row); };
  }
  // Resets the host while the GUI context it was given is still alive, and only then the context.
  ~UnitListHostTest() override {
    host.reset();
    gui.reset();
  }
  // Each call creates a new element through the GUI registry; the cast relies on TYPE_UNITLIST
  // producing a TQGUI_UnitList.
  TQGUI_UnitList& List() {
    auto& list = static_cast<TQGUI_UnitList&>(*gui->Registry().CreateElement(TYPE_UNITLIST, 0));
    list.SetBounds(0, 0, 184, 400);  // four columns of 40 + 6
    return list;
  }
  // Asks the host's getCellData hook for one cell, passing back the list's own hostData.
  TQGUI_UL_UpdateUnitData Cell(TQGUI_UnitList& list, int32_t cell) {
    TQGUI_UL_UpdateUnitData data;
    list.hooks.getCellData(list.hostData, cell, data);
    return data;
  }
  // The window point inside cell `cell` of a four-column list at the origin (spacing 0).
  static std::pair<int32_t, int32_t> Inside(int32_t cell) { return {cell % 4 * 46 + 10, cell / 4 * 54 + 10}; }

  RecordingPlatform platform;
  // The scene is constructed from the platform, which must be declared first because members are
  // built in declaration order.
  TModelScene scene{platform, nullptr};
  RecordingRenderer renderer;
  // The modules take the renderer and platform declared above them.
  TQGUI_Modules modules{&renderer, platform};
  std::unique_ptr<TQGUI_Context> gui;
  std::unique_ptr<TUnitListHost> host;
  std::vector<int> selected;
};

// The types must cover all 200 models between them, every model's file must match its type's file,
// and names must carry no folder or .gmz extension.
TEST_F(UnitListHostTest, OneCellPerModelFileWithItsPictureColourAndCount) {
  TQGUI_UnitList& list = List();
  const auto& types = host->Types();
  ASSERT_GT(types.size(), 1u);
  size_t placed = 0;
  for (const auto& type : types) {
    placed += type.models.size();
    for (size_t model : type.models) EXPECT_EQ(scene.Model(model).Data()->fileName, type.file);
    EXPECT_EQ(type.name.find(u'\\'), std::u16string::npos);
    EXPECT_EQ(type.name.find(u".gmz"), std::u16string::npos);
  }
  EXPECT_EQ(placed, 200u);
  EXPECT_EQ(types[0].models.front(), 0u);

  TQGUI_UL_Layout layout;
  list.hooks.getLayout(0, layout);
  EXPECT_EQ(layout.columnCount, 4);
  EXPECT_EQ(layout.cellCount, int32_t(types.size()));
  // Rows round up: 5 types give (5 + 3) / 4 = 2 rows.
  EXPECT_EQ(layout.rowCount, (int32_t(types.size()) + 3) / 4);

  for (int32_t cell = 0; cell < layout.cellCount; ++cell) {
    const TQGUI_UL_UpdateUnitData data = Cell(list, cell);
    const auto count = int32_t(types[size_t(cell)].models.size());
    // The badge caps the count at 99 and splits it into digits: 37 gives 3 and 7, 150 gives 9 and
    // 9, and 5 gives -1 and 5, with no tens digit.
    EXPECT_EQ(data.badge2, std::min(count, 99) % 10) << cell;
    EXPECT_EQ(data.badge1, count >= 10 ? std::min(count, 99) / 10 : -1) << cell;
    EXPECT_NE(data.texture, 0u) << cell;
    EXPECT_TRUE(data.showBackground);
    const TRgb side = host->SideColour(types[size_t(cell)]);
    // The background is the side colour's byte scaled to 0..1.
    EXPECT_EQ(data.backgroundColour.red, side[0] / 255.0f);
    EXPECT_TRUE(data.caption.empty());
  }
  EXPECT_EQ(list.Slot(SLOT_TEXTURE2).name, "digits.png");

  // Every cell draws its picture.
  renderer.quads.clear();
  // The 2D view is set up before rendering so the GUI's quads are recorded.
  renderer.Begin2D(0, 0);
  gui->Render();
  size_t pictures = 0;
  // Counts the recorded quads whose texture is any type's picture; the total must equal the number
  // of cells.
  for (const auto& q : renderer.quads)
    for (const auto& type : types) pictures += q.texture == type.picture;
  EXPECT_EQ(pictures, types.size());
}

TEST_F(UnitListHostTest, AClickSelectsTheTypesFirstModelAndHoverShowsItsNameAsTheHint) {
  TQGUI_UnitList& list = List();
  const auto& types = host->Types();
  auto [x, y] = Inside(1);
  gui->MouseMove(x, y);
  gui->MouseDown(0, x, y);
  gui->MouseUp(0, x, y);
  // A click reports the model index of the type's first model, not the cell number.
  EXPECT_EQ(selected, (std::vector<int>{int(types[1].models.front())}));
  EXPECT_EQ(list.hint, types[1].name);
  EXPECT_EQ(gui->HintCandidate(), &list);
  // Waiting out kHintDelay turns the hint candidate into the shown hint.
  gui->AdvanceHint(TQGUI_Context::kHintDelay);
  EXPECT_EQ(gui->HintShown(), &list);
  EXPECT_TRUE(Cell(list, 1).caption.empty());

  // The next cell's name shows at once; the list below its cells shows none.
  std::tie(x, y) = Inside(0);
  // With a hint already shown, the next cell's name replaces it without a second wait.
  gui->MouseMove(x, y);
  EXPECT_EQ(list.hint, types[0].name);
  EXPECT_EQ(gui->HintShown(), &list);
  gui->MouseDown(1, x, y);  // other buttons select nothing
  gui->MouseUp(1, x, y);
  gui->MouseMove(x, 390);
  gui->MouseDown(0, x, 390);
  gui->MouseUp(0, x, 390);
  // Only the first left click selected anything.
  EXPECT_EQ(selected.size(), 1u);
  // The pointer still hovers over the list, yet both the shown hint and the candidate are cleared.
  EXPECT_EQ(gui->Hover(), &list);
  EXPECT_TRUE(list.hint.empty());
  EXPECT_EQ(gui->HintShown(), nullptr);
  EXPECT_EQ(gui->HintCandidate(), nullptr);
}

TEST_F(UnitListHostTest, RecolouringAModelRemakesItsTypesPicture) {
  TQGUI_UnitList& list = List();
  // Asking for the same cell again returns the same texture, so a picture is made once and then
  // reused.
  const GLuint before = Cell(list, 0).texture;
  Cell(list, 0);
  EXPECT_EQ(Cell(list, 0).texture, before);  // made once
  // Recolouring the first model of type 0 to (200, 10, 30) must make a new picture and delete the
  // old texture through the renderer.
  scene.ApplyUnitSideColour(int(host->Types()[0].models.front()), {200, 10, 30});
  const TQGUI_UL_UpdateUnitData data = Cell(list, 0);
  EXPECT_NE(data.texture, before);
  EXPECT_NE(std::find(renderer.deletedTextures.begin(), renderer.deletedTextures.end(), before),
            renderer.deletedTextures.end());
  EXPECT_EQ(data.backgroundColour.red, 200 / 255.0f);
  EXPECT_EQ(data.backgroundColour.blue, 30 / 255.0f);
}

TEST_F(UnitListHostTest, ListsMadeBeforeTheHostAreReachedAndItsGoingLeavesThemPlain) {
  // Drops the fixture's host so that the list below is created while no host exists.
  host.reset();
  TQGUI_UnitList& early = List();
  EXPECT_FALSE(early.hooks.getLayout);
  // With no renderer the host still hooks the list but makes no pictures.
  host = std::make_unique<TUnitListHost>(*gui, scene, nullptr);
  EXPECT_TRUE(early.hooks.getLayout);
  EXPECT_EQ(Cell(early, 0).texture, 0u);  // no renderer, no pictures
  host.reset();
  // Destroying the host clears the hooks of the lists it had reached.
  EXPECT_FALSE(early.hooks.getLayout);
  // Rendering and clicking must still run on a list with no hooks, even though nothing is asserted
  // about them.
  renderer.Begin2D(0, 0);
  gui->Render();
  gui->MouseMove(10, 10);
  gui->MouseDown(0, 10, 10);
  gui->MouseUp(0, 10, 10);
}

TEST(UnitPicture, TheFirstFrameWithPixelsCentredInItsPaletteColours) {
  // A frame with no pixels is passed over, so the picture comes from the second frame.
  GMFrame empty;
  GMFrame frame;
  frame.width = 2;
  frame.height = 1;
  frame.main = {0, 5};
  std::istringstream file(EncodeGM('X', {empty, frame}));
  TGM_File model;
  model.Load(file);
  TPalette palette{};
  palette[15] = 30;  // entry 5: blue 30, green 20, red 10
  palette[16] = 20;
  palette[17] = 10;
  TUnitPicture picture = MakeUnitPicture(model, palette);
  // The 2 × 1 frame goes into a 2 × 2 RGBA image of 16 bytes.
  ASSERT_EQ(picture.size, 2);
  // The frame's one row is the image's top row, the texture's last (rows bottom up).
  const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 255};
  // Index 0 gives a pixel of all zeros, alpha included, while index 5 gives an opaque pixel with
  // its channels taken from the palette in reverse order.
  EXPECT_EQ(picture.rgba, expected);
  // A model with no frames gives a picture of size 0.
  EXPECT_EQ(MakeUnitPicture(TGM_File(), palette).size, 0);
}

}  // namespace
