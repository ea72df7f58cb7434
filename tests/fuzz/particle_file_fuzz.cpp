// Particle parameter files: the fuzzer's bytes are the file. An emitter is made from it, started,
// moved, updated and drawn through a sprite instance on the recording graphics device, stopped
// and copied; the live count stays within its array.
#include <memory>

#include "engine/gr/gr.h"
#include "fx_fuzz_support.h"
#include "game/fx/effects/sprite_instance.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/particles/random_mt.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = fxfuzz::StartGraphics();
  const std::string file = fuzzsupport::writeFile("p.prt", data, size);
  RandomMT::SeedByValue(7);
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    cSpriteInstance sprite("a.tga");
    sprite.renderMode = 0x1F010404;
    sprite.pivotX = sprite.pivotY = 16;
    std::unique_ptr<cParticleEmitter> e(cParticleEmitter::Create(file.c_str(), &sprite));
    fuzzsupport::check(e != nullptr, "an emitter is made from any file");
    fuzzsupport::check(e->Age() == kEmitterStopped && e->LiveCount() == 0, "a new emitter is stopped and empty");
    e->Restart(500, 400);
    for (int step = 0; step < 24; ++step) {
      if (step == 8) e->MoveTo(100, 700);
      if (step == 16) e->Stop(false);
      e->Update(0.025f);
      fuzzsupport::check(e->LiveCount() >= 0 && e->LiveCount() <= kMaxParticles, "the live count fits the array");
      grBeginFrame();
      e->Draw();
      grFlip();
    }
    std::unique_ptr<cParticleEmitter> copy(cParticleEmitter::CopyConstruct(*e));
    fuzzsupport::check(copy->LiveCount() == e->LiveCount(), "a copy holds the same particles");
    copy->Stop(true);
    fuzzsupport::check(copy->LiveCount() == 0, "a clearing stop empties the emitter");
  });
  held.Restore();
  return 0;
}
