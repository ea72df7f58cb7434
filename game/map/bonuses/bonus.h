#pragma once
// The pick-up object of a level map: something lying on the ground that a worker collects with
// the collect operation. It carries an amount of one resource, score points, both or neither,
// reports what was taken through an event and disappears (a score bonus after its flash), and
// may vanish by itself when its life time ends.
#include "engine/sys/types.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cBonus : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/bonus/icons.ini";
  static constexpr const char* kSoundFile = "data/obstacles/sounds.ini";
  static constexpr const char* kScoreFlash = "BonusEffectADD";
  static constexpr const char* kAppearEffect = "bonusAppear";
  static constexpr i32 kScoreFlashSlot = 11;
  // Entries of the sound set.
  static constexpr i32 kSoundArrived = 0;
  static constexpr i32 kSoundStarted = 1;

  // Operable; the life timer stopped.
  cBonus();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // 3 while the resource may not be harvested.
  i32 GetOperationStatus() override;
  bool Update(i32 dt) override;
  // The parent's id, the score flash in slot 11, an own copy of the appear effect, and the life
  // timer started when the bonus has a life time.
  void PostLoadInit() override;
  // The life timer stands still while a worker is on the way.
  void DispatchWorker() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;

  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override { return IsHarvestAllowed(); }
  const char* GetOperationHint() override;
  void OnWorkerLost(i32 workerId) override;
  bool OnWorkerArrived(i32 workerId) override;
  i32 RequestOperation(bool commit) override;
  bool StartOperation(i32 type) override;
  // Sends EventBonusClickRefused with the resource.
  void OnCannotOperate() override;

  // Called once when the collect is done and the bonus gave no score: removes it. Subclasses do
  // something of their own.
  virtual bool OnCollected();

  // No resource, or the level's stock lets it be harvested.
  bool IsHarvestAllowed() const;
  // The life time in ms (the life timer's period; 0 never expires).
  i32 LifeTime() const { return lifeTimer.period; }
  void SetLifeTime(i32 ms);

  // The walking row of a worker carrying the resource home.
  static i32 ReturnActionOf(i32 resource);

  i32 resource = ResourceNone;
  i32 resourceValue = 0;
  i32 producerId = -1;
  cTimerCounter lifeTimer{0, 0, kTimerFinished};
  u8 isScoreTaken = 0;
  i32 score = 0;
  cObjectSoundSet soundSet;
  // The sound set's section as the map names it, kept for the writers even when the sound file
  // is missing.
  Text soundKey;

private:
  // The event of the finished collect: 66 with a resource, 67 with a score, 71 otherwise.
  void PostPickedEvent() const;
  // The score flash from its start; the life timer lasts as long.
  void StartScoreFlash();
  // A stored resource outside 0..12 reads as 12 (logged).
  void SetStoredResource(i32 value);
  void LoadSounds(const char* section);
};

}  // namespace Map
