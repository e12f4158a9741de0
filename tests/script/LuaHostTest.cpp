/*
 * Tests TLUA through the LuaHostTest fixture: errors collects what the error handler receives,
 * reports collects what the report hook receives as (name, message) pairs, and Eval and Global
 * read values back from the state. Error messages take the form "LUAError (<status>): <message>
 * Task: <task>", where the task defaults to the chunk text. The tests cover the prelude, restarts,
 * how bindings and the extra hook are ordered, argument helpers, the tick-callback limit and the
 * run budget. Most tests finish by checking that the host still evaluates after a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LuaTestHost.h"
#include "script/LuaBindings.h"
#include "script/LuaHostFunctions.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// As these cases show, a syntax error carries status 3 and a runtime error status 0.
TEST_F(LuaHostTest, ErrorMessagesCarryTheStatusAndTheTask) {
  // A chunk of whitespace only compiles to nothing and reports nothing.
  lua.DoString(" \t\r\n ");
  EXPECT_TRUE(errors.empty());

  lua.DoString("x = ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("LUAError (3): [string \"DoString\"]:1:"));
  EXPECT_THAT(errors[0], EndsWith(" Task: <x = >"));

  lua.DoString("error('boom')");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "LUAError (0): [string \"DoString\"]:1: boom Task: <error('boom')>");

  lua.DoString("error('named')", "the task");
  EXPECT_THAT(errors.back(), EndsWith("named Task: <the task>"));

  // Level 0 leaves off the position prefix, and a number message is shown as its text.
  lua.DoString("error(2.5, 0)");
  EXPECT_THAT(errors.back(), StartsWith("LUAError (0): 2.5 Task: <"));

  // A nil error value gives an empty message, hence the two spaces before "Task".
  lua.DoString("error()");
  EXPECT_THAT(errors.back(), StartsWith("LUAError (0):  Task: <"));
  EXPECT_TRUE(reports.empty());
}

// The cut counts characters, not bytes: 150 two-byte characters become 100 characters, which is
// 200 bytes, with no sequence split.
TEST_F(LuaHostTest, TaskIsCutToItsFirstHundredCharacters) {
  std::string ascii(150, 'a');
  lua.DoString("error('x')", ascii);
  EXPECT_THAT(errors.back(), EndsWith(" Task: <" + std::string(100, 'a') + ">"));

  std::string wide;
  for (int i = 0; i < 150; ++i) wide += "\xC3\xA9";
  lua.DoString("error('x')", wide);
  EXPECT_THAT(errors.back(), EndsWith(" Task: <" + wide.substr(0, 200) + ">"));
}

// With no handler, the message goes to the report hook under the name "CFE".
TEST_F(LuaHostTest, WithoutHandlerErrorsGoToTheReportHook) {
  lua.errorHandler = nullptr;
  lua.DoString("error('boom')");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "CFE");
  EXPECT_THAT(reports[0].second, StartsWith("LUAError (0): "));
}

// Returned values and error messages are both popped, so the stack top ends where it began.
TEST_F(LuaHostTest, ChunkResultsAreDropped) {
  int top = lua_gettop(lua.State());
  lua.DoString("return 1, 2, 3");
  lua.DoString("error('x')");
  EXPECT_EQ(lua_gettop(lua.State()), top);
}

// The first part is the text before the first separator and the rest is the text after it. With no
// separator found, or an empty one, both give the whole string.
TEST_F(LuaHostTest, SplitStrings) {
  EXPECT_EQ(Eval("splitstringfirst('a,b,c', ',')"), "a");
  EXPECT_EQ(Eval("splitstringrest('a,b,c', ',')"), "b,c");
  EXPECT_EQ(Eval("splitstringfirst('abc', ',')"), "abc");
  EXPECT_EQ(Eval("splitstringrest('abc', ',')"), "abc");
  EXPECT_EQ(Eval("splitstringrest('a::b', '::')"), ":b");
  EXPECT_EQ(Eval("splitstringfirst('abc', '')"), "abc");
  EXPECT_EQ(Eval("splitstringrest(',x', ',')"), "x");
  // Positions count characters, not bytes.
  EXPECT_EQ(Eval("splitstringfirst('\xC3\xA9\xC3\xA8|z', '|')"), "\xC3\xA9\xC3\xA8");
  // The separator is found at character 0, so the rest is the second three-byte character.
  EXPECT_EQ(Eval("splitstringrest('\xE2\x82\xAC\xE2\x82\xAC', '\xE2\x82\xAC')"), "\xE2\x82\xAC");
}

// The quoted form uses single quotes, escapes quotes and writes backslashes as forward slashes.
// The wide form comes out as UTF-8.
TEST_F(LuaHostTest, QuotedStringsReadBackAsTheirText) {
  EXPECT_EQ(TLUA::QuoteString("it's C:\\x"), "'it\\'s C:/x'");
  EXPECT_EQ(TLUA::QuoteWideString(u"caf\u00e9"), "'caf\xC3\xA9'");

  // Newlines and carriage returns must come back unchanged after the quoted text is run as Lua.
  lua.DoString("s = " + TLUA::QuoteString("two\nlines\r and 'quotes'"));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Global("s"), "two\nlines\r and 'quotes'");
}

// A second Start drops the first state's globals and tick callbacks, and the new state still maps
// back to its host.
TEST_F(LuaHostTest, SecondStartLeavesNothingOfTheFirst) {
  lua.DoString("left = 1; QGUI_register_tick_callback('Tick')");
  EXPECT_EQ(lua.tickCallbacks, std::vector<std::string>{"Tick"});
  lua.Start();
  EXPECT_EQ(Global("left"), "nil");
  EXPECT_TRUE(lua.tickCallbacks.empty());
  EXPECT_EQ(TLUA::HostOf(lua.State()), &lua);
}

// In the prelude, sign(0) is 1 and Int truncates. The standard string, table and math libraries
// are open too.
TEST_F(LuaHostTest, PreludeFunctions) {
  EXPECT_EQ(Eval("Inc(5)"), "6");
  EXPECT_EQ(Eval("Dec(5, 2)"), "3");
  EXPECT_EQ(Eval("sign(0)"), "1");
  EXPECT_EQ(Eval("sign(-3)"), "-1");
  EXPECT_EQ(Eval("Int(2.7)"), "2");
  EXPECT_EQ(Eval("tostring(True) .. tostring(False)"), "truefalse");
  EXPECT_EQ(Eval("type(Tick)"), "function");
  EXPECT_EQ(Eval("string.upper('a') .. table.concat({1, 2}) .. math.max(1, 2)"), "A122");
  EXPECT_TRUE(errors.empty());
}

int Answer(lua_State* state) {
  lua_pushnumber(state, 42);
  return 1;
}

// Returns ArgInt of argument 1 and ArgString of argument 2, so the test can read both conversions
// back.
int Clamped(lua_State* state) {
  lua_pushnumber(state, ArgInt(state, 1));
  lua_pushstring(state, ArgString(state, 2).c_str());
  return 2;
}

// Registered only through Guarded, which turns the exception into a Lua error carrying its text.
int Throws(lua_State*) { throw std::runtime_error("native failure"); }

// The bindings chunk runs while include is still nil. The hook runs after the GUI functions are
// registered and before the prelude, so its "Inc = nil" is undone. The three registered functions
// add up to 42 * 3 = 126.
TEST_F(LuaHostTest, GuiBindingsAndTheExtraHookJoinEveryStart) {
  lua.bindings = {"PROP_X=3; seen_before = (include == nil);", {{"qgui_get", Answer}, {"qgui_later", Answer}}};
  bool hookSawBuiltIns = false;
  lua.extraRegistration = [&](TLUA& host) {
    lua_getglobal(host.State(), "qgui_get");
    hookSawBuiltIns = lua_isfunction(host.State(), -1);
    Pop(host.State(), 1);
    host.Register("localization", Answer);
    host.DoString("Inc = nil");
  };
  lua.Start();

  EXPECT_TRUE(hookSawBuiltIns);
  EXPECT_EQ(Global("PROP_X"), "3");
  EXPECT_EQ(Eval("tostring(seen_before)"), "true");
  EXPECT_EQ(Eval("qgui_get() + qgui_later() + localization()"), "126");
  EXPECT_EQ(Eval("Inc(1)"), "2");  // the prelude runs after the hook
  EXPECT_TRUE(errors.empty());
}

// Names from the fixed list take their fixed slots, such as qgui_create right after include and
// QGUI_widesub before QGUI_register_tick_callback; unknown names like qgui_extra are appended.
TEST(LuaRegistrationList, KeepsTheFixedOrderAndAppendsUnknownNames) {
  auto list =
      RegistrationList(HostFunctions(), {{"QGUI_widesub", Answer}, {"qgui_extra", Answer}, {"qgui_create", Answer}});
  std::vector<std::string> names;
  for (const auto& f : list) names.push_back(f.first);
  EXPECT_EQ(names,
            (std::vector<std::string>{"include", "qgui_create", "runstring", "splitstringfirst", "splitstringrest",
                                      "QGUI_widesub", "QGUI_register_tick_callback", "qgui_extra"}));
}

// ArgInt truncates toward zero, clamps to the int32 range, maps NaN to 0 and accepts numeric
// strings. ArgString gives an empty string for nil.
TEST_F(LuaHostTest, ArgumentHelpers) {
  lua.Register("clamped", Clamped);
  EXPECT_EQ(Eval("clamped(-2.7)"), "-2");
  EXPECT_EQ(Eval("clamped(1e300)"), "2147483647");
  EXPECT_EQ(Eval("clamped(-1e300)"), "-2147483648");
  EXPECT_EQ(Eval("clamped(0/0)"), "0");
  EXPECT_EQ(Eval("clamped('12')"), "12");
  EXPECT_EQ(Eval("select(2, clamped(1, nil))"), "");
  EXPECT_EQ(Eval("select(2, clamped(1, 2.5))"), "2.5");
}

// Each failure below must give exactly one error and leave the host usable for the next chunk.
TEST_F(LuaHostTest, BadScriptsAreReportedAndTheHostKeepsWorking) {
  lua.DoString("function f() return 1 + f() end f()");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("stack overflow"));

  lua.DoString("s = string.rep('x', 2^30)");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[1], HasSubstr("not enough memory"));

  lua.DoString("t = {} for i = 1, 1e9 do t[i] = i end");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[2], HasSubstr("not enough memory"));
  // Dropping the table and collecting frees the memory the next steps need.
  lua.DoString("t = nil collectgarbage()");

  // Each nested runstring is a protected call; Lua stops the nesting before the C stack runs out.
  lua.DoString("function g() runstring('g()') end g()");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_THAT(errors[3], HasSubstr("C stack overflow"));

  // When the message handler itself raises, xpcall still returns false.
  lua.DoString("ok, message = xpcall(function() error('a') end, function(m) error('b') end)");
  EXPECT_EQ(Eval("tostring(ok)"), "false");

  lua.Register("throws", Guarded<Throws>);
  lua.DoString("throws()");
  EXPECT_THAT(errors.back(), StartsWith("LUAError (0): native failure Task: <throws()>"));

  // Clearing the errors lets the last check prove that Inc runs with nothing reported.
  errors.clear();
  EXPECT_EQ(Eval("Inc(41)"), "42");
  EXPECT_TRUE(errors.empty());
}

// Fills the heap to its cap with distinct strings of shrinking size, chained from `hog`
// (a growing array would stop the filling a doubling early); nothing outside the
// protected calls allocates once the heap is full.
const std::string kFillHeap =
    "n = 0 local function fill(size) while true do n = n + 1 hog = {hog, string.rep('x', size) .. n} end end "
    "for _, size in ipairs({2^20, 2^12, 2^6, 1}) do pcall(fill, size) end";

// Reports through ReportError, so the test can see a host function run and report while the heap
// is at its cap.
int Poke(lua_State* state) {
  ReportError(state, "poke", "called");
  return 0;
}

// Both halves fill the heap. In the first, the same chunk drops hog, so everything is garbage when
// the next chunk loads. In the second, the data stays reachable until hog is cleared.
TEST_F(LuaHostTest, AFullHeapIsCollectedAndTheHostCanStillLoad) {
  // Garbage left at the cap: Lua 5.1 would not collect before the next chunk failed.
  lua.DoString(kFillHeap + " hog = nil");
  EXPECT_TRUE(errors.empty());
  lua.DoString("after = {'ran'}");
  EXPECT_EQ(Eval("after[1]"), "ran");
  EXPECT_TRUE(errors.empty());

  // Live data at the cap: a call into the host still loads.
  lua.Register("poke", Poke);
  lua.DoString(kFillHeap);
  lua.DoString("poke()");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "poke");
  lua.DoString("hog = nil");
  EXPECT_EQ(Eval("Inc(1)"), "2");
}

// The NUL name is refused and reported. Of 2000 registrations only the first 1024 are kept, t1 is
// not added again, and the limit is reported once however many calls pass it.
TEST_F(LuaHostTest, TickRegistrationRefusesNulNamesAndStopsAtItsLimit) {
  lua.DoString("QGUI_register_tick_callback('Tick\\0x')");
  EXPECT_TRUE(lua.tickCallbacks.empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].second, "a function name may not hold a NUL byte");

  lua.DoString("for i = 1, 2000 do QGUI_register_tick_callback('t' .. i) end QGUI_register_tick_callback('t1')");
  EXPECT_EQ(lua.tickCallbacks.size(), TLUA::kMaxTickCallbacks);
  EXPECT_EQ(lua.tickCallbacks.back(), "t1024");
  ASSERT_EQ(reports.size(), 2u) << "the limit is reported once";
  EXPECT_EQ(reports[1].second, "more than 1024 tick functions");
}

// An error raised inside the handler goes to the report hook under "CFE" rather than back into the
// handler, so the handler runs once. A handler that throws leads to a report carrying the original
// message.
TEST_F(LuaHostTest, ErrorsInsideTheErrorHandlerAreReportedNotRepeated) {
  int calls = 0;
  lua.errorHandler = [&](const std::string& message) {
    ++calls;
    lua.DoString("error('inside the handler')");
  };
  lua.DoString("error('first')");
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "CFE");
  EXPECT_THAT(reports[0].second, HasSubstr("inside the handler"));

  lua.errorHandler = [](const std::string&) { throw std::runtime_error("handler failed"); };
  lua.DoString("error('second')");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_THAT(reports[1].second, HasSubstr("second"));
  EXPECT_EQ(Eval("Inc(1)"), "2");
}

// With a budget of 1,000,000, a 50,000-pass loop finishes and an endless loop is stopped with an
// error naming the budget.
TEST_F(LuaHostTest, RunawayCodeIsStoppedWithAnErrorAndTheHostCarriesOn) {
  lua.runBudget = 1'000'000;
  lua.DoString("for i = 1, 50000 do end");
  lua.DoString("while true do end");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("LUAError (0): [string \"DoString\"]:1: ran past its budget of 1 million"));
  EXPECT_THAT(errors[0], EndsWith("Task: <while true do end>"));

  // A pcall in the script cannot swallow the stop and loop on.
  lua.DoString("while true do pcall(function() while true do end end) end", "the loop");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[1], EndsWith("Task: <the loop>"));

  // A tick callback's task reads "tick function <name>".
  lua.DoString("function spin() while true do end end QGUI_register_tick_callback('spin')");
  lua.RunTickCallbacks(0.01);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[2], EndsWith("Task: <tick function spin>"));
  // Clearing the list keeps spin from running on later ticks.
  lua.tickCallbacks.clear();

  // The default budget is restored so that only whileRunning's Stop can end the next loop.
  lua.runBudget = TLUA::kRunBudget;
  lua.whileRunning = [this] { lua.Stop(); };
  lua.DoString("while true do end");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_THAT(errors[3], HasSubstr("stopped on request"));
  // whileRunning is reset so later chunks are not stopped.
  lua.whileRunning = nullptr;

  EXPECT_EQ(Eval("Inc(1)"), "2");
  EXPECT_EQ(errors.size(), 4u);
}

// On a host that was never started, DoString and RunFile must do nothing, and Close leaves it not
// open.
TEST(LuaHostWithoutStart, IgnoresWorkAndClosesTwice) {
  TDataFiles files{ZQ_TEST_BIN_DIR};
  TLUA lua{files};
  lua.DoString("x = 1");
  lua.RunFile("menu.lua");
  lua.Close();
  EXPECT_FALSE(lua.IsOpen());
}

}  // namespace
