#pragma once

struct lua_State;

// QGUI_framestages(): the last frame's stages for an interface to show. Returns a table
// whose entries 1, 2, ... are the stages in frame order, each a table with `name`,
// `cpu_ms` and, once the card's time has been read back, `gpu_ms`; beside them
// `frame_ms` (the whole frame) and `gpu` (whether the card's times are measured at all).
// Returns nothing when the host measures no stages.
int FrameStagesFunction(lua_State* state);
