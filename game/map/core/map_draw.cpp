// Drawing a map: the objects in draw order with the screen shake and the shock-wave ripple,
// then their debug overlays.
#include <cmath>

#include "game/core/debug/debug_switches.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/core/util/object_type_keys.h"

namespace {

constexpr i32 kShakeSpread = 10;
constexpr i32 kShakeCentre = 5;

u32 BonusScorePlaceKey() {
  // Hashed on the first call only, then reused each frame.
  static const u32 key = HashString("bonusScorePlace");
  return key;
}

}  // namespace

Point cMap::ShakeOffset() {
  if (shakeTimer_.Has(kTimerFinished) || shakeEnabled_ == 0) return {};
  // Drawn from the presentation generator: a replay never depends on the frames drawn.
  const i32 y = PresentationRandom().RandInt(kShakeSpread) - kShakeCentre;
  const i32 x = PresentationRandom().RandInt(kShakeSpread) - kShakeCentre;
  return {x, y};
}

Point cMap::RippleOffset(const Map::cObject& object) const {
  if (shockRadius_.timer.Has(kTimerFinished) || object.layer < 0 || object.layer > kRippleTopLayer) return {};
  const Point at = object.RoundedPosition();
  const f32 dx = f32(shockCentre_.x - at.x);
  const f32 dy = f32(shockCentre_.y - at.y);
  const f32 distance = std::sqrt(dx * dx + dy * dy);
  // An object exactly at the centre has no direction to move in, and the division below would be
  // by zero.
  if (distance == 0.0f) return {};
  // Positive while the ring has not reached the object, negative once it has passed.
  const i32 d = i32(distance) - i32(std::nearbyint(shockRadius_.current));
  if (d <= -kRippleBand || d >= kRippleBand) return {};
  // Moves the object along the line to the centre by a tenth of d. With the centre 100 to the
  // right and the radius at 80, d is 20 and the object shifts 2 to the right; at radius 120 it
  // shifts 2 to the left. The band keeps the shift within 4 pixels.
  return {i32(std::nearbyint(dx / distance * f32(d) / 10.0f)), i32(std::nearbyint(dy / distance * f32(d) / 10.0f))};
}

void cMap::Draw() {
  // Taken once per frame, so the whole picture shakes as one; the ripple is worked out per object.
  const Point shake = ShakeOffset();
  cMapDrawContext context;
  context.target = this;
  const bool showScorePlaces = DebugSwitchOn(DebugSwitch::Game_Map_Show_Bonus_Score_Place);
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object == nullptr) continue;
    if (!object->Has(Map::ObjectFlags::Hidden) && !object->Has(Map::ObjectFlags::RemoveMe)) {
      const Point ripple = RippleOffset(*object);
      context.offsetX = shake.x + ripple.x;
      context.offsetY = shake.y + ripple.y;
      object->Draw(&context);
    }
    // Overlays leave out the ripple, and DrawDebug is called for hidden and marked objects too.
    context.offsetX = shake.x;
    context.offsetY = shake.y;
    object->DrawDebug(&context);
    if (showScorePlaces && object->typeKey == ObjectTypeKey::simple &&
        object->subTypeKey == BonusScorePlaceKey()) {
      object->DrawBoundBox(object->RoundedPosition());
    }
  }
}
