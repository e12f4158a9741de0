/*
 * Answers a script's QGUI_framestages call: it finds the gui that owns the Lua state, reads the
 * frame-stage timings from that gui's context services, and pushes one table holding whole-frame
 * fields and a 1-based list of per-stage subtables.
 */
#include "QGUI/script/FrameStageFunction.h"

#include <lua.hpp>

#include "QGUI/script/ScriptedGui.h"
#include "gl/FrameStages.h"

namespace {
void SetNumber(lua_State* state, const char* key, double value) {
  lua_pushnumber(state, value);
  lua_setfield(state, -2, key);
}
}  // namespace

int FrameStagesFunction(lua_State* state) {
  TQGUI_ScriptedGui* gui = TQGUI_ScriptedGui::Of(state);
  const TFrameStages* stages = gui ? gui->Context().Services().frameStages : nullptr;
  // With no gui, no stage timer or timing switched off, zero results are returned, so the script's
  // call yields nothing rather than an empty table.
  if (!stages || !stages->Enabled()) return 0;
  const auto& names = stages->Names();
  lua_createtable(state, int(names.size()), 2);
  SetNumber(state, "frame_ms", stages->FrameMs());
  lua_pushboolean(state, stages->GpuAvailable());
  lua_setfield(state, -2, "gpu");
  for (size_t s = 0; s < names.size(); ++s) {
    lua_createtable(state, 0, 3);
    lua_pushlstring(state, names[s].data(), names[s].size());
    lua_setfield(state, -2, "name");
    SetNumber(state, "cpu_ms", stages->CpuMs()[s]);
    // A negative card time leaves gpu_ms out of the stage's table, so a script tests for the key
    // instead of getting a negative number.
    if (stages->GpuMs()[s] >= 0) SetNumber(state, "gpu_ms", stages->GpuMs()[s]);
    lua_rawseti(state, -2, int(s + 1));
  }
  return 1;
}
