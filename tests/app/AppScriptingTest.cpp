/*
 * Runs a bare TLUA host with the app's script hooks installed over a RecordingPlatform, whose
 * recorded lines stand in for the console. SetUp installs the hooks before starting the
 * interpreter, and Eval reads any expression back as a string through a global.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingPlatform.h"
#include "app/AppScripting.h"
#include "script/LuaApi.h"
#include "script/LuaBindings.h"
#include "script/LuaHost.h"

namespace {

class AppScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hooks go in before Start; the restart in the first case shows they survive a second Start.
    InstallScriptHooks(lua, platform);
    lua.Start();
  }
  std::string Eval(const std::string& expression) {
    // Assigns to result_, overwriting any script global of that name, then pops the read to keep
    // the stack balanced.
    lua.DoString("result_ = " + expression);
    lua_getglobal(lua.State(), "result_");
    std::string value = ArgString(lua.State(), -1);
    Pop(lua.State(), 1);
    return value;
  }

  RecordingPlatform platform;
  // A reference into the platform's record, valid for the fixture's lifetime.
  std::vector<std::string>& lines = platform.lines;
  // Declared after platform, so the platform exists when the host is built from its data files.
  TLUA lua{platform.DataFiles()};
};

TEST_F(AppScriptingTest, LocalizationTruncatesTowardZero) {
  EXPECT_EQ(Eval("localization(3.9)"), "3");
  EXPECT_EQ(Eval("localization(-2.5)"), "-2");
  // A value far outside the integer range comes back as 0.
  EXPECT_EQ(Eval("localization(1e300)"), "0");
  // A non-number is returned as a string.
  EXPECT_EQ(Eval("type(localization('x'))"), "string");
  lua.Start();
  EXPECT_EQ(Eval("localization(12)"), "12");
}

TEST_F(AppScriptingTest, ScriptReportsReachTheConsole) {
  lua.DoString("error('boom')");
  lua.DoString("include('a.b')");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "CFE: LUAError (0): [string \"DoString\"]:1: boom Task: <error('boom')>");
  // include rejects names with dots and reports that on the console.
  EXPECT_EQ(lines[1], "LUA_Include: dots are not allowed");
}

}  // namespace
