/*
 * Carries player commands into the model and to or from the recording. Open picks the mode and
 * handles the seed, BeginPlayback fetches the first record, and Update then runs the steps: each
 * plays the records due at modelTime, updates the model and only then advances the time. Live
 * commands go through IssueCommand, which stamps them with the same clock. When the records run
 * out or cannot be used, the mode becomes finished and live input is accepted again.
 */
#include "game/core/level/level_playback.h"

#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"

namespace Game {

cLevelPlayback* gLevelPlayback = nullptr;

namespace {

bool InterfaceModal() {
  bool (*modal)() = LevelHooks().ui.isModal;
  return modal != nullptr && modal();
}

// Drawing stops by itself (nothing draws within the loop); the sound output is switched off and
// back on around it, whatever way the loop ends. Timers and rules run as in every step.
class cSilentPlayback {
public:
  explicit cSilentPlayback(cGameModel* model) : model_(model) { Switch(false); }
  ~cSilentPlayback() { Switch(true); }
  cSilentPlayback(const cSilentPlayback&) = delete;
  cSilentPlayback& operator=(const cSilentPlayback&) = delete;

private:
  void Switch(bool on) {
    const cLevelHooks& hooks = LevelHooks();
    if (hooks.sounds.setEnabled != nullptr) hooks.sounds.setEnabled(on);
    if (hooks.setObjectSounds != nullptr) hooks.setObjectSounds(on);
    // The model's flag is the reverse of the sound switch: 1 while the sound is off, 0 again from
    // the destructor.
    if (model_ != nullptr) model_->fastPlayback = on ? 0 : 1;
  }
  cGameModel* model_;
};

}  // namespace

cLevelPlayback::cLevelPlayback(cGameModel* levelModel, cBinaryStream* recording)
    : model(levelModel), stream(recording) {
  nextRecord.Init(0);
}

void cLevelPlayback::Open() {
  modelTime = 0;
  seeded = true;
  if (stream == nullptr) return;
  stream->Close();
  if (!DebugSwitchOn(DebugSwitch::Game_Playback)) {
    playMode = kPlayNormal;
    if (!DebugSwitchOn(DebugSwitch::Game_Save)) return;
    if (stream->OpenWrite(kRecordingFile)) {
      // The generator state goes in ahead of the records, because playback reads these 4 bytes
      // back first.
      stream->WriteU32(RandomLcgState());
    } else {
      logPrintf("Recording: %s cannot be created, nothing is recorded\n", kRecordingFile);
    }
    return;
  }
  playMode = DebugSwitchOn(DebugSwitch::Game_Visible_Playback) ? kPlayVisible : kPlayFast;
  u32 seed = 0;
  if (!stream->OpenRead(kRecordingFile) || !stream->ReadU32(seed)) {
    // No seed to restore: the level plays as a normal one, and the file is left as it is.
    logPrintf("Playback: %s is missing or shorter than its seed, the level plays normally\n", kRecordingFile);
    stream->Close();
    // The finished mode takes input but does not record, whereas kPlayNormal would write commands
    // whenever Game_Save is on.
    playMode = kPlayFinished;
    return;
  }
  RandomLcgSeed(seed);
}

void cLevelPlayback::BeginPlayback() {
  if (!IsPlayback()) return;
  ReadNextRecord();
}

void cLevelPlayback::ReadNextRecord() {
  if (stream == nullptr || stream->AtEnd()) {
    FinishPlayback();
    return;
  }
  // Taken before the read, because a failed read ends the data. With 10 bytes left of 37, the log
  // reports 27 bytes short.
  const u32 left = stream->Remaining();
  if (!ReadPlayerCommand(*stream, nextRecord)) {
    logPrintf("Playback: the last record of %s is %u bytes short and was dropped\n", kRecordingFile,
              kPlayerRecordSize - left);
    FinishPlayback();
  }
}

void cLevelPlayback::FinishPlayback() { playMode = kPlayFinished; }

void cLevelPlayback::IssueCommand(cPlayerCommand& command) {
  if (model == nullptr || IsPlayback()) return;
  command.tick = modelTime;
  ExecutePlayerCommand(command, model);
  if (playMode == kPlayNormal && DebugSwitchOn(DebugSwitch::Game_Save)) WritePlayerCommand(stream, &command);
}

void cLevelPlayback::IssueBuildCommand(i32 placeId, const char* kind) {
  cPlayerCommand command;
  command.Init(kCommandBuild);
  command.objectId = placeId;
  command.nameKey = HashString(kind);
  IssueCommand(command);
}

void cLevelPlayback::PlayDueRecords() {
  // Several commands can share one tick, so this goes on until a record lies in the future or
  // playback ends. At modelTime 50, a record of 75 waits, one of 50 runs now, and one of 25 has
  // missed its moment and ends playback.
  while (IsPlayback()) {
    if (nextRecord.tick > modelTime) return;
    if (nextRecord.tick < modelTime) {
      logPrintf("Playback: a record of time %d comes after time %d, playback ends\n", nextRecord.tick, modelTime);
      FinishPlayback();
      return;
    }
    ExecutePlayerCommand(nextRecord, model);
    ReadNextRecord();
  }
}

i32 cLevelPlayback::Step(i32 dt) {
  PlayDueRecords();
  const i32 result = model != nullptr ? model->Update(dt) : 0;
  // Advanced after the update, so a command issued between two steps carries the very time at
  // which the next step will replay it.
  modelTime += dt;
  return result;
}

i32 cLevelPlayback::FastPlayback() {
  cSilentPlayback silent(model);
  // The switch value is scaled by 1000 to ms, in 64 bits so that the product cannot overflow. A
  // value of 10 turns playback visible once modelTime exceeds 10000, at 10025 with steps of 25; 0
  // or less keeps it fast.
  const i64 visibleFrom = i64(GetDebugSwitch(DebugSwitch::Game_Playback_Time)) * 1000;
  // One call covers at most 100000 steps of 25 ms, 2500 seconds of model time; the next Update
  // carries on from there.
  for (i32 steps = 0; playMode == kPlayFast && steps < kFastPlaybackStepLimit; ++steps) {
    if (InterfaceModal()) break;
    const i32 result = Step(kModelStepMs);
    if (result != 0) return result;
    if (visibleFrom > 0 && visibleFrom < modelTime) playMode = kPlayVisible;
  }
  return 0;
}

i32 cLevelPlayback::Update(i32 dt) {
  if (playMode == kPlayFast) return FastPlayback();
  // Without a step modelTime stands still too, so time spent in a modal window does not shift the
  // recorded ticks.
  if (InterfaceModal()) return 0;
  return Step(dt);
}

}  // namespace Game
