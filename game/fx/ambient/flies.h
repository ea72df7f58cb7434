#pragma once
// A swarm of tiny dots wandering inside the object's box (its half extents), pushed away from the
// mouse pointer when it passes over them. The object takes the mouse focus.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/map/core/map_object.h"

namespace Fx {

class cFlies : public Map::cObject {
public:
  static constexpr i32 kDots = 20;
  static constexpr f32 kDecay = 0.7f;

  cFlies();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // The base step, then a random step of every dot within the box.
  void UpdateAnimation(i32 dt) override;
  // The push from the pointer, decaying; always false.
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SetHalfSize(Point half) override;
  // The swarm keeps no animations in map.ini.
  bool LoadAnimsIni(const char*, const char*) override { return true; }
  void SaveAnimsIni(const char*, const char*) override {}
  void OnHover(Point point) override;

  // A random offset for every dot (two draws each).
  void Respawn();
  const FloatPoint& Dot(i32 i) const { return dots_[i]; }

  i32 amount = 0;
  u32 colour = 0;  // ARGB
  f32 speed = 0.0f;
  Point target;

private:
  // amount held within 0..20 (logged), then Respawn.
  void AfterLoad();
  void ClampDot(FloatPoint& dot) const;
  // Within the half extents (a negative one counts by its size).
  f32 ClampX(f32 x) const;
  f32 ClampY(f32 y) const;

  FloatPoint dots_[kDots];
};

}  // namespace Fx
