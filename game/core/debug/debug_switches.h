#pragma once
// The 43 debug switches, read from "data/test.ini" (section "main") and replaced as a whole by a
// level's own test.ini. All 0 in a normal installation.
#include "engine/sys/types.h"

enum class DebugSwitch : i32 {
  Game_No_Binary_Load,
  Game_Visible_Playback,
  Game_Map_Test_Path_Find,
  Game_Expert,
  Game_Dump_Memory_Statistics,
  Game_Hide_Interface,
  Game_Thunder,
  Game_Dump_Map_Statistics,
  Game_Map_Show_Object_Bound,
  Game_Map_Ignore_Path_Find,
  Game_Map_Menu,
  Game_Map_Plant_Test,
  Game_Map_Show_Bonus_Place,
  Game_No_Time,
  Game_No_Sound,
  Game_Dump_Animations,
  Game_Playback_Time,
  Game_Map_Show_Path,
  Game_Map_Show_Object_Id,
  Game_Playback,
  Game_Test_Level,
  Game_Map_Show_Object_Fog_Area,
  Game_Map_Object_Id,
  Game_Map_Show_Path_Find_Grid,
  Game_Map_Show_Bonus_Score_Place,
  Game_Sledge_Test,
  Game_Edit_Wnd,
  Game_Meteor,
  Game_Many_Resources,
  Game_Save,
  Game_Log_On_Playback,
  Game_Chit,
  Game_Delay_Load_Animations,
  Came_Map_Ignore_Path_Obstacles,
  Game_Rain,
  Game_Open_All_Levels,
  Game_No_Menu,
  Game_Map_Show_Path_Cache,
  Game_Profile,
  Game_Show_Level,
  Game_Map_Hide_Fog,
  Game_Map_Show_Object_Support_Point,
  Game_Show_Fps,
};

constexpr i32 kDebugSwitchCount = 43;

struct cDebugSwitches {
  i16 values[kDebugSwitchCount];
};

// The switch table, all 0 until the first read.
extern cDebugSwitches gDebugSwitches;

// The ini key of switch i; null for a bad index.
const char* DebugSwitchKey(i32 i);
// Rewrites every switch from section "main" of file (null: "data/test.ini"), cut to 16 bits;
// a missing key sets its switch to 0.
void ReadDebugSwitches(const char* file);
// The switch sign-extended; 0 for a bad index.
i32 GetDebugSwitch(i32 i);
inline i32 GetDebugSwitch(DebugSwitch s) { return GetDebugSwitch(i32(s)); }
inline bool DebugSwitchOn(DebugSwitch s) { return GetDebugSwitch(s) != 0; }
void SetDebugSwitch(DebugSwitch s, i16 value);
