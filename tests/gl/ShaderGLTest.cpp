/*
 * Tests TGLSL_Program loading shader stages from files in a scratch folder. Load takes a base
 * path, swaps any extension for .vglsl and .fglsl, then compiles and links both stages. Each test
 * expects failures to reach the platform as a single "Shader Error" message per Load, with
 * sections marked "VS (file):", "FS (file):" or "Program: ". The cases cover missing files,
 * compile and link errors, include directives that loop, are missing, fan out or name non-regular
 * files, and sampler binding after Use. Each test reads ctx.platform().messages to count the
 * reports.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GLTestContext.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The smallest GLSL 130 pair that links: a vertex stage with input attr0 and a fragment stage that
// writes white.
const char* kVertex = "#version 130\nin vec3 attr0;\nvoid main() { gl_Position = vec4(attr0, 1.0); }\n";
const char* kFragment = "#version 130\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

// Each test gets a new scratch folder and GL context, and Base returns a path inside that folder
// without a stage suffix.
class ShaderFiles : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { folder.Write(name, text); }
  fs::path Base(const std::string& name) const { return folder.Path() / name; }
  ScratchFolder folder{"shader"};
  GLTestContext ctx;
};

}  // namespace

TEST_F(ShaderFiles, ABasePathWithAnExtensionLoadsBothStages) {
  Write("x.vglsl", kVertex);
  Write("x.fglsl", kFragment);
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  // The ".glsl" extension is replaced, so the vertex stage resolves to x.vglsl.
  program.Load(Base("x.glsl"));
  EXPECT_TRUE(program.Linked());
  EXPECT_TRUE(ctx.platform().messages.empty());
  EXPECT_EQ(program.VertexStage().FilePath().filename(), "x.vglsl");
}

// Only the vertex file exists, yet the message lists both expected paths separated by '\r'. The
// program stays unlinked, and a uniform lookup returns -1.
TEST_F(ShaderFiles, MissingFilesGiveOneShaderErrorNamingBoth) {
  Write("only.vglsl", kVertex);
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  program.Load(Base("only"));
  ASSERT_EQ(ctx.platform().messages.size(), 1u);
  EXPECT_EQ(ctx.platform().messages[0].caption, "Shader Error");
  EXPECT_EQ(ctx.platform().messages[0].text,
            "Shader(s) do not exist. \r" + Base("only.vglsl").string() + "\r" + Base("only.fglsl").string());
  EXPECT_FALSE(program.Linked());
  EXPECT_EQ(program.UniformLocation("ModelMatrix"), -1);
}

// Only the vertex stage fails to compile, so the message opens with its section and has no "FS ("
// part.
TEST_F(ShaderFiles, CompileErrorsListOnlyTheFailingStage) {
  Write("bad.vglsl", "#version 130\nvoid main() { gl_Position = nonsense; }\n");
  Write("bad.fglsl", kFragment);
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  program.Load(Base("bad"));
  ASSERT_EQ(ctx.platform().messages.size(), 1u);
  EXPECT_EQ(ctx.platform().messages[0].caption, "Shader Error");
  EXPECT_EQ(ctx.platform().messages[0].text.rfind("VS (bad.vglsl):\r", 0), 0u) << ctx.platform().messages[0].text;
  EXPECT_EQ(ctx.platform().messages[0].text.find("FS ("), std::string::npos);
  EXPECT_FALSE(program.Linked());
}

// helper is declared but never defined, so each stage compiles and the failure comes at link time
// as a "Program: " message.
TEST_F(ShaderFiles, LinkErrorsAreReportedAsProgramErrors) {
  Write("link.vglsl",
        "#version 130\nin vec3 attr0;\nvoid helper();\nvoid main() { helper(); gl_Position = vec4(attr0, 1.0); }\n");
  Write("link.fglsl", kFragment);
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  program.Load(Base("link"));
  ASSERT_EQ(ctx.platform().messages.size(), 1u);
  EXPECT_EQ(ctx.platform().messages[0].text.rfind("Program: ", 0), 0u) << ctx.platform().messages[0].text;
}

// loop.glsl includes itself, and missing.glsl does not exist. Both stages fail inside one message,
// and each section names the file that caused the failure.
TEST_F(ShaderFiles, BrokenIncludesAreShaderErrorsNotCrashes) {
  Write("inc.vglsl", "#version 130\n\xA3include loop.glsl\nvoid main() {}\n");
  Write("loop.glsl", "\xA3include loop.glsl\n");
  Write("inc.fglsl", "#version 130\n\xA3include missing.glsl\nvoid main() {}\n");
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  program.Load(Base("inc"));
  ASSERT_EQ(ctx.platform().messages.size(), 1u);
  const std::string& text = ctx.platform().messages[0].text;
  EXPECT_NE(text.find("VS (inc.vglsl):\r"), std::string::npos) << text;
  EXPECT_NE(text.find("loop.glsl"), std::string::npos);
  EXPECT_NE(text.find("FS (inc.fglsl):\r"), std::string::npos);
  EXPECT_NE(text.find("missing.glsl"), std::string::npos);
}

// A FIFO and a link to /dev/zero are refused as not regular files rather than read. The expected
// text gives the exact message layout for both stages.
TEST_F(ShaderFiles, FifosDevicesAndFanOutAreShaderErrorsAndLoadingGoesOn) {
  fs::path fifo = folder.Fifo("hostile.vglsl");
  fs::path zero = folder.Link("hostile.fglsl", "/dev/zero");
  TGLSL_Program hostile(&ctx.gl(), ctx.platform());
  hostile.Load(Base("hostile"));
  ASSERT_EQ(ctx.platform().messages.size(), 1u);
  EXPECT_EQ(ctx.platform().messages[0].caption, "Shader Error");
  EXPECT_EQ(ctx.platform().messages[0].text, "VS (hostile.vglsl):\rcannot open " + fifo.string() +
                                                 ": not a regular file\rFS (hostile.fglsl):\rcannot open " +
                                                 zero.string() + ": not a regular file\r");
  EXPECT_FALSE(hostile.Linked());

  // Files f0 to f13 each include the next file three times, and f14 is empty, so a full expansion
  // would reach 3^14 = 4,782,969 includes. The message instead reports the 256-include limit.
  for (int i = 0; i < 15; ++i) {
    std::string next = "\xA3include f" + std::to_string(i + 1) + ".glsl\n";
    Write("f" + std::to_string(i) + ".glsl", i == 14 ? "" : next + next + next);
  }
  Write("fan.vglsl", "#version 130\n\xA3include f0.glsl\nvoid main() {}\n");
  Write("fan.fglsl", kFragment);
  TGLSL_Program fan(&ctx.gl(), ctx.platform());
  fan.Load(Base("fan"));
  ASSERT_EQ(ctx.platform().messages.size(), 2u);
  EXPECT_EQ(ctx.platform().messages[1].text.rfind("VS (fan.vglsl):\rinclude of f", 0), 0u)
      << ctx.platform().messages[1].text;
  EXPECT_NE(ctx.platform().messages[1].text.find("256 includes"), std::string::npos);

  // A valid pair loaded after the two failures links and adds no message, so the count stays at 2.
  Write("x.vglsl", kVertex);
  Write("x.fglsl", kFragment);
  TGLSL_Program good(&ctx.gl(), ctx.platform());
  good.Load(Base("x"));
  EXPECT_TRUE(good.Linked());
  EXPECT_EQ(ctx.platform().messages.size(), 2u);
}

// The fragment stage declares tex0, tex1 and tex3 with no tex2. Binding stops at the gap, which
// gives a count of 2, tex1 on unit 1, and attr1 at location 1 to match its number.
TEST_F(ShaderFiles, SamplersAreBoundUpToTheFirstGap) {
  Write("s.vglsl",
        "#version 130\nin vec3 attr0;\nin vec2 attr1;\nout vec2 uv;\n"
        "void main() { uv = attr1; gl_Position = vec4(attr0, 1.0); }\n");
  Write("s.fglsl",
        "#version 130\nin vec2 uv;\nout vec4 c;\nuniform sampler2D tex0, tex1, tex3;\n"
        "void main() { c = texture(tex0, uv) + texture(tex1, uv) + texture(tex3, uv); }\n");
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  program.Load(Base("s"));
  ASSERT_TRUE(program.Linked());
  program.Use();
  EXPECT_EQ(program.SamplerCount(), 2);
  GLint unit = -1;
  glGetUniformiv(program.Name(), program.UniformLocation("tex1"), &unit);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(glGetAttribLocation(program.Name(), "attr1"), 1);
  EXPECT_EQ(ctx.Error(), static_cast<GLenum>(GL_NO_ERROR));
}
