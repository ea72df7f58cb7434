// Object sound sets: the fuzzer's bytes as a sound script. Every section is loaded, each entry
// started with a few durations, the set updated and faded; levels stay within 0 and 1.
#include "anim_exercise.h"
#include "game/core/anim/object_sound_set.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzanim::InstallOnce();
  std::string path;
  const std::vector<std::string> sections = fuzzanim::WriteScript(data, size, path);
  for (const std::string& s : sections) {
    cObjectSoundSet set;
    set.Load(path.c_str(), s.c_str());
    set.Load(path.c_str(), s.c_str());
    for (i32 duration : {0, 1000, -300}) {
      for (i32 i = -1; i <= cObjectSoundSet::kEntries; ++i) set.Start(i, i * 97 - 200, duration);
      set.fading = duration < 0;
      for (int step = 0; step < 80; ++step) set.Update(25);
      fuzzsupport::check(set.volume >= 0.0f && set.volume <= 1.0f, "a volume within 0 and 1");
    }
    SetObjectSoundsOn(false);
    set.Start(0, 0, 0);
    for (int step = 0; step < 50; ++step) set.Update(25);
    SetObjectSoundsOn(true);
  }
  fuzzanim::Sounds().Forget();
  return 0;
}
