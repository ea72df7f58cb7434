// The subject object's Yes and No signs, its refusal and its animation step and drawing.
#include "game/map/core/subject_object.h"

#include "game/map/core/subject_seams.h"

namespace Map {

namespace {

// Advances the sign's clock; a looping sign starts over. True on the step that ends it.
bool AdvanceSign(cAnimation& sign, i32 dt) {
  if (!sign.clock.Update(dt)) return false;
  if (sign.Has(kAnimLoop)) sign.SetTime(0);
  return true;
}

bool Runs(const cTimerCounter& clock) { return !clock.Has(kTimerFinished); }

}  // namespace

// The Yes flag outlives the animation: after the last frame CurrentSign goes on answering YesHeld
// until a No sign, a refusal or StopSigns clears it.
void cSubjectObject::ShowSign(bool yes) {
  (yes ? signYes : signNo).SetTime(0);
  lastSignYes = yes ? 1 : 0;
}

void cSubjectObject::StopSigns() {
  signYes.clock.Set(kTimerFinished, true);
  signNo.clock.Set(kTimerFinished, true);
  lastSignYes = 0;
}

// The Yes flag is cleared because a held Yes would otherwise hide the No sign in CurrentSign. The
// count rises on each call, also when the sound limit keeps the refusal silent.
void cSubjectObject::ShowRefusal() {
  signNo.SetTime(0);
  refusalCount += 1;
  lastSignYes = 0;
  if (refusalPlays >= kRefusalSoundsPerWindow) return;
  refusalSound.Start(0, RoundedPosition().x, 0);
  refusalPlays += 1;
  if (!Runs(refusalWindow)) {
    refusalWindow.period = kRefusalWindowMs;
    refusalWindow.Rewind();
  }
}

void cSubjectObject::UpdateSigns(i32 dt) {
  if (AdvanceSign(signNo, dt)) {
    // The hold starts on the step that ends the No sign, and the update below already takes this
    // step's dt from it: with dt 16, about 384 of the 400 ms remain.
    signHold.period = kSignHoldMs;
    signHold.Rewind();
  }
  AdvanceSign(signYes, dt);
  signHold.Update(dt);
}

void cSubjectObject::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  UpdateSigns(dt);
  // The effect counts in seconds, so a step of 16 ms is passed on as 0.016.
  UpdateAttachedEffect(attachedEffect, f32(dt) / 1000.0f);
}

// The order of the tests is the priority of the signs. A running or held Yes hides a No, so a No
// sign started while Yes still runs is seen only once Yes has ended.
SignShown cSubjectObject::CurrentSign() const {
  if (Runs(signYes.clock)) return SignShown::Yes;
  if (lastSignYes != 0) return SignShown::YesHeld;
  if (Runs(signNo.clock)) return SignShown::No;
  if (Runs(signHold)) return SignShown::NoHeld;
  return SignShown::None;
}

void cSubjectObject::DrawSigns(Point at) {
  switch (CurrentSign()) {
    case SignShown::Yes:
      signYes.Draw(at);
      break;
    case SignShown::YesHeld:
      signYes.DrawFrame(at, signYes.FrameCount());
      break;
    case SignShown::No:
      signNo.Draw(at);
      break;
    case SignShown::NoHeld:
      signNo.DrawFrame(at, signNo.FrameCount());
      break;
    case SignShown::None:
      break;
  }
}

// The object is drawn first so that the sign lies over it, and the effect comes last. Without a
// target the sign is left out, while the effect is still drawn.
void cSubjectObject::Draw(const cMapDrawContext* context) {
  cObject::Draw(context);
  if (context != nullptr && context->target != nullptr) {
    const Point at = RoundedPosition();
    DrawSigns({at.x + context->offsetX, at.y + context->offsetY});
  }
  DrawAttachedEffect(attachedEffect);
}

}  // namespace Map
