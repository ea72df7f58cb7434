// The weather over the full frame: full_frame's scene with level 180's rain held at full (500
// drops, the darkness at its height), a four-frame bolt struck at (600, 500) with "lightning",
// birds on the wing, flies, light on the pond and two flying messages, drawn by their own code
// from the run folder's content. No model step runs in the timed loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/gr_scene.h"
#include "bench_paths.h"
#include "engine/gr/font.h"
#include "engine/gr/gr.h"
#include "engine/gr/texture.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/ambient/birds.h"
#include "game/fx/ambient/caustic.h"
#include "game/fx/ambient/flies.h"
#include "game/fx/ambient/flying_message.h"
#include "game/fx/registry/effect_registry.h"
#include "game/fx/weather/rain.h"
#include "game/fx/weather/thunder.h"
#include "game/fx/weather/weather_sprites.h"
#include "game/map/core/map_globals.h"

namespace bench {
namespace {

CGraphFont* gBenchFont = nullptr;
CGraphFont* BenchFont() { return gBenchFont; }

// Level 180's weather objects.
struct WeatherObjects {
  Fx::cRain rain;
  Fx::cBirds birds;
  Fx::cFlies flies;
  Fx::cCaustic light;
  Fx::cThunder bolt;
  Fx::cFlyingMessage messages[2];
};

// The content of the run folder, the weather objects of level 180 and their state mid-rain.
class WeatherScene {
public:
  WeatherScene() {
    if (getcwd(previous_, sizeof previous_) == nullptr || chdir(HV_RUN_FOLDER) != 0) std::abort();
    Core::AnimationManager().Load("data/animations.xml");
    FxManager::LoadEffects();
    Fx::LoadWeatherSprites();
    gCausticTexture = grLoadTexture("data/fx/caustic.png", nullptr, 1, 1);
    gBenchFont = grLoadFont(iniGetString("data/fonts/fonts.ini", "FlyingFont", "name", ""), nullptr);
    Fx::SetFlyingTextFontSource(BenchFont);
    gEventDispatcher = &dispatcher_;
    RandomLcgSeed(180);
    WeatherObjects& o = *objects_;
    const std::string map = std::string(HV_TEST_LEVELS) + "/maps/180/map.ini";
    o.rain.LoadIni(map.c_str(), "Rain");
    o.rain.settings.maxRate = 400;  // enough to keep the pool full
    o.birds.LoadIni(map.c_str(), "BirdsAll");
    o.birds.PostLoadInit();
    o.flies.LoadIni(map.c_str(), "Flies");
    o.light.LoadIni(map.c_str(), "LightSlanted");
    o.bolt.anims[0].Assign(*Core::AnimationManager().Get("Fx_Lightning"));
    o.bolt.Strike({600, 500}, -1, 0);
    o.rain.StartRain(100000);
    for (i32 t = 0; t < 40000; t += 25) {
      o.rain.Update(25);
      o.rain.UpdateAnimation(25);
      o.birds.UpdateAnimation(25);
      o.flies.UpdateAnimation(25);
      o.light.UpdateAnimation(25);
    }
    FxManager::UpdateEffects(0.1f);
    const cAnimation* stone = Core::AnimationManager().Get("Stone_Flying");
    o.messages[0].position = {300.0f, 400.0f};
    o.messages[0].SetText(u"+2", stone);
    o.messages[1].position = {700.0f, 300.0f};
    o.messages[1].SetText(u"Repaired!", nullptr);
    context_.target = &context_;
  }
  ~WeatherScene() {
    objects_.reset();
    gEventDispatcher = nullptr;
    Fx::SetFlyingTextFontSource(nullptr);
    grReleaseFont(gBenchFont);
    gBenchFont = nullptr;
    grReleaseTexture(gCausticTexture);
    gCausticTexture = nullptr;
    Fx::ReleaseWeatherSprites();
    FxManager::FreeEffects();
    Core::AnimationManager().Clear();
    if (chdir(previous_) != 0) std::abort();
  }
  i32 Drops() const { return objects_->rain.Drops().AliveDrops(); }
  i32 Darkness() const { return objects_->rain.DarknessAlpha(); }

  void draw() {
    WeatherObjects& o = *objects_;
    o.light.Draw(&context_);
    o.flies.Draw(&context_);
    o.birds.Draw(&context_);
    for (Fx::cFlyingMessage& m : o.messages) m.Draw(&context_);
    o.bolt.Draw(&context_);
    FxManager::DrawEffects();
    o.rain.Draw(&context_);
  }

private:
  char previous_[4096] = {};
  cEventDispatcher dispatcher_;
  std::unique_ptr<WeatherObjects> objects_ = std::make_unique<WeatherObjects>();
  cMapDrawContext context_;
};

// One frame: the scene, then the weather over it (a function of its own, so that callgrind can
// count one frame without the set-up: --toggle-collect='*DrawWeatherFrame*').
__attribute__((noinline)) void DrawWeatherFrame(FullFrameScene& scene, WeatherScene& weather, int frame) {
  grBeginFrame();
  scene.draw(frame);
  weather.draw();
  grFlip();
}

void weather_frame(benchmark::State& state) {
  GraphicsSession session;
  FullFrameScene scene;
  WeatherScene weather;
  if (weather.Drops() != 500 || weather.Darkness() < 29) state.SkipWithError("the rain is not held at full");
  int frame = 0;
  for (auto _ : state) DrawWeatherFrame(scene, weather, frame++);
  state.counters["ms/frame"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(weather_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
