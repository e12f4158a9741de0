/*
 * Checks the font manager's cache, its choice of loader by file extension, and what happens to
 * fonts when the cache is cleared, then checks the render parameters and width fitting of a single
 * distance-field font. The fixture serves font files from an in-memory map through the data-file
 * opener and counts each open. The manager tests drive GetFont and judge sharing by comparing
 * pointers, open counts and the textures the recording renderer made. Fonts built directly from a
 * TDistanceFieldFont skip the manager altogether.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "FontFiles.h"
#include "RecordingRenderer.h"
#include "font/FontDFF.h"
#include "font/FontManager.h"
#include "platform/DataFiles.h"

namespace {

// Builds a font file in memory: a header with two glyphs, one compressed filled page, records for
// 'a' and space, and the flag as the last byte. The fixture passes 0 only for the .zqf entry.
std::string TenPixelFont(unsigned flag = 1) {
  TDffHeader h;
  h.glyphCount = 2;
  TFileBytes f = DffHeaderBytes(h);
  f.Compressed(FilledPage(0));
  GlyphRecord(f, 'a', 1, 9, 30);
  GlyphRecord(f, ' ', 0, 9, 30);
  f.U8(flag);
  return f.bytes;
}

// Serves font files from memory and counts how often each is opened.
class FontManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    files_["\\fonts\\Ten.dff"] = TenPixelFont();
    // Same name as the entry above in lower case, so the case-sensitivity check has a second,
    // distinct file to open.
    files_["\\fonts\\ten.dff"] = TenPixelFont();
    files_["\\fonts\\Caps.DFF"] = TenPixelFont();
    files_["\\fonts\\Plain.zqf"] = TenPixelFont(0);
    // No loader is registered for .ttf until a test adds one, so this file shows that an unknown
    // extension stops GetFont before any open.
    files_["\\fonts\\Other.ttf"] = TenPixelFont();
    // Unknown names yield nullptr, which is how Missing.dff fails. Each successful open bumps the
    // count under the stored name, so a cache hit shows up as an unchanged count.
    files.SetOpener([this](std::string_view name) -> std::unique_ptr<std::istream> {
      auto it = files_.find(std::string(name));
      if (it == files_.end()) return nullptr;
      ++opens[it->first];
      return std::make_unique<std::istringstream>(it->second);
    });
  }

  RecordingRenderer renderer_;
  std::map<std::string, std::string> files_;
  TDataFiles files{ZQ_TEST_BIN_DIR};
  std::map<std::string, int> opens;
};

// Only valid for fonts the DFF loader made, since it casts without checking.
TDistanceFieldFont* DataOf(TOGL_Font_Base* font) { return static_cast<TOGL_Font_DFF*>(font)->Data(); }

}  // namespace

TEST_F(FontManagerTest, SharesOneFontPerPathAndScaleAndClonesOtherScales) {
  TOGL_Font_Manager manager(&renderer_, files);
  TOGL_Font_Base* one = manager.GetFont("\\fonts\\Ten.dff", 1.0L);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Name, "\\fonts\\Ten.dff");
  // A scale 0.00005 away from 1.0 still finds the cached font.
  EXPECT_EQ(manager.GetFont("\\fonts\\Ten.dff", 1.00005L), one);
  TOGL_Font_Base* half = manager.GetFont("\\fonts\\Ten.dff", 0.5L);
  ASSERT_NE(half, one);
  EXPECT_EQ(half->Scale, 0.5L);
  // The 0.5 clone shares the loaded glyph data, which is why the file opens once and one texture
  // exists.
  EXPECT_EQ(DataOf(half), DataOf(one));
  EXPECT_EQ(manager.GetFont("\\fonts\\Ten.dff", 0.5L), half);
  EXPECT_EQ(opens["\\fonts\\Ten.dff"], 1);
  EXPECT_EQ(renderer_.textures.size(), 1u);

  // Names compare with their case: another spelling is another file read.
  TOGL_Font_Base* lower = manager.GetFont("\\fonts\\ten.dff", 1.0L);
  EXPECT_NE(lower, one);
  EXPECT_EQ(opens["\\fonts\\ten.dff"], 1);
  // The cache now holds Ten.dff at 1.0 and 0.5, plus ten.dff at 1.0.
  EXPECT_EQ(manager.LoadedFonts().size(), 3u);

  // A plain-coverage font is shared at every scale.
  TOGL_Font_Base* plain = manager.GetFont("\\fonts\\Plain.zqf", 1.0L);
  EXPECT_EQ(manager.GetFont("\\fonts\\Plain.zqf", 0.3L), plain);
}

TEST_F(FontManagerTest, ChoosesTheLoaderByTheLowerCasedExtension) {
  TOGL_Font_Manager manager(&renderer_, files);
  EXPECT_NE(manager.GetFont("\\fonts\\Caps.DFF", 1.0L), nullptr);
  // With no .ttf loader the file is never opened, as the zero count on the next line shows.
  EXPECT_EQ(manager.GetFont("\\fonts\\Other.ttf", 1.0L), nullptr);
  EXPECT_EQ(opens["\\fonts\\Other.ttf"], 0);
  EXPECT_EQ(manager.GetFont("\\fonts\\Missing.dff", 1.0L), nullptr);
  // Loader lookup is exact, so ".DFF" finds nothing; GetFont succeeded on Caps.DFF only because it
  // lower-cases the extension first.
  EXPECT_EQ(manager.FindLoader(".DFF"), nullptr);
  EXPECT_NE(manager.FindLoader(".zqf"), nullptr);
  EXPECT_NE(manager.FindLoader(""), nullptr);
  // The dot in the directory "a.b" is ignored; only the last path component supplies the
  // extension.
  EXPECT_EQ(FontExtension("\\fonts\\a.b\\Name.DfF"), ".dff");
  EXPECT_EQ(FontExtension("\\fonts\\name"), "");
  // Failed loads leave nothing in the cache; only Caps.DFF is there.
  EXPECT_EQ(manager.LoadedFonts().size(), 1u);

  manager.AddLoader({".ttf", [](TOGL_Renderer*, const std::string&, std::istream*, long double) { return nullptr; }});
  EXPECT_EQ(manager.GetFont("\\fonts\\Other.ttf", 1.0L), nullptr);
  // A loader now exists, so the file is opened once, but its null result is still not cached.
  EXPECT_EQ(opens["\\fonts\\Other.ttf"], 1);
  EXPECT_EQ(manager.LoadedFonts().size(), 1u);
}

TEST_F(FontManagerTest, ClearingReleasesTheCacheButNotTheFontsStillHeld) {
  TOGL_Font_Manager manager(&renderer_, files);
  TOGL_Font_Base* kept = manager.GetFont("\\fonts\\Ten.dff", 1.0L);
  // The extra reference keeps this font alive after ClearFonts drops the cache's own reference.
  kept->AddRef();
  manager.GetFont("\\fonts\\Ten.dff", 2.0L);
  manager.ClearFonts();
  EXPECT_TRUE(manager.LoadedFonts().empty());
  EXPECT_EQ(kept->RefCount(), 1);
  // Only the kept font still holds the shared data; the 2.0 clone's reference went with the cache.
  EXPECT_EQ(DataOf(kept)->RefCount(), 1);
  EXPECT_TRUE(renderer_.deletedTextures.empty());
  // The cleared cache reads the file again and builds a new font, so the open count reaches 2.
  EXPECT_NE(manager.GetFont("\\fonts\\Ten.dff", 1.0L), kept);
  EXPECT_EQ(opens["\\fonts\\Ten.dff"], 2);
  // The last holder lets the pages go.
  const GLuint page = DataOf(kept)->Textures.at(0);
  // This drops the last reference to the font and its data, which deletes the page texture.
  kept->Release();
  EXPECT_EQ(renderer_.deletedTextures, std::vector<GLuint>{page});
}

TEST(FontBase, RenderParametersFollowTheScale) {
  struct Expect {
    long double scale, p1, p2;
  };
  // p1 falls from 0.41 at scale 2 to 0 at scale 0.25 and stays 0 at 0.1, while p2 rises as the
  // scale shrinks.
  for (Expect e : {Expect{0.5L, 0.1L, 0.68L}, Expect{2.0L, 0.41L, 0.58L}, Expect{0.25L, 0, 0.73L},
                   Expect{0.1L, 0, 0.76L}, Expect{1.0L, 0.3L, 0.58L}}) {
    auto* font = new TOGL_Font_DFF(nullptr, "x", e.scale, new TDistanceFieldFont);
    font->UpdateRenderParams();
    EXPECT_NEAR(double(font->RenderParam1), double(e.p1), 1e-6) << double(e.scale);
    EXPECT_NEAR(double(font->RenderParam2), double(e.p2), 1e-6) << double(e.scale);
    font->Release();
  }
}

TEST(FontBase, CharsThatFitCountsAHalfOverflowAndRestoresTheGap) {
  RecordingRenderer renderer;
  auto* data = new TDistanceFieldFont;
  for (char16_t c : std::u16string(u"abcdef")) data->Entry(c) = {c, 9, 10, 0};
  TOGL_Font_DFF font(&renderer, "x", 1.0L, data);
  // Each glyph advances 10, so the third spans 20 to 30. A width of 25 reaches its midpoint and
  // counts it; 24 does not.
  EXPECT_EQ(font.CharsThatFit(u"abcdef", 25, 0), 3);
  EXPECT_EQ(font.CharsThatFit(u"abcdef", 24, 0), 2);
  EXPECT_EQ(font.CharsThatFit(u"abcdef", 1000, 0), 6);
  EXPECT_EQ(font.CharsThatFit(u"", 10, 0), 0);
  font.SetCharGap(5);
  // With a gap of 3 the third glyph ends at 39, within 40. The fourth ends at 52 and its midpoint,
  // 45.5, lies beyond 40.
  EXPECT_EQ(font.CharsThatFit(u"abcdef", 40, 3), 3);  // advances of 13
  EXPECT_EQ(font.CharGap, 5);
  EXPECT_EQ(font.TextWidth(u"ab", 0), 20);
  EXPECT_EQ(font.CharGap, 5);
}
