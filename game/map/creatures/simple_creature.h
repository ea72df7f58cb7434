#pragma once
// An ambient animal that alternates an idle animation with short actions at random intervals,
// optionally mirrored and scaled. It is also the animated body that an obstacle creature holds.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {

class cSimpleCreature : public cObject {
public:
  static constexpr i32 kSlotIdle = 0;
  static constexpr i32 kSlotAction = 1;
  static constexpr i32 kSlotAction2 = 2;

  // Not operable; the phase timer finished.
  cSimpleCreature();

  // The object's block and the six values, scale as stored; the phase timer untouched.
  bool LoadBinary(cBinaryStream& stream) override;
  // The object's keys and the six values; then an idle phase starts.
  bool LoadIni(const char* file, const char* section) override;
  // The phase switches when its timer ends.
  void UpdateAnimation(i32 dt) override;
  // Never asks to be removed.
  bool Update(i32) override { return false; }
  // Mirrored by flipX, scaled by scale.
  void Draw(const cMapDrawContext* context) override;
  // An idle phase starts; nothing else.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // The six values of a holder's record (a stored scale of 0 reads 1.0), then an idle phase.
  bool ReadBinaryFields(cBinaryStream& stream);
  void WriteBinaryFields(cBinaryStream& stream) const;
  // The six keys of a section.
  void ReadIniFields(const char* file, const char* section);
  void WriteIniFields(const char* file, const char* section) const;
  // The action phase from its start with slot 1.
  void StartAction();
  // The phase timer restarted with a drawn idle period.
  void StartIdlePeriod();

  i32 idlePeriodMin = 0;
  i32 idlePeriodMax = 0;
  i32 actionPeriodMin = 0;
  i32 actionPeriodMax = 0;
  bool flipX = false;
  f32 scale = 1.0f;
  bool inAction = false;
  cTimerCounter phaseTimer{0, 0, kTimerFinished};

private:
  bool ReadStoredFields(cBinaryStream& stream);
  // Slot 1's length when the range is one value or has no top, else a drawn period.
  i32 ActionPeriod();
};

// Restarts the timer with the period (value 0, or the period when it counts down).
void RestartTimer(cTimerCounter& timer, i32 period);

// Draws the object's current animation mirrored and scaled, as the creatures do.
void DrawMirroredScaled(cObject& object, const cMapDrawContext* context, bool flipX, f32 scale);

}  // namespace Map
