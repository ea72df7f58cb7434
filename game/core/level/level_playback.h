#pragma once
// The level screen's share of the player commands: stamping, executing and recording them into
// "data/save.bin", and playing a recording back at the same model times, visibly or at full
// speed without drawing or sound. Commands are stamped with the model time, which advances by
// dt with every model step, so a command replays against the same model state whatever the
// screen did meanwhile; due records play before the model step, as the player's input did.
#include "engine/sys/types.h"
#include "game/core/level/player_command.h"

class cBinaryStream;

namespace Game {

class cGameModel;

enum PlayMode : i32 {
  kPlayNormal = 0,
  kPlayVisible = 1,
  kPlayFast = 2,
  kPlayFinished = 3,  // the records are exhausted: input is taken again, nothing is recorded
};

constexpr const char* kRecordingFile = "data/save.bin";
// Fast playback gives the frame back after this many steps in one call.
constexpr i32 kFastPlaybackStepLimit = 100000;
constexpr i32 kModelStepMs = 25;

class cLevelPlayback {
public:
  cLevelPlayback(cGameModel* model, cBinaryStream* stream);
  cLevelPlayback(const cLevelPlayback&) = delete;
  cLevelPlayback& operator=(const cLevelPlayback&) = delete;

  // Load stage 1: the mode from the switches; the recording created with the generator state as
  // its seed, or the playback read whole and its seed restored.
  void Open();
  // The last load step: in playback the first record becomes the next one.
  void BeginPlayback();

  // Stamps the command with the model time, executes it and, when recording, appends it.
  // Ignored during playback.
  void IssueCommand(cPlayerCommand& command);
  // Build at the place: the kind's name key (0 for an empty name).
  void IssueBuildCommand(i32 placeId, const char* kind);

  // Executes every record due at the model time; a record whose time has passed ends playback.
  void PlayDueRecords();
  // The due records, one model step and the model time advanced; the model's result.
  i32 Step(i32 dt);
  // Steps without drawing or sound until the level ends (its result), the mode leaves fast
  // playback, the interface turns modal or the step limit of one call is reached.
  i32 FastPlayback();
  // The level screen's update: fast playback in that mode, else one step unless the interface
  // is modal.
  i32 Update(i32 dt);

  bool IsPlayback() const { return playMode == kPlayVisible || playMode == kPlayFast; }

  cGameModel* model;
  cBinaryStream* stream;
  PlayMode playMode = kPlayNormal;
  cPlayerCommand nextRecord;
  i32 modelTime = 0;  // ms of model steps run
  bool seeded = false;  // Open has set or stored the generator state

private:
  void FinishPlayback();
  void ReadNextRecord();
};

// The level's playback; null while no level is loaded.
extern cLevelPlayback* gLevelPlayback;

}  // namespace Game

// The process-wide recording stream (data/save.bin while a level records or plays back); one of
// the start-up objects.
extern cBinaryStream& gRecordingStream;
