#pragma once
// A quest chest: collected, it opens, asks the game view for its quest dialog, stops being an
// obstacle, reveals its fog area and stays on the map, opened; its worker waits beside it until
// 100 ms after the opening.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

class cChest : public cBonus {
public:
  enum Phase : u32 { PhaseClosed = 0, PhaseOpening = 1 };
  static constexpr i32 kOpeningSlot = 1;
  static constexpr i32 kOpenedSlot = 2;
  static constexpr i32 kReleaseMs = 100;

  // The bonus's, then the quest: a signed byte in map.bin.
  bool LoadBinary(cBinaryStream& stream) override;
  // A quest outside -128..127 reads as 0 (logged), as map.bin would keep it.
  bool LoadIni(const char* file, const char* section) override;
  bool Update(i32 dt) override;
  // The subject object's drawing, only with a view.
  void Draw(const cMapDrawContext* context) override;
  // The bonus's; the worker stays at the chest when the collect is done.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // Plays the opening; the chest stays.
  bool OnCollected() override;

  i32 quest = 0;
  u32 phase = PhaseClosed;
  cTimerCounter openTimer{0, 0, kTimerFinished};
  cTimerCounter releaseTimer{0, 0, kTimerFinished};

private:
  // The opening has ended: the quest, the way and the fog opened.
  void Open();
};

}  // namespace Map
