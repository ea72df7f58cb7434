/*
 * Takes a broken stretch of path through its repair and lets walkers follow its arc.
 * RequestOperation checks and starts the repair, OnWorkerArrived starts the fade and the sound,
 * UpdateAnimation lowers alpha in steps, and OnOperationDone calls SetBroken, which opens the way.
 * Draw hands alpha to DrawImages, which can blend the intact image in as the broken one fades out.
 * These steps share isBroken and alpha, and SetBroken puts alpha back to 255 when the repair ends.
 * GetSurfaceHeight works apart from them, from the bounds, angles and arc settings.
 */
#include "game/map/passages/broken_path_patch.h"

#include <cmath>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/subject_seams.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

// Clamps a to 0..255 and puts it in all four bytes, alpha included: 128 gives 0x80808080 and 300
// gives 0xFFFFFFFF.
u32 Grey(i32 a) {
  const u32 c = u32(a < 0 ? 0 : (a > 255 ? 255 : a));
  return (c << 24) | (c << 16) | (c << 8) | c;
}

}  // namespace

cBrokenPathPatch::cBrokenPathPatch() { SetFlag(ObjectFlags::Operable, true); }

bool cBrokenPathPatch::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  isBroken = iniGetInt(file, section, "isBroken", 0) != 0 ? 1 : 0;
  isHidden = iniGetInt(file, section, "isHidden", 0) != 0 ? 1 : 0;
  isDrawAfterRepair = iniGetInt(file, section, "isDrawAfterRepair", 0) != 0 ? 1 : 0;
  angle = iniGetFloat(file, section, "angle", 0.0f);
  imageAngle = iniGetFloat(file, section, "imageAngle", 0.0f);
  heightMax = iniGetInt(file, section, "heightMax", 0);
  isConvex = iniGetInt(file, section, "isConvex", 0) != 0 ? 1 : 0;
  SetHidden(isHidden != 0);
  soundSet.Load(kSoundFile, subType.Text());
  return true;
}

bool cBrokenPathPatch::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  // The flags are stored as 32-bit values but kept in single bytes, so they pass through locals
  // and are set only once the whole record has been read.
  u32 broken = 0, hidden = 0, drawAfter = 0, convex = 0;
  s.ReadU32(broken);
  s.ReadU32(hidden);
  s.ReadU32(drawAfter);
  s.ReadF32(angle);
  s.ReadF32(imageAngle);
  s.ReadI32(heightMax);
  s.ReadU32(convex);
  if (s.ReadFailed()) return false;
  isBroken = broken != 0 ? 1 : 0;
  isHidden = hidden != 0 ? 1 : 0;
  isDrawAfterRepair = drawAfter != 0 ? 1 : 0;
  isConvex = convex != 0 ? 1 : 0;
  SetHidden(isHidden != 0);
  soundSet.Load(kSoundFile, subType.Text());
  return true;
}

void cBrokenPathPatch::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  // The order and widths must match LoadBinary.
  s.WriteU32(isBroken);
  s.WriteU32(isHidden);
  s.WriteU32(isDrawAfterRepair);
  s.WriteF32(angle);
  s.WriteF32(imageAngle);
  s.WriteI32(heightMax);
  s.WriteU32(isConvex);
}

void cBrokenPathPatch::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "isBroken", isBroken);
  iniSetInt(file, section, "isHidden", isHidden);
  iniSetInt(file, section, "isDrawAfterRepair", isDrawAfterRepair);
  iniSetFloat(file, section, "angle", angle);
  iniSetFloat(file, section, "imageAngle", imageAngle);
  iniSetInt(file, section, "heightMax", heightMax);
  iniSetInt(file, section, "isConvex", isConvex);
  iniSetString(file, section, "childScript", kChildScript);
}

void cBrokenPathPatch::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

f32 cBrokenPathPatch::GetSurfaceHeight(Point p) {
  if (heightMax == 0) return 0.0f;
  const f32 theta = imageAngle + angle;
  const f32 w = f32(boundXS);
  const Point at = RoundedPosition();
  const f32 cx = f32(boundX + at.x);
  const f32 cy = f32(boundY + at.y);
  // The walking line runs through the centre of the bounds, boundXS to each side, at theta
  // radians; y grows downwards on screen, so the sine is subtracted towards b.
  const f32 ax = cx - w * std::cos(theta), ay = cy + w * std::sin(theta);
  const f32 bx = cx + w * std::cos(theta), by = cy - w * std::sin(theta);
  const f32 lengthSq = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  // A walking line of no length has no arc.
  if (lengthSq == 0.0f) return 0.0f;
  // t is the foot of p on the line, 0 at a and 1 at b. The height is 0 at both ends and peaks in
  // the middle: with heightMax 20, t = 0.5 gives 2 * 20 * 0.5 * 0.5 = 10 and t = 0.25 gives 7.5.
  const f32 t = ((f32(p.x) - ax) * (bx - ax) + (f32(p.y) - ay) * (by - ay)) / lengthSq;
  const f32 h = 2.0f * f32(heightMax) * t * (1.0f - t);
  return isConvex != 0 ? h : -h;
}

void cBrokenPathPatch::UpdateAnimation(i32 dt) {
  if (fadeTimer.Update(dt)) {
    // Seven steps of 36 take alpha from 255 to 3; the floor at 0 catches an eighth.
    alpha = alpha - fadeStep < 0 ? 0 : alpha - fadeStep;
    fadeTimer.Rewind();
  }
  cSubjectObject::UpdateAnimation(dt);
}

