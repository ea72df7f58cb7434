// The recording file data/save.bin in playback: the seed, the 37-byte records played at their
// model times, visibly and fast, against a level map of a few objects, an operations queue and
// a building place that take whatever the records name.
#include <sys/stat.h>

#include <memory>

#include "fuzz_support.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_playback.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"

namespace {

constexpr i32 kUpdates = 120;

// An object that takes every click and command.
class Target : public Map::cObject {
public:
  Target() { flags |= Map::ObjectFlags::Operable; }
  bool OnClick(bool) override { return true; }
  bool HandleCommand(u32, i32, i32) override { return true; }
};

// The hooks outlive this call, so the observer they hand out is static.
void InstallHooks() {
  static Game::cObserver queue;
  Game::cLevelHooks& h = Game::LevelHooks();
  h.queue.observer = [] { return &queue; };
  h.queue.add = [](i32) {};
  h.queue.remove = [](i32) {};
}

// Plays the file already written to disk; data and size serve only to work out which seed Open
// must have restored.
void Play(bool visible, u32 size, const u8* data) {
  SetDebugSwitch(DebugSwitch::Game_Playback, 1);
  SetDebugSwitch(DebugSwitch::Game_Visible_Playback, visible ? 1 : 0);
  SetDebugSwitch(DebugSwitch::Game_Playback_Time, 2);
  cEventDispatcher dispatcher;
  gEventDispatcher = &dispatcher;
  cMap map;
  gLevelMap = &map;
  for (i32 id = 1; id <= 3; ++id) {
    auto* object = new Target;
    object->id = id;
    map.AddObject(object);
  }
  auto model = std::make_unique<Game::cGameModel>();
  for (i32 id : {5, 22, 61}) dispatcher.Subscribe(id, model.get());
  cBinaryStream stream;
  Game::cLevelPlayback playback(model.get(), &stream);
  // A known state before Open: with fewer than four bytes there is no seed to read, and the
  // generator must still hold 7.
  RandomLcgSeed(7);
  playback.Open();
  if (size >= 4) {
    // The seed is stored low byte first: bytes 01 02 00 00 give 513.
    const u32 seed = u32(data[0]) | u32(data[1]) << 8 | u32(data[2]) << 16 | u32(data[3]) << 24;
    fuzzsupport::check(RandomLcgState() == seed, "the seed is restored");
  } else {
    fuzzsupport::check(RandomLcgState() == 7 && playback.playMode == Game::kPlayFinished,
                       "a file without a seed plays the level normally");
  }
  model->BeginLevel(101, false);
  playback.BeginPlayback();
  i32 time = playback.modelTime;
  // At most 120 updates of 25, 3000 in all, so a record set far in the future cannot hold up the
  // run; a result of 1 ends it sooner.
  for (i32 i = 0; i < kUpdates; ++i) {
    const i32 result = playback.Update(25);
    fuzzsupport::check(playback.modelTime >= time, "the model time never goes back");
    fuzzsupport::check(stream.Offset() <= stream.Size(), "the read offset within the file");
    fuzzsupport::check(playback.playMode >= Game::kPlayNormal && playback.playMode <= Game::kPlayFinished,
                       "a known play mode");
    fuzzsupport::check(model->fastPlayback == 0, "the fast flag is cleared on every way out");
    time = playback.modelTime;
    if (result == 1) break;
  }
  map.Clear();
  // Both globals point at locals of this function. They are cleared here, so the playback, stream
  // and model are destroyed afterwards with no map or dispatcher set.
  gLevelMap = nullptr;
  gEventDispatcher = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  // Inputs over 1 MiB are skipped, which also keeps the casts of size to u32 exact.
  if (size > 1 << 20) return 0;
  // Runs once per process, because mkdir fails on a folder that already exists and a second call
  // would make ready false.
  static const bool ready = [] {
    InstallHooks();
    return mkdir((fuzzsupport::folder() + "/data").c_str(), 0700) == 0;
  }();
  fuzzsupport::check(ready, "the data folder is made");
  fuzzsupport::writeFile("data/save.bin", data, size);
  // The same file is played twice, visibly and then fast, each time with a new map, model and
  // dispatcher.
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    Play(true, u32(size), data);
    Play(false, u32(size), data);
  });
  return 0;
}
