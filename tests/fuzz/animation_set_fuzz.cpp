// Animation sets: the fuzzer's bytes as a set script. Every section is loaded as a state, each
// is played (cycling and timed), updated over a few cycles and drawn; triggers never play more
// than their number, and clearing gives back every sound and animation reference.
#include "anim_exercise.h"
#include "game/core/anim/animation_set.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzanim::InstallOnce();
  std::string path;
  const std::vector<std::string> sections = fuzzanim::WriteScript(data, size, path);
  {
    cAnimationSet set;
    for (const std::string& s : sections) set.Load(path.c_str(), s.c_str());
    set.position = {size % 2 ? 300 : static_cast<i32>(0x80000000u), 40};
    for (const std::string& s : sections) {
      for (i32 period : {0, 777}) {
        set.Play(s.c_str(), period);
        for (int step = 0; step < 120; ++step) {
          set.fading = step > 100;
          set.Update(25);
          set.DrawBack({100, 100}, true, 0x1E010702, 0x80FFFFFF);
          set.DrawFront({100, 100}, step % 2 == 0, 0x1E010702, 0x80FFFFFF);
        }
        for (i32 i = 0; i < set.StateCount(); ++i) {
          const cAnimationSetState& st = set.State(i);
          for (i32 t = 0; t < st.triggers.Count(); ++t)
            fuzzsupport::check(st.triggers[t].plays <= (st.triggers[t].maxPlays > 0 ? st.triggers[t].maxPlays : 0),
                               "a trigger within its number of plays");
        }
      }
    }
    set.Clear();
    for (const auto* r : fuzzanim::Sounds().records) fuzzsupport::check(r->releases == 1, "every sound released once");
  }
  Core::cAnimationManager& registry = Core::AnimationManager();
  for (i32 i = 0; i < registry.Count(); ++i)
    fuzzsupport::check(registry.Record(i).refCount.load() == 0, "every animation reference given back");
  fuzzanim::Sounds().Forget();
  return 0;
}
