/*
 * Holds the run-time behaviour common to map objects: copying, removal, hit tests, focus, parent
 * links and the fog reveal. Removal takes two steps: Kill reveals the fog and sets RemoveMe,
 * Update reports that flag to its caller, and DestroyObject does the actual freeing. Parents are
 * linked by name hash in the files and by id at run time, with PostLoadInit turning one into the
 * other. The level's dispatcher and map are shared globals that may be null, and the methods here
 * test them before use.
 */
#include "game/map/core/map_object.h"

#include <cstring>
#include <new>

#include "engine/gr/sprite_load.h"
#include "engine/sys/log.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_queries.h"

namespace Map {

namespace {

// RemoveMe, Focused and Highlighted are left out, so the clone of a killed or highlighted object
// starts neither dying nor lit.
constexpr u32 kClonedFlags = ObjectFlags::Hidden | ObjectFlags::Obstacle | ObjectFlags::FogArea |
                             ObjectFlags::Operable | ObjectFlags::Pickable | ObjectFlags::DeleteOnRemove |
                             ObjectFlags::DestructOnRemove;

constexpr i32 kEditorSupport1 = 112;
constexpr i32 kEditorSupport2 = 113;

}  // namespace

bool AssignObjectText(cObject::Text& out, const char* text, const char* what) {
  out.Clear();
  if (text == nullptr || text[0] == '\0') return true;
  // The terminator needs one of the 128 bytes: 127 characters are kept, 128 are refused.
  if (std::strlen(text) >= size_t(cObject::kTextSize)) {
    logPrintf("[cObject] %s longer than %d bytes, read as empty: %.40s...\n", what, cObject::kTextSize - 1, text);
    return false;
  }
  out.Append(text);
  return true;
}

void DestroyObject(cObject* object) {
  if (object == nullptr) return;
  // Comes before the freeing, or the dispatcher would go on holding a pointer to a dead object.
  if (gEventDispatcher != nullptr) gEventDispatcher->Unsubscribe(object);
  // Tested first because an object starts with both flags, and a heap object must be deleted. An
  // object placed in an arena must have DeleteOnRemove cleared, so that only its destructor runs
  // and the memory stays with the arena.
  if (object->Has(ObjectFlags::DeleteOnRemove)) {
    delete object;
  } else if (object->Has(ObjectFlags::DestructOnRemove)) {
    object->~cObject();
  }
}

cObject::cObject() = default;

// The observer base is built fresh and not copied, so the clone does not share the source's child
// observers.
cObject::cObject(const cObject& other)
    : Game::cObserver(),
      position(other.position),
      boundX(other.boundX),
      boundY(other.boundY),
      boundXS(other.boundXS),
      boundYS(other.boundYS),
      supportsAmount(other.supportsAmount),
      obstacleX(other.obstacleX),
      obstacleY(other.obstacleY),
      obstacleXS(other.obstacleXS),
      obstacleYS(other.obstacleYS),
      fogAreaDeltaX(other.fogAreaDeltaX),
      fogAreaDeltaY(other.fogAreaDeltaY),
      fogAreaRadius(other.fogAreaRadius),
      fogAreaRadius2(other.fogAreaRadius2),
      layer(other.layer),
      overlayColour(other.overlayColour),
      overlayMode(other.overlayMode),
      debugBits(other.debugBits),
      flags(other.flags & kClonedFlags),
      typeKey(other.typeKey) {
  for (i32 i = 0; i < kSupportPoints; ++i) supports[i] = other.supports[i];
  for (i32 i = 0; i < kAnimSlots; ++i) {
    anims[i].Assign(other.anims[i]);
    animDeltas[i] = other.animDeltas[i];
  }
  subType.Append(other.subType.Text());
  // Hashed again from the copied text, while typeKey is copied as a number because the type text
  // is not.
  subTypeKey = HashString(subType.Text());
  // The clone starts on slot 0, whichever slot the source was playing.
  SetCurrentAnimation(0);
}

cObject::~cObject() = default;

void cObject::OnEvent(const cGameEvent& event) { Game::cObserver::OnEvent(event); }

// Null when memory runs out, so the result needs a check. A derived class that does not override
// this is cloned as a plain cObject.
cObject* cObject::Clone() const { return new (std::nothrow) cObject(*this); }

void cObject::SetHidden(bool hidden) { SetFlag(ObjectFlags::Hidden, hidden); }

void cObject::Kill() {
  // Safe to repeat: the first call clears FogArea, so a second Kill only sets RemoveMe again.
  RevealFogArea(0, 0);
  SetFlag(ObjectFlags::RemoveMe, true);
}

void cObject::SetPosition(Point point) { position = {f32(point.x), f32(point.y)}; }

bool cObject::Update(i32 dt) {
  objectTimer.Update(dt);
  return Has(ObjectFlags::RemoveMe);
}

void cObject::PostLoadInit() {
  // A tag of 0 names no parent, and the object's own tag would make it its own parent. Run this
  // once the level's objects are on the map: a parent not found leaves parentId as it was.
  if (parentTag == 0 || parentTag == tag || gLevelMap == nullptr) return;
  const cObject* parent = gLevelMap->FindObjectByTag(parentTag);
  if (parent != nullptr) parentId = parent->id;
}

void cObject::SetEditorPoint(Point point, i32 code) {
  const Point at = RoundedPosition();
  const Point offset{point.x - at.x, point.y - at.y};
  if (code == kEditorSupport1) {
    supports[1] = offset;
    // The amount only grows. Placing point 2 on an object with one support makes it 3, so point 1
    // then counts too, at whatever offset it holds.
    if (supportsAmount < 2) supportsAmount = 2;
  } else if (code == kEditorSupport2) {
    supports[2] = offset;
    if (supportsAmount < 3) supportsAmount = 3;
  }
}

void cObject::SetHalfSize(Point half) {
  boundXS = half.x;
  boundYS = half.y;
}

cGameEvent EventAt(i32 eventId, Point at) {
  cGameEvent event;
  InitGameEvent(event, eventId);
  event.x = at.x;
  event.y = at.y;
  return event;
}

cFrameSize FrameSizeOf(CSprite* sprite) {
  if (sprite == nullptr) return cFrameSize{};
  return cFrameSize{sprite->width, sprite->frameHeight, grGetSpriteName(sprite)};
}

void cObject::GetFrameSize(cFrameSize& out) {
  out = FrameSizeOf(anims[0].sprite != nullptr ? anims[0].sprite : anims[1].sprite);
}

void cObject::SetName(const char* text) {
  AssignObjectText(name, text, "name");
  // Hashed from the stored name and not from the argument, so name and tag agree even after a
  // refusal.
  tag = HashString(name.Text());
}

cAnimation& cObject::GetAnimation(i32 i) {
  if (i < 0 || i >= kAnimSlots) return BadIndexElement<cAnimation>();
  return anims[i];
}

Point& cObject::GetAnimDelta(i32 i) {
  if (i < 0 || i >= kAnimSlots) return BadIndexElement<Point>();
  return animDeltas[i];
}

void cObject::SetSupportPoint(i32 i, Point point) {
  if (i < 0 || i >= kSupportPoints) return;
  supports[i] = point;
}

Point cObject::GetSupportPoint(i32 i) const {
  if (i < 0 || i >= kSupportPoints) return Point{};
  return supports[i];
}

void cObject::SetCurrentAnimation(i32 i) {
  // The index is stored unchecked; UpdateAnimation and Draw read it back through GetAnimation,
  // which turns a bad one into the shared element.
  currentAnimation = u32(i);
  GetAnimation(i).SetTime(0);
}

bool cObject::HitTest(Point point, bool skipHidden) const {
  if (skipHidden && Has(ObjectFlags::Hidden)) return false;
  // boundXS and boundYS are half sizes around this centre. With x 100, boundX 5 and boundXS 10 the
  // centre is 105 and the hits are 96 to 114; a half size of 0 is never hit.
  const Point centre = RoundToPoint(position.x + f32(boundX), position.y + f32(boundY));
  return centre.x - boundXS < point.x && point.x < centre.x + boundXS && centre.y - boundYS < point.y &&
         point.y < centre.y + boundYS;
}

void cObject::UpdateFocus(Point point) {
  if (!Has(ObjectFlags::Focused)) {
    // An object that refuses the focus is asked again on the next call; hovering starts one call
    // after the focus is taken.
    SetFlag(ObjectFlags::Focused, OnFocus(point));
    return;
  }
  OnHover(point);
}

cObject* cObject::FindChildBySubType(const char* childSubType) const {
  if (childSubType == nullptr || childSubType[0] == '\0') return nullptr;
  const u32 key = HashString(childSubType);
  cMapChildQuery query{id, 0};
  for (cObject* child = FindNextChildObject(query); child != nullptr; child = FindNextChildObject(query)) {
    if (child->subTypeKey == key) return child;
  }
  return nullptr;
}

void cObject::RevealFogArea(i32 duration, i32 param) {
  // With no dispatcher the flag stays set, so a later call can still reveal the area.
  if (!Has(ObjectFlags::FogArea) || gEventDispatcher == nullptr) return;
  cGameEvent event;
  InitGameEvent(event, EventFogReveal);
  event.objectId = id;
  const Point at = RoundedPosition();
  event.x = at.x + fogAreaDeltaX;
  event.y = at.y + fogAreaDeltaY;
  event.value = fogAreaRadius;
  event.extra[0] = fogAreaRadius2;
  event.extra[1] = duration;
  event.extra[2] = param;
  // Cleared before the send, so an observer that kills the object again sends nothing.
  SetFlag(ObjectFlags::FogArea, false);
  SendGameEvent(event);
}

void cObject::CopyFogArea(const cObject* from, cObject* to) {
  if (from == nullptr || to == nullptr) return;
  // A cleared flag is copied too: taking the area of an object that has already revealed it leaves
  // the target without one.
  to->SetFlag(ObjectFlags::FogArea, from->Has(ObjectFlags::FogArea));
  to->fogAreaDeltaX = from->fogAreaDeltaX;
  to->fogAreaDeltaY = from->fogAreaDeltaY;
  to->fogAreaRadius = from->fogAreaRadius;
  to->fogAreaRadius2 = from->fogAreaRadius2;
}

void cObject::ClearObstacle() {
  SetFlag(ObjectFlags::Obstacle, false);
  // The cells are freed by id, so the object must still have the id it was placed under.
  if (gLevelMap != nullptr) gLevelMap->SetObstacleCells(id, false);
}

}  // namespace Map
