#pragma once
// A gate that opens once enough fires have been lit: each lit fire shows its next picture with
// a cross-fade; the last one opens it with the "Gates" effect, frees its cells, clears its fog
// area and makes every fire of the level burn out by itself.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {

enum GateState : i32 { GateCounting = 0, GateOpening = 1, GateOpenAnimation = 2, GateOpen = 3 };

class cGate : public cObject {
public:
  static constexpr i32 kMaxFires = 4;
  static constexpr i32 kFadeMs = 1000;
  static constexpr i32 kSlotOpening = 5;
  static constexpr i32 kSlotOpen = 6;

  // A fire lit counts while the gate has not begun to open.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;

  void Open();

  GateState gateState = GateCounting;
  i32 fires = 0;
  i32 firesLit = 0;
  cTimerCounter openTimer{0, 0, kTimerFinished};
  cFloatRamp fade{cTimerCounter{0, 0, kTimerFinished}};

private:
  void FinishOpening();
};

}  // namespace Map
