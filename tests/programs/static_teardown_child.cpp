// A program that uses the game's start-up objects and ends normally. It prints whether every
// debug switch was 0 when main began, then, while the exit tear-down runs, the name of each
// object released, in the order of release.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/core/anim/animation_manager.h"
#include "game/core/app/static_init.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/level/level_playback.h"
#include "game/core/players/player_list.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/grow_array.h"
#include "game/map/buildings/work_sound_list.h"

int main() {
  for (i32 i = 0; i < kDebugSwitchCount; ++i) {
    if (GetDebugSwitch(i) != 0) {
      std::printf("switch %d is %d before main\n", i, GetDebugSwitch(i));
      return 1;
    }
  }
  std::printf("switches 0\n");
  // Memory that only the tear-down frees: eight players move the list to the heap.
  for (const wchar16* name : {u"Ann", u"Bo", u"Cy", u"Di", u"Ed", u"Flo", u"Gus", u"Hal"}) gPlayerList.Add(name);
  if (gPlayerList.Count() != 8) return 2;
  // A recording read whole, left for the tear-down to close.
  const u8 recording[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  if (!gRecordingStream.SetData(recording, sizeof recording)) return 3;
  cResourceBuildingTable::Fill();
  // Records past the 700 reserved, which the registry's tear-down frees.
  for (i32 i = 0; i < 800; ++i) Core::AnimationManager().AddRecord(("Anim" + std::to_string(i)).c_str(), "always");
  Core::AnimationManager().SortRecords();
  CreateResourceNameTable();
  // Work-sound pairs past the inline part: the list's heap block goes with the tear-down.
  static cVolumeControl control;
  for (i32 i = 0; i < 60; ++i) WorkSoundList().Add(nullptr, &control);
  if (!WorkSoundList().OnHeap()) return 4;
  // A static default element, created during the run: released before the start-up objects.
  cGrowArray<cGrowArray<i32>> nested;
  nested.At(3).Append(7);
  std::fflush(stdout);
  SetStaticTearDownTrace(STDOUT_FILENO);
  return 0;
}
