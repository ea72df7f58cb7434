// Animations over engine_sprites' eight four-frame strips: handles advanced and drawn one by
// one, and three-layer animation sets updated and drawn back and front, through the registry.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_content.h"
#include "bench/gr_scene.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/animation_set.h"

namespace bench {
namespace {

constexpr int kHandles = 300;
// Layers times sets gives 300 strips, as many as kHandles, so both workloads cover the same number
// of pixels per iteration.
constexpr int kSets = 100, kSetLayers = 3;
constexpr int kHalf = kSpriteSize / 2;  // handles are centred: their corner lands where engine_sprites' does

// The strips as records "sheet0" to "sheet7", and the registry loaded with them.
void loadRegistry(const ContentFolder& dir) {
  // The strips are written first because each record carries the path of one of them. The XML is
  // then saved and loaded into the one shared AnimationManager, which both benchmarks empty when
  // they finish.
  std::string xml = "<Animations>\n";
  const std::vector<std::string> sheets = writeSheets(dir);
  for (int i = 0; i < kSheets; ++i)
    xml += "<Animation id=\"sheet" + std::to_string(i) + "\" path=\"" + sheets[static_cast<size_t>(i)] + "\" period=\"" +
           std::to_string(kSheetTime) + "\" frames=\"" + std::to_string(kSheetFrames) + "\" isLoop=\"1\"/>\n";
  dir.writeText("animations.xml", xml + "</Animations>\n");
  Core::AnimationManager().Load(dir.file("animations.xml").c_str());
}

// One state per set: a layer behind and two in front, each a strip at its own speed.
std::string setScript(const ContentFolder& dir) {
  std::string ini;
  // Each set gets a section that lists its layers under the keys 1 to 3, then one section per
  // layer. For s = 9, layer Set9L0 uses sheet1 at x=0 and layer=-1, Set9L1 uses sheet2 at x=12 and
  // layer=0, and Set9L2 uses sheet3 at x=24 and layer=1.
  for (int s = 0; s < kSets; ++s) {
    const std::string state = "Set" + std::to_string(s);
    ini += "[" + state + "]\nperiod=1200\n";
    for (int l = 0; l < kSetLayers; ++l) ini += std::to_string(l + 1) + "=" + state + "L" + std::to_string(l) + "\n";
    for (int l = 0; l < kSetLayers; ++l)
      ini += "[" + state + "L" + std::to_string(l) + "]\nanim=sheet" + std::to_string((s + l) % kSheets) +
             "\nx=" + std::to_string(12 * l) + "\nlayer=" + std::to_string(l - 1) + "\ntimeMin=0\ntimeMax=1\nisCycle=1\n";
  }
  dir.writeText("sets.ini", ini);
  return dir.file("sets.ini");
}

void anim_handles(benchmark::State& state) {
  GraphicsSession session;
  ContentFolder dir;
  loadRegistry(dir);
  std::vector<cAnimation> handles(kHandles);
  for (int i = 0; i < kHandles; ++i) {
    cAnimation& h = handles[static_cast<size_t>(i)];
    h.Assign(*Core::AnimationManager().Get(("sheet" + std::to_string(i % kSheets)).c_str()));
    // The handles start out of step, so one pass draws a mix of frames: handle 3 starts at 111 ms,
    // handle 11 at 407 % 400 = 7 ms.
    h.SetTime(i * 37 % kSheetTime);
  }
  auto at = spritePositions(kHandles, 0);
  // One frame stays open around the whole loop, so the timed part holds updates and draws but no
  // grBeginFrame or grFlip.
  grBeginFrame();
  for (auto _ : state) {
    for (int i = 0; i < kHandles; ++i) {
      cAnimation& h = handles[static_cast<size_t>(i)];
      // A true result from Update rewinds the clock only when the record carries the loop flag,
      // which isLoop="1" asks for in every record.
      if (h.clock.Update(25) && h.Has(kAnimLoop)) h.clock.Rewind();
      h.DrawScaledEx({at[i].first + kHalf, at[i].second + kHalf}, 1.0f, 1.0f, grModeTinted, kSheetTint, -1);
    }
  }
  grFlip();
  setRate(state, static_cast<double>(kHandles) * kSpriteSize * kSpriteSize);
  // The handles were assigned from registry records, so they go before the registry is cleared,
  // and both go while the graphics session still exists.
  handles.clear();
  Core::AnimationManager().Clear();
}
BENCHMARK(anim_handles)->Unit(benchmark::kMillisecond);

void anim_sets(benchmark::State& state) {
  GraphicsSession session;
  ContentFolder dir;
  loadRegistry(dir);
  const std::string script = setScript(dir);
  std::vector<cAnimationSet> sets(kSets);
  for (int s = 0; s < kSets; ++s) {
    const std::string name = "Set" + std::to_string(s);
    // The state name in the script doubles as the name the set is loaded and played under, so
    // setScript and this loop must build it alike.
    sets[static_cast<size_t>(s)].Load(script.c_str(), name.c_str());
    sets[static_cast<size_t>(s)].Play(name.c_str(), 0);
  }
  auto at = spritePositions(kSets, 0);
  grBeginFrame();
  for (auto _ : state) {
    for (int s = 0; s < kSets; ++s) {
      cAnimationSet& set = sets[static_cast<size_t>(s)];
      const Point p{at[s].first + kHalf, at[s].second + kHalf};
      set.Update(25);
      // Back and front share one point; the script's layer values, -1 against 0 and 1, decide
      // which call a strip belongs to.
      set.DrawBack(p, false, 0, 0);
      set.DrawFront(p, false, 0, 0);
    }
  }
  grFlip();
  setRate(state, static_cast<double>(kSets) * kSetLayers * kSpriteSize * kSpriteSize);
  // As with the handles, the sets are dropped before the registry they draw from is emptied.
  sets.clear();
  Core::AnimationManager().Clear();
}
BENCHMARK(anim_sets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