bool cBrokenPathPatch::Update(i32 dt) {
  cSubjectObject::Update(dt);
  soundSet.Update(dt);
  return Has(ObjectFlags::RemoveMe);
}

bool cBrokenPathPatch::OnOperationDone() {
  cSubjectObject::OnOperationDone();
  // Skipped when the patch is already intact, so the repair is not reported twice.
  if (isBroken != 0) SetBroken(false, true, true);
  return true;
}

void cBrokenPathPatch::PostLoadInit() {
  cSubjectObject::PostLoadInit();
  // With changed false this only picks the image and writes isBroken back, so loading an intact
  // patch sends no event, whatever notify says.
  SetBroken(isBroken != 0, false, true);
}

void cBrokenPathPatch::SetBroken(bool broken, bool changed, bool notify) {
  SetCurrentAnimation(broken ? kSlotBroken : kSlotIntact);
  const bool repaired = changed && !broken;
  if (repaired && gEventDispatcher != nullptr) {
    if (notify) {
      cGameEvent event = EventAt(EventObjectRepaired, RoundedPosition());
      event.objectId = id;
      event.tag = tag;
      event.type = typeKey;
      event.subType = subTypeKey;
      SendGameEvent(event);
    }
    if (Has(ObjectFlags::Obstacle)) ClearObstacle();
    RevealFogArea(0, 0);
    fadeTimer.Set(kTimerFinished, true);
    // The fade has left alpha near 0 by now; without the reset the intact image, now the current
    // one, would be almost invisible.
    alpha = 255;
    if (isDrawAfterRepair == 0) Kill();
  }
  if (repaired) SetFlag(ObjectFlags::Operable, false);
  isBroken = broken ? 1 : 0;
}

bool cBrokenPathPatch::OnFocus(Point point) { return isBroken != 0 && cSubjectObject::OnFocus(point); }

bool cBrokenPathPatch::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  // An intact patch has nothing to pay for, and cost is left as the caller passed it.
  if (isBroken == 0) return true;
  return GetOperationCost(*this, OperationRepair, cost, !requested);
}

const char* cBrokenPathPatch::GetStateHint() { return isBroken != 0 ? kStateHint : nullptr; }

const char* cBrokenPathPatch::GetOperationHint() { return record.state == OperationWorking ? kWorkHint : nullptr; }

bool cBrokenPathPatch::OnWorkerArrived(i32 workerId) {
  // Spreads the fade over the repair: one of 7000 ms lowers alpha every 1000 ms.
  fadeTimer.period = OperationTime(OperationRepair) / kFadeSteps;
  fadeTimer.Rewind();
  fadeStep = kFadeStep;
  soundSet.Start(0, RoundedPosition().x, OperationTime(OperationRepair));
  return cSubjectObject::OnWorkerArrived(workerId);
}

i32 cBrokenPathPatch::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  // A request without commit stops here, before the cost check, and changes nothing.
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationRepair)) return RequestRefused;
  record.walkAction = ActionMove;
  record.workAction = ActionRepair;
  StartOperation(OperationRepair);
  return RequestAccepted;
}

void cBrokenPathPatch::DrawRotatedSlot(i32 slot, FloatPoint at, i32 a, bool highlight) {
  const cAnimation& image = GetAnimation(slot);
  image.DrawRotated(at, angle, grModeFaded, Grey(a), 0);
  if (highlight) image.DrawRotated(at, angle, overlayMode, overlayColour, 0);
}

void cBrokenPathPatch::DrawImages(const cMapDrawContext& context) {
  if (context.target == nullptr) return;
  // While a patch that stays drawn is being mended, the intact image gains what the broken one
  // loses: at alpha 75 it is drawn with 180.
  const bool fading = isDrawAfterRepair != 0 && isBroken != 0 && alpha < 255;
  if (angle == 0.0f) {
    if (fading) {
      const Point delta = GetAnimDelta(kSlotIntact);
      const Point at = OffsetRoundedPoint(position, context);
      GetAnimation(kSlotIntact)
          .DrawScaledXYAlpha({at.x + delta.x, at.y + delta.y}, context.scaleX, context.scaleY, 255 - alpha);
    }
    cSubjectObject::Draw(&context);
    return;
  }
  const Point at = OffsetRoundedPoint(position, context);
  const FloatPoint centre{f32(at.x), f32(at.y)};
  if (fading) DrawRotatedSlot(kSlotIntact, centre, 255 - alpha, false);
  DrawRotatedSlot(i32(currentAnimation), centre, alpha, IsHighlighted() && alpha == 255);
  // The rotated branch bypasses the base Draw, so the attached effect is drawn here.
  DrawAttachedEffect(attachedEffect);
}

void cBrokenPathPatch::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  if (isBroken == 0 && isDrawAfterRepair == 0) return;
  cMapDrawContext faded = *context;
  faded.alpha = alpha;
  DrawImages(faded);
}

// The shaman's bridge: mended without its event; the shaman shows it.
bool RepairBrokenPath(cObject& object) {
  auto* patch = dynamic_cast<cBrokenPathPatch*>(&object);
  if (patch == nullptr) return false;
  patch->SetBroken(false, true, false);
  // Clears the saved field only; SetHidden is not called here.
  patch->isHidden = 0;
  return true;
}

}  // namespace Map
