/*
 * Builds GM model files in memory with GMBytes and checks how TGMGL_Data packs their frames into
 * one atlas: column count, shelf order, row flip, texel bytes per encoding, empty frames and the
 * size cap. A fixture then drives TGMGL_System without GL through MemoryFiles. It checks
 * case-insensitive sharing and reference counts, slot reuse and growth, per-model palettes from
 * .p16 files or the grey ramp, and the sprite records that BuildRecord writes. A last test swaps
 * in a recording renderer to follow atlas and palette-page textures from creation to deletion.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "GMBytes.h"
#include "MemoryFiles.h"
#include "RecordingRenderer.h"
#include "model/GMFile.h"
#include "model/GMWriter.h"
#include "model/ModelData.h"
#include "model/ModelSystem.h"
#include "model/PaletteList.h"
#include "model/PaletteStore.h"
#include "model/PlacedModel.h"
#include "render/GPURenderer.h"

namespace {

// Parses the bytes as a GM file, then packs that file's frames into `data`'s atlas.
void Build(const GMBytes& bytes, TGMGL_Data& data) {
  TGM_File file;
  auto in = bytes.Stream();
  file.Load(in);
  data.BuildAtlas(file);
}

// A "Q" frame of `w` x `h` filled with `index`.
GMBytes& Filled(GMBytes& bytes, unsigned w, unsigned h, uint8_t index, int ox = 0, int oy = 0) {
  return bytes.Frame(ox, oy, w, h, std::vector<uint8_t>(size_t(w) * h, index));
}

// Texels are row-major, BytesPerTexel bytes each. With an atlas width of 16 and 3 bytes per texel,
// (1, 31) starts at (31 * 16 + 1) * 3 = 1491.
std::vector<uint8_t> Texel(const TGMGL_Data& d, int x, int y) {
  auto at = d.pixels.begin() + (size_t(y) * d.atlasWidth + x) * d.BytesPerTexel();
  return std::vector<uint8_t>(at, at + d.BytesPerTexel());
}

}  // namespace

// The expected counts match the ceiling of the frame count's square root: sqrt(5) is about 2.24,
// giving 3, while 9 gives exactly 3 and 10 gives 4.
TEST(ModelAtlas, ColumnsFromFrameCount) {
  EXPECT_EQ(AtlasColumns(0), 0);
  EXPECT_EQ(AtlasColumns(1), 1);
  EXPECT_EQ(AtlasColumns(5), 3);
  EXPECT_EQ(AtlasColumns(9), 3);
  EXPECT_EQ(AtlasColumns(10), 4);
  EXPECT_EQ(AtlasColumns(65535), 256);
}

TEST(ModelAtlas, PacksTallestFirstInShelves) {
  GMBytes bytes;
  bytes.Header('Q', 4);
  Filled(bytes, 4, 10, 1);
  Filled(bytes, 4, 30, 2);
  Filled(bytes, 4, 20, 3);
  Filled(bytes, 8, 20, 4);
  TGMGL_Data d;
  Build(bytes, d);
  // 2 columns of the widest frame: 16 texels. Order 30, 20 (8 wide), 20 (4 wide), 10.
  ASSERT_EQ(d.atlasWidth, 16);
  // Shelf 0 holds frame 1 at u 0..4, frame 3 at u 4..12 and frame 2 at u 12..16, which fills all
  // 16 texels.
  EXPECT_FLOAT_EQ(d.frameTable[1].u0, 0);
  EXPECT_FLOAT_EQ(d.frameTable[3].u0, 4 / 16.0f);
  EXPECT_FLOAT_EQ(d.frameTable[2].u0, 12 / 16.0f);
  EXPECT_FLOAT_EQ(d.frameTable[2].v0, 0);
  // The last frame no longer fits beside them: a new shelf at 30.
  EXPECT_EQ(d.atlasHeight, 30 + 10);
  EXPECT_FLOAT_EQ(d.frameTable[0].u0, 0);
  EXPECT_FLOAT_EQ(d.frameTable[0].v0, 30 / 40.0f);
  EXPECT_FLOAT_EQ(d.frameTable[0].vSize, 10 / 40.0f);
  EXPECT_FLOAT_EQ(d.frameTable[3].uSize, 8 / 16.0f);
  EXPECT_FLOAT_EQ(d.frameTable[1].vSize, 30 / 40.0f);
  // (1, 31) lies in frame 0's 4 x 10 block at rows 30..39, which holds index 1. (15, 39) is unused
  // space to its right. (13, 19) is the last row of frame 2 at x 12..15, and row 20 is past its
  // height of 20.
  EXPECT_EQ(Texel(d, 1, 31), (std::vector<uint8_t>{255, 0, 1}));
  EXPECT_EQ(Texel(d, 15, 39), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(Texel(d, 13, 19), (std::vector<uint8_t>{255, 0, 3}));
  EXPECT_EQ(Texel(d, 13, 20), (std::vector<uint8_t>{0, 0, 0}));
}

// Three frames give 2 columns, each as wide as the 3-wide frame, so the atlas is 6 wide. The
// 3-wide frame comes first and the two 2-wide frames keep file order. Frame 2 finds only 1 free
// texel after u 0..5, so it starts a new shelf at row 5 of 10, which is v 0.5.
TEST(ModelAtlas, EqualHeightsSortByWidthThenFileOrder) {
  GMBytes bytes;
  bytes.Header('Q', 3);
  Filled(bytes, 2, 5, 1);
  Filled(bytes, 3, 5, 2);
  Filled(bytes, 2, 5, 3);
  TGMGL_Data d;
  Build(bytes, d);
  ASSERT_EQ(d.atlasWidth, 6);
  EXPECT_FLOAT_EQ(d.frameTable[1].u0, 0);
  EXPECT_FLOAT_EQ(d.frameTable[0].u0, 3 / 6.0f);
  EXPECT_FLOAT_EQ(d.frameTable[2].u0, 0);
  EXPECT_FLOAT_EQ(d.frameTable[2].v0, 0.5f);
}

TEST(ModelAtlas, RowsAreFlippedSoFramesStandUpright) {
  // 4 x 2: file row A (index 1), then row B (index 2).
  TGMGL_Data d;
  Build(GMBytes().Header('Q', 1).Frame(0, 0, 4, 2, {1, 1, 1, 1, 2, 2, 2, 2}), d);
  EXPECT_EQ(Texel(d, 0, 0)[2], 2);  // row B at ShelfY
  EXPECT_EQ(Texel(d, 0, 1)[2], 1);  // row A above it
}

// The encoding letter fixes the texel layout: 'Z' gives 3-byte indexed texels, 'A' 4-byte colour
// texels and 'e' 4-byte effect texels. The expected bytes are what the builder yields for these
// exact frames.
TEST(ModelAtlas, TexelContentsPerEncoding) {
  TGMGL_Data z;
  Build(GMBytes().Header('Z', 1).Frame(0, 0, 2, 1, {0, 0, 0, 0, 7, 33, 0, 1}), z);
  EXPECT_EQ(z.BytesPerTexel(), 3);
  EXPECT_EQ(Texel(z, 0, 0), (std::vector<uint8_t>{255, 33, 7}));
  EXPECT_EQ(Texel(z, 1, 0), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(z.AtlasKind(), TAtlasKind::Indexed);

  TGMGL_Data s;
  Build(GMBytes().Header('S', 1).Frame(0, 0, 2, 1, {0x81, 0x01}), s);
  EXPECT_EQ(Texel(s, 0, 0), (std::vector<uint8_t>{127, 0, 1}));

  TGMGL_Data a;
  Build(GMBytes().Header('A', 1).Frame(0, 0, 1, 1, {0x80, 0x00, 0xF8}), a);
  EXPECT_EQ(a.BytesPerTexel(), 4);
  EXPECT_EQ(Texel(a, 0, 0), (std::vector<uint8_t>{0, 0, 251, 252}));
  EXPECT_EQ(a.AtlasKind(), TAtlasKind::Colour);

  TGMGL_Data e;
  Build(GMBytes().Header('e', 1).Frame(0, 0, 1, 1, {90}), e);
  EXPECT_EQ(Texel(e, 0, 0), (std::vector<uint8_t>{90, 0, 0, 255}));
  EXPECT_EQ(e.AtlasKind(), TAtlasKind::Effect);
}

TEST(ModelAtlas, EmptyFramesKeepSizesButTakeNoSpace) {
  GMBytes bytes;
  bytes.Header('Q', 2);
  bytes.U16(4).U16(static_cast<uint16_t>(-3)).U16(2).U16(50).U16(60).U32(0);  // size, no data
  Filled(bytes, 4, 4, 9);
  TGMGL_Data d;
  Build(bytes, d);
  // The frame table keeps the declared width and x offset of a frame without data; its top is
  // canvasHeight / 2 plus the declared 2.
  EXPECT_EQ(d.frameTable[0].width, 50);
  EXPECT_EQ(d.frameTable[0].offsetX, -3);
  EXPECT_EQ(d.frameTable[0].top, d.canvasHeight / 2 + 2);
  // Only the frame with data sizes the atlas: 2 columns of 4.
  EXPECT_EQ(d.atlasWidth, 8);
  EXPECT_EQ(d.atlasHeight, 4);
}

// Column count and widest frame set the atlas width, so one 1000-wide frame among 300 would make a
// very wide atlas. The builder then leaves the atlas and its pixels empty, but it still fills the
// frame table.
TEST(ModelAtlas, AbsurdAtlasIsNotBuilt) {
  GMBytes bytes;
  bytes.Header('S', 300);
  bytes.Frame(0, 0, 1000, 1000, {0x81});
  for (int i = 1; i < 300; ++i) bytes.Frame(0, 0, 1, 1, {0x81});
  TGMGL_Data d;
  Build(bytes, d);
  EXPECT_EQ(d.atlasWidth, 0);
  EXPECT_TRUE(d.pixels.empty());
  EXPECT_EQ(d.frameCount, 300);
  EXPECT_EQ(d.frameTable[0].width, 1000);
}

// Members are built in declaration order, so the system, which takes the others by reference, is
// built last and destroyed first. A null GL pointer means no textures are made.
class ModelSystemTest : public testing::Test {
 protected:
  MemoryFiles files;
  TPaletteStore store;
  TSmartPaletteList palettes{store};
  TGPU_Renderer renderer;
  TGMGL_System system{palettes, renderer, nullptr, files};
};

TEST_F(ModelSystemTest, SharesModelsByNameIgnoringCase) {
  // The file is stored under the lower-cased name, which is the name that the loader opens.
  files.files["gms\\tank.gmz"] = GMBytes().Header('Q', 1).Frame(0, 0, 1, 1, {3}).Str();
  int32_t a = system.Load("GMs\\Tank.gmz");
  int32_t b = system.Load("gms\\TANK.GMZ");
  // Names that differ only in case share one slot and one read, and the stored name is
  // lower-cased.
  EXPECT_EQ(a, b);
  EXPECT_EQ(system.RefCount(a), 2);
  EXPECT_EQ(files.opens["gms\\tank.gmz"], 1);
  EXPECT_EQ(system.Data(a)->fileName, "gms\\tank.gmz");
  EXPECT_EQ(system.Data(a)->frameCount, 1);

  // A missing file still gets its own slot, the next one, holding a model with no frames.
  int32_t c = system.Load("GMs\\missing.gmz");
  EXPECT_EQ(c, a + 1);
  EXPECT_EQ(system.Data(c)->frameCount, 0);

  // The first release only drops the count from 2 to 1; the second frees the data.
  system.Release(a);
  EXPECT_NE(system.Data(a), nullptr);
  system.Release(a);
  EXPECT_EQ(system.Data(a), nullptr);
  // The lowest free slot is reused, and the file read again.
  EXPECT_EQ(system.Load("GMs\\tank.gmz"), a);
  EXPECT_EQ(files.opens["gms\\tank.gmz"], 2);
  // Out-of-range indices are passed on purpose; the test only needs these calls to return.
  system.Release(-1);
  system.Release(1000);
}

TEST_F(ModelSystemTest, SlotsGrowByFifty) {
  // Each name is a missing file, so each takes a fresh slot. Capacity 100 after 51 slots fits
  // growth in steps of fifty.
  for (int i = 0; i < 51; ++i) system.Load("m" + std::to_string(i));
  EXPECT_EQ(system.SlotCount(), 51);
  EXPECT_EQ(system.Capacity(), 100);
}

TEST_F(ModelSystemTest, ResetRenderStateForgetsListsAndSlots) {
  int32_t m = system.Load("a");
  system.Data(m)->renderList = 4;
  system.Data(m)->textureSlot = 7;
  // Unset render state is a render list of -1 and a texture slot of 0.
  system.ResetRenderState();
  EXPECT_EQ(system.Data(m)->renderList, -1);
  EXPECT_EQ(system.Data(m)->textureSlot, 0);
}

TEST_F(ModelSystemTest, PlacedModelsTakeTheirP16OrTheGreyRamp) {
  TPalette red = GreyRamp();
  ApplySideColour(red, 248, 0, 0);
  files.files["gms\\a.gmz"] = GMBytes().Header('Q', 0).Str();
  // The .p16 key keeps the original case, unlike the model key, because the palette name comes
  // from the name as given.
  files.files["GMs\\a.p16"] = EncodePalette16(red);
  TGMGL withFile(system, "GMs\\a.gmz");
  TGMGL without(system, "GMs\\b.gmz");
  TGMGL again(system, "GMs\\a.gmz");
  // Palettes store triples as blue, green, red, so index 2 of entry 24 is red: ApplySideColour set
  // it to 248 and left blue at 0.
  EXPECT_EQ(withFile.Palette()[3 * 24 + 2], 248);
  EXPECT_EQ(withFile.Palette()[3 * 24], 0);
  // Without a .p16 file, grey entry 200 has all channels equal to 200.
  EXPECT_EQ(without.Palette()[3 * 200], 200);
  // Both placed models of a.gmz share one palette entry, so its count is 2.
  EXPECT_EQ(again.PaletteEntry(), withFile.PaletteEntry());
  EXPECT_EQ(palettes.Entry(again.PaletteEntry()).refCount, 2u);
  // Only the extension after the last backslash is replaced; a dot in a folder name does not count
  // as one.
  EXPECT_EQ(PaletteFileName("GMs\\x.y.gmz"), "GMs\\x.y.p16");
  EXPECT_EQ(PaletteFileName("GMs.d\\noext"), "GMs.d\\noext.p16");
}

TEST_F(ModelSystemTest, SetPaletteSharesAndReleases) {
  TGMGL a(system, "x");
  TGMGL b(system, "x");
  TPalette blue = GreyRamp();
  ApplySideColour(blue, 0, 0, 255);
  int32_t grey = a.PaletteEntry();
  // Moving a to a new palette drops the grey entry's count from 2 to 1.
  a.SetPalette(blue);
  EXPECT_NE(a.PaletteEntry(), grey);
  EXPECT_EQ(palettes.Entry(grey).refCount, 1u);
  // Equal colours share a's entry, and the grey entry, now unused, loses its palette.
  b.SetPalette(blue);
  EXPECT_EQ(b.PaletteEntry(), a.PaletteEntry());
  EXPECT_EQ(palettes.Entry(grey).palette, nullptr);
  EXPECT_EQ(b.PaletteSlot(), palettes.Entry(b.PaletteEntry()).slot);
}

TEST_F(ModelSystemTest, RecordPlacesFramesAndWrapsFrameNumbers) {
  GMBytes bytes;
  bytes.Header('Q', 5);
  // Frame i is (2 + i) x 4 with offsets (-1 - i, -2), so frame 2 is 4 x 4 with x offset -3.
  for (int i = 0; i < 5; ++i) Filled(bytes, 2 + i, 4, 1, -1 - i, -2);
  files.files["m"] = bytes.Str();
  TGMGL model(system, "m");
  const TGMGL_Data& d = *model.Data();
  // The frame number wraps by the frame count: 7 mod 5 = 2.
  model.frame = 7;  // draws frame 2
  TGPU_Record r{};
  ASSERT_TRUE(model.BuildRecord(100, 50, 0, r));
  const TGMGL_FrameEntry& f = d.frameTable[2];
  EXPECT_FLOAT_EQ(r[0], f.u0);
  // Left edge is x plus the frame's x offset: 100 + (-3) = 97.
  EXPECT_FLOAT_EQ(r[4], 100 - 3);
  EXPECT_FLOAT_EQ(r[5], 50 - (-2) - 4);  // y - OffsetY - Height
  EXPECT_FLOAT_EQ(r[6], 4);
  EXPECT_FLOAT_EQ(r[7], 4);
  EXPECT_FLOAT_EQ(r[8], 0);  // layer 0, indexed atlas
  EXPECT_FLOAT_EQ(r[9], static_cast<float>(model.PaletteSlot() % 16384 * 256));
  // Negative numbers wrap into range too: -3 becomes 2 of 5 frames.
  model.frame = -3;
  ASSERT_TRUE(model.BuildRecord(0, 0, 2, r));
  EXPECT_FLOAT_EQ(r[6], 4);  // frame 2 again
  EXPECT_FLOAT_EQ(r[8], 8);  // layer 2 x 4 + kind 0

  // A model whose file is missing has no frames, so BuildRecord has nothing to write.
  TGMGL empty(system, "none");
  EXPECT_FALSE(empty.BuildRecord(0, 0, 0, r));
}

// Atlases and palette pages reach the card only through the renderer, so a recording
// renderer stands in for GL here.
TEST(ModelTextures, AtlasesAndPalettePagesAreMadeChangedAndDeletedThroughTheRenderer) {
  // The recording renderer logs every texture made, updated and deleted, in order.
  RecordingRenderer gl;
  MemoryFiles files;
  files.files["gms\\t.gmz"] = GMBytes().Header('Q', 1).Frame(0, 0, 2, 2, {1, 1, 1, 1}).Str();
  files.files["GMs\\t.p16"] = EncodePalette16(GreyRamp());
  {
    TPaletteStore store;
    TSmartPaletteList palettes{store};
    TGPU_Renderer renderer;
    TGMGL_System system{palettes, renderer, &gl, files};
    std::vector<std::unique_ptr<TGMGL>> placed;
    // Fifty placed models of one file share one model slot and one palette entry. Each file is
    // opened once and one atlas texture is made.
    for (int i = 0; i < 50; ++i) placed.push_back(std::make_unique<TGMGL>(system, "GMs\\t.gmz"));
    EXPECT_EQ(files.opens["GMs\\t.p16"], 1) << "one read of the palette file for all its placed models";
    EXPECT_EQ(files.opens["gms\\t.gmz"], 1);
    ASSERT_EQ(gl.textures.size(), 1u);
    const GLuint atlas = placed[0]->Data()->texture;
    EXPECT_EQ(atlas, gl.textures[0].name);

    // The first upload makes the palette page as a second texture.
    store.Upload(gl);
    ASSERT_EQ(gl.textures.size(), 2u);
    EXPECT_EQ(gl.textures[1].width, TPaletteStore::kPageSide);
    // A second upload with no change updates nothing.
    store.Upload(gl);  // nothing changed
    EXPECT_TRUE(gl.updatedTextures.empty());
    TPalette red = GreyRamp();
    ApplySideColour(red, 255, 0, 0);
    // Changing one placed model's palette marks the page, so the next upload updates only that
    // page texture.
    placed[3]->SetPalette(red);
    store.Upload(gl);
    EXPECT_EQ(gl.updatedTextures, std::vector<GLuint>{gl.textures[1].name});

    // Removing 49 of the 50 models must leave the atlas alone; removing the last one deletes it.
    placed.resize(1);
    EXPECT_TRUE(gl.deletedTextures.empty());
    placed.clear();
    EXPECT_EQ(gl.deletedTextures, std::vector<GLuint>{atlas});
  }
  // Leaving the scope destroys the store, which deletes its page texture after the atlas.
  ASSERT_EQ(gl.deletedTextures.size(), 2u) << "the store deletes its page";
  EXPECT_EQ(gl.deletedTextures[1], gl.textures[1].name);
}

TEST_F(ModelSystemTest, EachFrameOfTheTableHasItsSprite) {
  GMBytes bytes;
  bytes.Header('Q', 3);
  // Frame i is (2 + i) x 3 with offsets (4 - i, -1 - i), so every sprite differs in size and
  // place.
  for (int i = 0; i < 3; ++i) Filled(bytes, 2 + i, 3, 1, 4 - i, -1 - i);
  files.files["m"] = bytes.Str();
  TGMGL model(system, "m");
  const TGMGL_Data& d = *model.Data();
  ASSERT_EQ(d.sprites.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    model.frame = i + 3;  // wraps to i
    TGPU_Record r{};
    ASSERT_TRUE(model.BuildRecord(10, 20, 0, r));
    const TGMGL_FrameEntry& f = d.frameTable[i];
    EXPECT_FLOAT_EQ(r[1], f.v0);
    EXPECT_FLOAT_EQ(r[4], float(10 + f.offsetX));
    // The bottom edge is measured from the canvas centre: y - canvasHeight / 2 plus the space
    // below the frame's rectangle.
    EXPECT_FLOAT_EQ(r[5], float((20 - d.canvasHeight / 2) + (d.canvasHeight - f.top - f.height)));
    EXPECT_FLOAT_EQ(r[6], float(f.width));
  }
}
