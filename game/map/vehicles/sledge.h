#pragma once
// The sledge a staged factory builds: hidden until the crew has boarded, then it plays its
// departure, reports it has left and slides along its chain of quadratic curves, 15 steps a
// curve, turned along its way, and hides at the end (with Game_Sledge_Test it starts at load and
// slides again each time).
#include "engine/sys/types.h"
#include "game/map/core/map_object.h"
#include "game/map/core/point_path_files.h"

namespace Map {

enum SledgeState : i32 { SledgeHidden = 0, SledgeDeparting = 1, SledgeSliding = 2 };

class cSledge : public cObject {
public:
  static constexpr f32 kStep = 0.07f;
  static constexpr i32 kSlotDeparture = 0;
  static constexpr i32 kSlotSlide = 1;
  static constexpr i32 kEditAppend = 114;
  static constexpr i32 kEditRemoveLast = 115;
  static constexpr i32 kEditFirst = 116;
  static constexpr u32 kCurveColour = 0xC8FF0000;
  static constexpr u32 kPointColour = 0xC800FFFF;

  cSledge();

  // The base does not see the event.
  void OnEvent(const cGameEvent& event) override;
  // Both append the path's points; a path of more than 127 points fails, one of fewer than 3 is
  // logged (its missing points read (0, 0)).
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Hidden; departs at once with Game_Sledge_Test.
  void PostLoadInit() override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;

  void StartDeparture();
  void StartSlide();
  void SlideStep();
  // Control points i, i + 1 and i + 2 of the current curve (a missing one reads (0, 0)).
  void CurrentCurve(FloatPoint (&curve)[3]) const;

  SledgeState state = SledgeHidden;
  SmallPointVector path;
  u32 segment = 0;
  f32 t = 0.0f;
  f32 tStep = 0.0f;

private:
  void NoteShortPath() const;
};

}  // namespace Map
