#pragma once
// The sound calls animation sets and object sound sets make: the engine's by default; tests
// and fuzz targets install their own.
#include "engine/sys/types.h"

struct cSound;

namespace Core {

class cAnimationSoundPort {
public:
  virtual ~cAnimationSoundPort() = default;
  // A sound of the bank for one owner (sndGet, category 0); null when unknown.
  virtual cSound* Get(const char* name) = 0;
  // From the beginning, not looping.
  virtual void Start(cSound* sound) = 0;
  virtual void Stop(cSound* sound) = 0;
  // Gives back a sound from Get (a "once" record stays the library's own).
  virtual void Release(cSound* sound) = 0;
  virtual bool IsPlaying(cSound* sound) = 0;
  virtual void SetLevel(cSound* sound, f32 level) = 0;
  virtual void SetPan(cSound* sound, f32 pan) = 0;
  // A new automatic sound at screen x (PlaySoundAtX: unpanned for kSoundNoPosition).
  virtual void PlayAt(const char* name, i32 x, f32 level) = 0;
};

cAnimationSoundPort& AnimationSoundPort();
// Installs a port; null restores the engine's. The caller keeps ownership.
void SetAnimationSoundPort(cAnimationSoundPort* port);

}  // namespace Core
