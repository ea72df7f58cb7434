#pragma once
// The boat that ferries workers between its Left and Right docks: hidden until the shaman leaves,
// when it fades in over 2000 ms and waits free at the Left dock. A worker of the crew who walks
// into a dock along its direction boards (the parked boat disappears), one who walks out of it
// lands (the boat is drawn where he left it). The workers controller reserves it for a worker
// whose way crosses the Right dock, and treats such ways as unusable unless the boat is free.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/boat_dock.h"
#include "game/map/core/map_object.h"

namespace Map {

class cPerson;

// One landing area: centre relative to the boat, half sizes, direction into the water.
struct cDockArea {
  i32 x = 0;
  i32 y = 0;
  i32 xs = 0;
  i32 ys = 0;
  f32 dx = 0.0f;
  f32 dy = 0.0f;
};

struct cDockAreas {
  cDockArea Left;
  cDockArea Right;
  void Clear() { Left = Right = cDockArea{}; }
};

enum BoatState : i32 { BoatUnavailable = 0, BoatFree = 1, BoatReserved = 2, BoatInUse = 3 };

class cBoat : public cObject, public cBoatDock {
public:
  static constexpr i32 kAppearMs = 2000;
  static constexpr i32 kEditLeftDock = 49;
  static constexpr i32 kEditRightDock = 50;

  // Neither operable nor shown.
  cBoat();

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;

  bool IsPathCrossingDock(const Path& path) const override;
  bool IsFreeAtLeftDock() const override { return state == BoatFree; }
  void ReserveForWorker() override { state = BoatReserved; }

  // Fades in, shown, free at the Left dock.
  void Appear();

  i32 state = BoatUnavailable;
  cDockAreas docks;
  i32 drawX = 0;
  i32 drawY = 0;
  cFloatRamp alpha{cTimerCounter{0, 0, kTimerFinished}};

private:
  // Boards or lands the worker inside the dock; isLeft moves the state.
  void ServeDock(cPerson& worker, const cDockArea& dock, bool isLeft);
};

}  // namespace Map
