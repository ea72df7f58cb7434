// The effects file: the fuzzer's bytes are "effects.ini", beside a particle file and a picture.
// The registry loads it, the fireworks and a task flyer start, the in-place effects start, the
// templates are copied, everything updates and draws on the recording graphics device, and the
// registry is freed, which must leave no picture behind. The walking fire is read as its own
// class, with two totems registered and started.
#include <memory>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "fx_fuzz_support.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/totem_walking_fire.h"
#include "game/fx/particles/particle_params.h"
#include "game/fx/particles/random_mt.h"
#include "game/fx/registry/effect_registry.h"

namespace {

void WriteParticleFiles() {
  cParticleParams p;
  p.emissionRate = 300;
  p.systemLifeTime = -1;
  p.lifeTimeMin = 0.2f;
  p.lifeTimeMax = 1.0f;
  p.spread = 6.28f;
  p.speedMin = 10;
  p.speedMax = 90;
  p.sizeBirth = 1;
  p.spinBirth = 3;
  p.colourBirthRed = p.colourBirthAlpha = 1;
  u8 bytes[kParticleFileSize];
  EncodeParticleParams(p, bytes);
  fuzzsupport::writeFile("p.prt", bytes, sizeof bytes);
  p.systemLifeTime = 0.3f;
  p.colourBirthRed = -1;
  EncodeParticleParams(p, bytes);
  fuzzsupport::writeFile("q.prt", bytes, sizeof bytes);
}

void Exercise() {
  using namespace FxManager;
  InstallWalkingFire();
  LoadEffects("effects.ini");
  if (auto* walking = dynamic_cast<cTotemWalkingFire*>(TotemWalkingFire())) {
    walking->AddTotem(1, {100, 100});
    walking->AddTotem(2, {300, 120});
    walking->Start(0, -1000);
  }
  if (FireWorks() != nullptr) FireWorks()->Start();
  const f32 from[2] = {100, 600}, to[2] = {500, 100};
  StartTaskFlyer(from, to);
  const f32 x = 300, y = 200, offscreen = -1000;
  for (cSimpleEffect* e : {static_cast<cSimpleEffect*>(Snow()), static_cast<cSimpleEffect*>(Gates()),
                           static_cast<cSimpleEffect*>(MeteorFall()), MeteorBoom(), Lightning(),
                           static_cast<cSimpleEffect*>(ShamanBridge())})
    if (e != nullptr) e->Start(x, e == Snow() ? offscreen : y);
  std::unique_ptr<cTotemFire> fire(TotemFire() != nullptr ? new cTotemFire(*TotemFire()) : nullptr);
  std::unique_ptr<cSimpleEffect> warm(BuildingWarmed() != nullptr ? BuildingWarmed()->Clone() : nullptr);
  if (fire) fire->Start(x, y);
  if (warm) warm->Start(x, y);
  for (int step = 0; step < 60; ++step) {
    UpdateEffects(0.025f);
    if (fire) {
      fire->Update(0.025f);
      if (step == 20) fire->SetCurrentIndex(4);
    }
    if (warm) warm->Update(0.025f);
    grBeginFrame();
    DrawEffects();
    DrawTaskFlyers();
    if (fire) fire->Draw();
    if (warm) warm->Draw();
    grFlip();
  }
  if (FireWorks() != nullptr) FireWorks()->Stop(true);
  ResetWalkingFire();
  fire.reset();
  warm.reset();
  FreeEffects();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = []() -> fuzzsupport::cHeldPictures& {
    WriteParticleFiles();
    return fxfuzz::StartGraphics();
  }();
  fuzzsupport::writeFile("effects.ini", data, size);
  iniFreeAll();
  RandomMT::SeedByValue(11);
  RandomLcgSeed(5);
  fuzzsupport::inFolder(fuzzsupport::folder(), Exercise);
  iniFreeAll();
  fuzzsupport::check(FxManager::TotemFire() == nullptr && FxManager::FireWorks() == nullptr,
                     "freeing the effects leaves no prototype");
  held.Restore();
  return 0;
}
