/*
 * Ties the shared weather cycle to the registry's flake effect, which is looked up again on each
 * call and skipped while it does not exist. No pointer is kept, so freeing the registry leaves
 * nothing dangling here.
 */
#include "game/fx/weather/snow.h"

#include "game/core/events/game_event.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/registry/effect_registry.h"

namespace Fx {

namespace {

constexpr f32 kFlakesX = 0.0f;
constexpr f32 kFlakesY = -1000.0f;

}  // namespace

cSnow::cSnow() : cWeather(EventSnowStarted, EventSnowEnded) {}

// Stopping has to happen here: in the base destructor, End would no longer reach this class's
// OnEnd.
cSnow::~cSnow() { StopSnow(true); }

void cSnow::OnBegin(i32, i32) {
  if (FxManager::cSnow* flakes = FxManager::Snow()) flakes->Start(kFlakesX, kFlakesY);
}

void cSnow::OnEnd(bool clear) {
  if (FxManager::cSnow* flakes = FxManager::Snow()) flakes->Stop(clear);
}

void cSnow::UpdateAnimation(i32 dt) {
  if (FxManager::cSnow* flakes = FxManager::Snow()) flakes->Update(f32(dt) / 1000.0f);
}

void cSnow::Draw(const cMapDrawContext*) {
  if (!Falling()) return;
  if (FxManager::cSnow* flakes = FxManager::Snow()) flakes->Draw();
  DrawDarkness();
}

}  // namespace Fx
