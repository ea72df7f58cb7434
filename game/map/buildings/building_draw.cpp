// A building drawn by its state: a site that turns into the building from the ground up while it
// is built, a new look that grows over the old one while it is upgraded, the frozen overlays,
// and otherwise its animation sets layered around its map animation, with dust, the meteor's
// impact and a short shake after a strike.
#include <cmath>

#include "engine/gr/blit.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/building.h"
#include "game/map/core/subject_seams.h"

namespace Map {

namespace {

constexpr u32 kWhite = 0xFFFFFFFF;

Point Plus(Point p, Point d) { return {p.x + d.x, p.y + d.y}; }

// The share of the first frame's rows, rounded to the nearest row.
i32 RowsOf(i32 height, f32 share) { return i32(std::nearbyint(f32(height) * share)); }

}  // namespace

void cBuilding::DrawPartial(const cAnimation& slot, Point at, i32 firstRow, i32 rows) const {
  CSprite* sprite = slot.sprite;
  if (sprite == nullptr || rows <= 0) return;
  const i32 w = sprite->width;
  const i32 h = sprite->frameHeight;
  const i32 left = at.x - w / 2;
  const i32 top = at.y - h / 2 + firstRow;
  grDrawSpriteScaledEx(kAnimModeAlpha, left, top, w, rows, sprite, 0, firstRow, w, rows, kWhite, 0);
}

void cBuilding::DrawSets(Point at, const cMapDrawContext& context) {
  const bool working = !workSet.clock.Has(kTimerFinished) && !workSet.clock.Has(kTimerPaused);
  const cAnimationSet& running = working ? workSet : idleSet;
  const bool overlay = IsHighlighted();
  joySet.DrawBack(at, overlay, overlayMode, overlayColour);
  running.DrawBack(at, overlay, overlayMode, overlayColour);
  fireSet.DrawBack(at, overlay, overlayMode, overlayColour);
  cMapDrawContext plain = context;
  if (!strikeFlash.Has(kTimerFinished)) {
    // The presentation generator: a replay never depends on what was drawn.
    plain.offsetY = PresentationRandom().RandInt(3) - 1;
    plain.offsetX = PresentationRandom().RandInt(3) - 1;
  }
  cObject::Draw(&plain);
  running.DrawFront(at, overlay, overlayMode, overlayColour);
  fireSet.DrawFront(at, overlay, overlayMode, overlayColour);
  joySet.DrawFront(at, overlay, overlayMode, overlayColour);
}

void cBuilding::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const Point at = RoundToPoint(f32(context->offsetX) + position.x, f32(context->offsetY) + position.y);
  f32 f = record.timer.GetProgress();
  f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  switch (state) {
    case BuildingBeingUpgraded: {
      const Point look = Plus(at, GetAnimDelta(kSlotUpgrade));
      GetAnimation(kSlotUpgrade).Draw(look);
      const cAnimation& current = GetAnimation(i32(currentAnimation));
      if (current.sprite != nullptr) {
        const i32 first = RowsOf(current.sprite->frameHeight, 1.0f - f);
        DrawPartial(current, Plus(at, GetAnimDelta(i32(currentAnimation))), first,
                    current.sprite->frameHeight - first);
      }
      dustAnim.Draw({look.x, look.y - kDustRise});
      break;
    }
    case BuildingSite:
      cObject::Draw(context);
      break;
    case BuildingBeingBuilt: {
      const Point d = Plus(at, GetAnimDelta(i32(currentAnimation)));
      const cAnimation& site = GetAnimation(kSlotSite);
      if (site.sprite != nullptr) DrawPartial(site, d, 0, RowsOf(site.sprite->frameHeight, 1.0f - f));
      const cAnimation& built = GetAnimation(kSlotNormal);
      if (built.sprite != nullptr) {
        const i32 first = RowsOf(built.sprite->frameHeight, 1.0f - f);
        DrawPartial(built, d, first, built.sprite->frameHeight - first);
      }
      dustAnim.Draw({at.x, at.y - kDustRise});
      break;
    }
    case BuildingFrozen:
    case BuildingBeingWarmed:
      frozenBackAnim.Draw(at);
      cObject::Draw(context);
      frozenFrontAnim.Draw(at);
      break;
    default:
      DrawSets(at, *context);
      if (state == BuildingBeingRepaired) dustAnim.Draw({at.x, at.y - kDustRise});
      if (!meteorAnim.clock.Has(kTimerFinished)) meteorAnim.Draw(at);
      break;
  }
  DrawSigns(at);
  DrawAttachedEffect(attachedEffect);
}

}  // namespace Map
