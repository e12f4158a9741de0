/*
 * Tests how the host loads script files: include resolving names in the lua folder, refusing
 * dotted names and naming paths in its errors. Limits cover self-inclusion, non-regular and
 * oversized files, and binary chunks, whether code comes through include, runstring, DoString or
 * the base library's dofile, loadfile, loadstring and load. The fixture writes its scripts before
 * the base fixture's SetUp, and each marker script appends its name and a semicolon to the global
 * ran, so the order of runs can be read back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "LuaTestHost.h"
#include "script/LuaFiles.h"

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Scripts in the host's lua folder; each appends its name to `ran`.
class LuaScriptFilesTest : public LuaHostTest {
 protected:
  // The files are written first so they already exist when the base fixture's SetUp runs.
  void SetUp() override {
    for (const char* name : {"x", "5", "sub/file", "a"})
      Write(std::string(name) + ".lua", "ran = (ran or '') .. '" + std::string(name) + ";'");
    // self.lua includes itself without end, and broken.lua has a syntax error.
    Write("self.lua", "include('self')");
    Write("broken.lua", "x = = 1");
    LuaHostTest::SetUp();
  }
  // Every name is relative to the lua subfolder of the fixture's scratch folder.
  void Write(const std::string& name, const std::string& text) { folder.Write("lua/" + name, text); }
};

// The names run in argument order: the number 5 names 5.lua, the table is skipped without any
// report, and a subfolder path is allowed.
TEST_F(LuaScriptFilesTest, IncludeRunsNamesInOrderFromTheScriptFolder) {
  lua.DoString("include('x', 5, {}, 'sub/file')");
  EXPECT_EQ(Global("ran"), "x;5;sub/file;");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(reports.empty());
}

// Each dotted name gives its own report and is skipped, and the remaining names still run.
TEST_F(LuaScriptFilesTest, IncludeRefusesDotsAndGoesOn) {
  lua.DoString("include('a.b', '../x', 'a')");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], std::make_pair(std::string("LUA_Include"), std::string("dots are not allowed")));
  EXPECT_EQ(Global("ran"), "a;");
}

// A missing file gives status 2 with the full path as the task. A file that does not compile gives
// status 3, with its name and line in the message.
TEST_F(LuaScriptFilesTest, FileErrorsNameThePath) {
  std::string path = (folder.Path() / "lua" / "missing.lua").string();
  lua.DoString("include('missing')");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("LUAError (2): cannot open "));
  EXPECT_THAT(errors[0], EndsWith(" Task: <" + path + ">"));

  lua.RunFile("broken.lua");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[1], StartsWith("LUAError (3): "));
  EXPECT_THAT(errors[1], HasSubstr("broken.lua:1:"));
}

TEST_F(LuaScriptFilesTest, ScriptIncludingItselfIsStoppedAndReported) {
  lua.RunFile("self.lua");
  // Lua's nesting limit stops it, at one level or another; one report either way.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("LUAError ("));
  // After the failure, other files still run normally.
  lua.RunFile("x.lua");
  EXPECT_EQ(Global("ran"), "x;");
}

// FIFOs and devices would block the host or fill its memory; they are file errors, for
// the host's own include and for the base library's dofile and loadfile alike.
TEST_F(LuaScriptFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  fs::path fifo = folder.Fifo("lua/fifo.lua");
  fs::path zero = folder.Link("lua/zero.lua", "/dev/zero");
  // One byte over kMaxScriptFile, which the message gives as 16 MiB.
  folder.Write("lua/big.lua", std::string(kMaxScriptFile + 1, ' '));
  lua.DoString("include('fifo', 'zero', 'big')");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], StartsWith("LUAError (2): cannot open " + fifo.string() + ": not a regular file"));
  EXPECT_THAT(errors[1], StartsWith("LUAError (2): cannot open " + zero.string() + ": not a regular file"));
  EXPECT_THAT(errors[2], HasSubstr("big.lua: larger than 16 MiB"));

  // loadfile returns nil and the message instead of raising, while dofile raises the same message
  // as an error.
  lua.DoString("chunk, message = loadfile('" + fifo.string() + "')");
  EXPECT_EQ(Global("chunk"), "nil");
  EXPECT_EQ(Global("message"), "cannot open " + fifo.string() + ": not a regular file");
  lua.DoString("dofile('" + zero.string() + "')");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_THAT(errors[3], HasSubstr("cannot open " + zero.string() + ": not a regular file"));
  // dofile with no argument is refused with an argument error.
  lua.DoString("dofile()");
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_THAT(errors[4], HasSubstr("bad argument #1 to 'dofile'"));
}

// Lua 5.1's undump trusts its input: this header's source name claims 2^64 - 1 bytes.
const std::string kCraftedChunk = std::string("\x1bLuaQ\0\x01\x04\x08\x04\x08\0", 12) + std::string(8, '\xff');

// All four entry points refuse, each with one error.
TEST_F(LuaScriptFilesTest, BinaryChunksAreRefusedWhereverCodeIsLoaded) {
  const std::string refused = "binary chunks are not accepted";
  fs::path file = folder.Write("lua/compiled.lua", kCraftedChunk);
  lua.DoString(kCraftedChunk);
  lua.DoString("include('compiled')");
  lua.DoString("runstring(string.dump(function() end))");
  lua.DoString("dofile('" + file.string() + "')");
  ASSERT_EQ(errors.size(), 4u);
  for (const std::string& error : errors) EXPECT_THAT(error, HasSubstr(refused));

  EXPECT_EQ(Eval("select(2, loadstring(string.dump(function() end)))"), refused);
  EXPECT_EQ(Eval("select(2, loadfile('" + file.string() + "'))"), refused);
  // The reader's first piece starts with the binary signature, so load refuses it even when it
  // arrives in pieces.
  lua.DoString("pieces = {'\\27Lua', 'Q'} function reader() return table.remove(pieces, 1) end");
  EXPECT_THAT(Eval("select(2, load(reader))"), HasSubstr(refused));

  // Source text still loads, in pieces too.
  lua.DoString("pieces = {'', 'return ', '4', '2'}");
  EXPECT_EQ(Eval("load(reader)()"), "42");
  EXPECT_EQ(Eval("loadstring('return 1 + 1')()"), "2");
  EXPECT_EQ(errors.size(), 4u);
}

TEST_F(LuaScriptFilesTest, DofileAndLoadfileStillRunScripts) {
  fs::path script = folder.Write("lua/values.lua", "#!/usr/bin/lua\nreturn 1 + 1, 'two'\n");
  fs::path broken = folder.Write("lua/late.lua", "#!/usr/bin/lua\nx = = 1\n");
  EXPECT_EQ(Eval("select(2, dofile('" + script.string() + "'))"), "two");
  EXPECT_EQ(Eval("loadfile('" + script.string() + "')()"), "2");
  lua.DoString("chunk, message = loadfile('" + broken.string() + "')");
  EXPECT_THAT(Global("message"), HasSubstr("late.lua:2:")) << "the skipped first line still counts";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
