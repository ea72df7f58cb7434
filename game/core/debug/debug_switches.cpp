/*
 * Fills a table of 16-bit switches from an ini file and answers lookups by index. Keys, enum
 * values and table slots are tied together by position alone. ReadDebugSwitches replaces the whole
 * table, so values set earlier through SetDebugSwitch do not survive a read.
 */
#include "game/core/debug/debug_switches.h"

#include "engine/sys/ini.h"

cDebugSwitches gDebugSwitches = {};

namespace {
constexpr const char* kDefaultFile = "data/test.ini";

// Entry i is the key for enum value i; inserting or moving a name here needs the same change in
// DebugSwitch.
constexpr const char* kKeys[kDebugSwitchCount] = {
    "Game_No_Binary_Load",
    "Game_Visible_Playback",
    "Game_Map_Test_Path_Find",
    "Game_Expert",
    "Game_Dump_Memory_Statistics",
    "Game_Hide_Interface",
    "Game_Thunder",
    "Game_Dump_Map_Statistics",
    "Game_Map_Show_Object_Bound",
    "Game_Map_Ignore_Path_Find",
    "Game_Map_Menu",
    "Game_Map_Plant_Test",
    "Game_Map_Show_Bonus_Place",
    "Game_No_Time",
    "Game_No_Sound",
    "Game_Dump_Animations",
    "Game_Playback_Time",
    "Game_Map_Show_Path",
    "Game_Map_Show_Object_Id",
    "Game_Playback",
    "Game_Test_Level",
    "Game_Map_Show_Object_Fog_Area",
    "Game_Map_Object_Id",
    "Game_Map_Show_Path_Find_Grid",
    "Game_Map_Show_Bonus_Score_Place",
    "Game_Sledge_Test",
    "Game_Edit_Wnd",
    "Game_Meteor",
    "Game_Many_Resources",
    "Game_Save",
    "Game_Log_On_Playback",
    "Game_Chit",
    "Game_Delay_Load_Animations",
    "Came_Map_Ignore_Path_Obstacles",
    "Game_Rain",
    "Game_Open_All_Levels",
    "Game_No_Menu",
    "Game_Map_Show_Path_Cache",
    "Game_Profile",
    "Game_Show_Level",
    "Game_Map_Hide_Fog",
    "Game_Map_Show_Object_Support_Point",
    "Game_Show_Fps",
};
}  // namespace

const char* DebugSwitchKey(i32 i) { return (i >= 0 && i < kDebugSwitchCount) ? kKeys[i] : nullptr; }

void ReadDebugSwitches(const char* file) {
  const char* name = file != nullptr ? file : kDefaultFile;
  for (i32 i = 0; i < kDebugSwitchCount; ++i) {
    // The low 16 bits are kept and read as signed: 65535 is stored as -1, and 65536 becomes 0,
    // which reads as off.
    gDebugSwitches.values[i] = i16(u16(u32(iniGetInt(name, "main", kKeys[i], 0))));
  }
}

i32 GetDebugSwitch(i32 i) {
  // As unsigned, -1 becomes 4294967295, so one comparison rejects negative and too large indexes.
  if (u32(i) >= u32(kDebugSwitchCount)) return 0;
  return gDebugSwitches.values[i];
}

void SetDebugSwitch(DebugSwitch s, i16 value) {
  const i32 i = i32(s);
  if (u32(i) < u32(kDebugSwitchCount)) gDebugSwitches.values[i] = value;
}
