// A totem's lighting, its fire and its paid order.
#include "game/map/totems/totem.h"

#include <cmath>

#include "game/core/economy/operation_params.h"
#include "game/core/events/event_dispatcher.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/totem_walking_fire.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/core/subject_seams.h"
#include "game/map/workers/person.h"

namespace Map {

void cTotem::OnEvent(const cGameEvent& event) {
  cSubjectObject::OnEvent(event);
  // Wells are tied to their totem by tag, so the filling of another totem's well is ignored.
  if (event.id != EventAltarWellFilled || event.tag != tag) return;
  wellsFilled += 1;
  if (wellsFilled >= wells) StartLighting();
}

i32 cTotem::GetOperationStatus() {
  const i32 status = cSubjectObject::GetOperationStatus();
  // Just a free status is turned into a refusal; whatever else the base answers passes through
  // unchanged.
  return status == StatusFree && !CanOperate() ? i32(StatusRefused) : status;
}

// Reached both from the last well in OnEvent and from a finished repair in OnOperationDone, so it
// has to bear being called more than once.
void cTotem::StartLighting() {
  inactive = 1;
  HideHint();
  SetCurrentAnimation(kSlotLit);
  fade.Set(kFadeMs, 0.0f, kFadeTop);
  fade.Restart();
  // The value is put at 0 by hand so that a Draw before the next Advance cannot show what an
  // earlier fade left behind.
  fade.current = 0.0f;
  totemState = TotemLighting;
  // The flag is raised only when there is a dispatcher, so without one the report stays due for a
  // later lighting.
  if (repairedSent != 0 || gEventDispatcher == nullptr) return;
  repairedSent = 1;
  cGameEvent repaired = EventAt(EventObjectRepaired, RoundedPosition());
  repaired.tag = tag;
  repaired.type = typeKey;
  repaired.subType = subTypeKey;
  SendGameEvent(repaired);
}

FloatPoint cTotem::FirePoint() const {
  const Point at = RoundedPosition();
  return {f32(at.x) + std::round(effectOffsetX), f32(at.y) + std::round(effectOffsetY)};
}

void cTotem::Announce() {
  if (announced != 0) return;
  // Set before the event goes out, so a listener that leads back here finds the work already taken
  // and returns.
  announced = 1;
  if (gEventDispatcher != nullptr) {
    cGameEvent lit;
    InitGameEvent(lit, EventTotemLit);
    SendGameEvent(lit);
  }
  // The cast also yields null when there is no walking fire, and the totem is then simply not
  // registered.
  if (auto* fire = dynamic_cast<FxManager::cTotemWalkingFire*>(FxManager::TotemWalkingFire())) {
    fire->AddTotem(id, FirePoint());
  }
}

bool cTotem::Update(i32 dt) {
  fade.Advance(dt);
  sounds.Update(dt);
  if (totemState == TotemLighting) {
    // Tested against a threshold and a flag, not an exact value, because the fade moves in steps
    // of dt: it may jump from 90 to 110, and the light must still come once.
    if (lightSent == 0 && fade.current > kLightAt) {
      lightSent = 1;
      RevealFogArea(kRevealMs, kRevealParam);
      if (gEventDispatcher != nullptr) {
        cGameEvent light = EventAt(EventDarknessLight, RoundedPosition());
        light.value = kLightRadius;
        light.extra[0] = kRevealMs;
        light.extra[1] = kRevealParam;
        SendGameEvent(light);
      }
      SetFireStage(1);
      // Leaving here puts the finish test off to the next Update, so the light and the first fire
      // stage come before Announce even if one long dt ends the fade at once.
      return cSubjectObject::Update(dt);
    }
    // The timer's flag is read instead of the result of Advance, since the fade may have ended in
    // the step that returned early above.
    if (fade.timer.Has(kTimerFinished)) {
      totemState = TotemLit;
      Announce();
    }
  }
  return cSubjectObject::Update(dt);
}

void cTotem::DrawSlot(i32 slot, const cMapDrawContext& context, i32 alpha) {
  cAnimation& anim = GetAnimation(slot);
  anim.SetFlag(kAnimFlipX, flipX != 0);
  const Point delta = GetAnimDelta(slot);
  const Point at = OffsetRoundedPoint(position, context);
  anim.DrawScaledXYAlpha({at.x + delta.x, at.y + delta.y}, context.scaleX, context.scaleY, alpha);
}

void cTotem::Draw(const cMapDrawContext* context) {
  // The slot is worked out from totemState on each draw, so a slot set elsewhere is put right
  // before the base draws.
  const i32 slot = totemState != TotemUnlit ? kSlotLit : kSlotUnlit;
  if (currentAnimation != u32(slot)) SetCurrentAnimation(slot);
  GetAnimation(slot).SetFlag(kAnimFlipX, flipX != 0);
  cSubjectObject::Draw(context);
  if (context == nullptr || context->target == nullptr || totemState == TotemUnlit) return;
  // Once lit, the glow is drawn at a full 255 whatever the ramp holds; only the lighting state
  // follows the fade.
  const i32 alpha = totemState == TotemLighting ? i32(std::lround(fade.current)) : 255;
  DrawSlot(kSlotGlow, *context, alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
}

void cTotem::PostLoadInit() {
  cSubjectObject::PostLoadInit();
  effectOffsetX = flipX != 0 ? -f32(kFireOffsetX) : f32(kFireOffsetX);
  // A fire already attached is deleted before the copy is made, so running this again leaves one
  // fire, not two.
  DeleteAttachedEffect(attachedEffect);
  attachedEffect = CopyEffectPrototype("totemFire");
  UpdateEffectPosition();
  sounds.Load(kSoundFile, kSoundSection);
}

void cTotem::GetFrameSize(cFrameSize& out) {
  out = FrameSizeOf(GetAnimation(kSlotLit).sprite);
}

bool cTotem::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  // The gain is left untouched, as a repair brings nothing in; the answer rests on the repair cost
  // alone.
  return GetOperationCost(*this, OperationRepair, cost, true);
}

bool cTotem::OnWorkerArrived(i32 workerId) {
  sounds.Start(0, RoundedPosition().x, OperationTime(OperationRepair));
  return cSubjectObject::OnWorkerArrived(workerId);
}

bool cTotem::OnOperationDone() {
  cSubjectObject::OnOperationDone();
  StartLighting();
  return true;
}

i32 cTotem::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  // A call without commit starts nothing and gets this answer from an idle totem before its cost
  // is looked at; a busy totem has already refused.
  if (!commit || totemState != TotemUnlit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationRepair)) return RequestRefused;
  record.walkAction = ActionMove;
  record.workAction = ActionBuild;
  record.returnAction = ActionMove;
  StartOperation(OperationRepair);
  return RequestAccepted;
}

void cTotem::OnCannotOperate() {
  // The event is sent only while wells are lacking: with wells at 3, two filled send it and three
  // do not.
  if (wellsFilled >= wells || gEventDispatcher == nullptr) return;
  cGameEvent needs;
  InitGameEvent(needs, EventTotemNeedsWells);
  SendGameEvent(needs);
}

i32 cTotem::GetFireStage() {
  auto* fire = dynamic_cast<FxManager::cTotemFire*>(attachedEffect);
  return fire != nullptr ? fire->GetCurrentIndex() : kNoFireStage;
}

void cTotem::SetFireStage(i32 stage) {
  // Without an attached cascade effect the call does nothing, so callers need not check for a fire
  // first.
  if (auto* fire = dynamic_cast<FxManager::cCascadeEffect*>(attachedEffect)) fire->SetCurrentIndex(stage);
}

}  // namespace Map
