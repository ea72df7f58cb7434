/*
 * Sends the sound calls of animation sets to the sound engine, or to an installed port instead.
 * The port is looked up anew at each AnimationSoundPort call, so change it while no set holds
 * sounds: they would go back to a port they did not come from.
 */
#include "game/core/anim/sound_port.h"

#include "engine/snd/snd.h"
#include "game/core/util/game_sound.h"

namespace Core {
namespace {

class cEngineSoundPort final : public cAnimationSoundPort {
public:
  cSound* Get(const char* name) override { return sndGet(name, kSndCategoryEffects); }
  void Start(cSound* sound) override { sndStart(sound, 0); }
  void Stop(cSound* sound) override { sndStop(sound); }
  void Release(cSound* sound) override { sndRelease(sound); }
  bool IsPlaying(cSound* sound) override { return sndIsPlaying(sound); }
  void SetLevel(cSound* sound, f32 level) override { sndSetLevel(sound, level); }
  void SetPan(cSound* sound, f32 pan) override { sndSetPan(sound, pan); }
  void PlayAt(const char* name, i32 x, f32 level) override { PlaySoundAtX(name, x, level); }
};

cAnimationSoundPort* gInstalled = nullptr;

}  // namespace

cAnimationSoundPort& AnimationSoundPort() {
  // Built on first use, so it is ready even for calls made while other statics are constructed.
  static cEngineSoundPort engine;
  return gInstalled != nullptr ? *gInstalled : engine;
}

void SetAnimationSoundPort(cAnimationSoundPort* port) { gInstalled = port; }

}  // namespace Core
