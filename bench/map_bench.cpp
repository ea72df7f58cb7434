// Loading a level's map in its steps, from map.bin and from map.ini: a 103 x 77 grid with walls
// and water, 600 objects (40 buildings with three child icons each, 200 obstacles and scenery
// with animation slots and fog areas), a level dispatcher, every step from StartLevelMap to
// EndLevelMap; the text map from a cold ini cache. And objects found by id in a large map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sprite_layer.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_writer.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"

namespace bench {
namespace {

constexpr int kBuildings = 40;
constexpr int kObstacles = 200;
constexpr int kScenery = 240;  // with 40 x 3 child icons: 600 objects

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string MapText() {
  std::string t;
  for (int i = 0; i < kBuildings; ++i) {
    t += "[Mill" + std::to_string(i) + "]\ntype=building\nsubType=sawMill\nx=" + std::to_string(60 + (i % 8) * 120) +
         "\ny=" + std::to_string(80 + (i / 8) * 140) +
         "\nlayer=10\nboundY=-25\nboundXS=50\nboundYS=45\nsupportsAmount=2\nsupportX=-40\nsupportY=35\n"
         "support1X=40\nsupport1Y=35\nisObstacle=1\nobstacleY=-15\nobstacleXS=40\nobstacleYS=25\nisFogArea=1\n"
         "fogAreaRadius=90\nanim0=BenchA\nanim1=BenchB\nchildScript=icons.ini\n";
  }
  for (int i = 0; i < kObstacles; ++i) {
    t += "[Rock" + std::to_string(i) + "]\ntype=simple\nsubType=rock\nx=" + std::to_string((i * 37) % 1000 + 10) +
         "\ny=" + std::to_string((i * 53) % 740 + 10) +
         "\nlayer=20\nboundXS=24\nboundYS=18\nisObstacle=1\nobstacleXS=22\nobstacleYS=14\nanim0=BenchC\n";
  }
  for (int i = 0; i < kScenery; ++i) {
    t += "[Tree" + std::to_string(i) + "]\ntype=simple\nsubType=tree\nx=" + std::to_string((i * 71) % 1010) +
         "\ny=" + std::to_string((i * 29) % 760) + "\nlayer=30\nboundXS=16\nboundYS=30\nanim0=BenchA\nanimDelta0y=-20\n"
         "anim1=BenchB\nanim2=BenchC\ncurrentAnimation=1\n" +
         (i % 3 == 0 ? "isFogArea=1\nfogAreaRadius=60\nfogAreaRadius2=40\nparentTagStr=Mill" + std::to_string(i % 40) + "\n"
                     : std::string());
  }
  return t;
}

// Walls across the map and a lake, the edge blocked.
cMapGridCells Grid() {
  cMapGridCells grid;
  for (int r = 0; r < kMapGridRows; ++r) {
    for (int c = 0; c < kMapGridColumns; ++c) {
      const bool edge = r == 0 || c == 0 || r == kMapGridRows - 1 || c == kMapGridColumns - 1;
      const bool wall = (r == 30 && c > 10 && c < 70) || (c == 80 && r > 5 && r < 50);
      const bool lake = (r - 55) * (r - 55) + (c - 30) * (c - 30) / 2 < 60;
      grid.cells[r][c] = edge || wall || lake ? 1 : 0;
    }
  }
  return grid;
}

// The level's files in a temporary folder, the factory with the child templates, the fog, the
// animations; the current folder is the temporary one while the benchmark runs.
class MapLevel {
public:
  MapLevel() {
    char pattern[] = "/tmp/hv_map_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    folder_ = made != nullptr ? made : "/tmp";
    char here[PATH_MAX];
    previous_ = getcwd(here, sizeof here) != nullptr ? here : "/tmp";
    if (chdir(folder_.c_str()) != 0) std::abort();
    Core::SetAnimationSpriteLayer(&sprites_);
    WriteText("animations.xml", R"(<Animations><Animation id="BenchA" path="a.tga" frames="4" isLoop="1"/>
<Animation id="BenchB" path="b.tga" frames="2"/><Animation id="BenchC" path="c.tga" isLoop="1"/></Animations>)");
    Core::AnimationManager().Load("animations.xml");
    WriteText("icons.ini",
              "[sawMill]\nisList=1\n1=Hint\n2=Focus\n3=Bar\n[Hint]\ntype=icon\nsubType=hint\ny=-90\n[Focus]\n"
              "type=icon\nsubType=focusMarker\n[Bar]\ntype=icon\nsubType=operation\ny=-70\n");
    WriteText("map.ini", MapText());
    gObjectFactory = new cObjectFactory();
    gObjectFactory->Templates()->SetFactory(gObjectFactory);
    gObjectFactory->Templates()->Load("icons.ini");
    Map::gFog = new Map::cFog();
    Map::gFog->Resize(kMapWidth, kMapHeight);
    gObjectFactory->SetMenuLoad(true);
    WriteMapFile("map.bin", *gObjectFactory, "map.ini", Grid(), *Map::gFog);
    gObjectFactory->SetMenuLoad(false);
    gEventDispatcher = &dispatcher_;
  }
  ~MapLevel() {
    gEventDispatcher = nullptr;
    delete Map::gFog;
    Map::gFog = nullptr;
    delete gObjectFactory;
    gObjectFactory = nullptr;
    Core::AnimationManager().Clear();
    Core::SetAnimationSpriteLayer(nullptr);
    iniFreeAll();
    if (chdir(previous_.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // One level: the preparation, every map step, the end; the objects the level held.
  i32 Load(bool binary) {
    if (!binary) iniFreeAll();
    const i32 n = PrepareLevelMap(binary, "map.bin", "map.ini");
    StartLevelMap();
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, "map.ini");
    const i32 objects = gLevelMap->Count();
    EndLevelMap();
    ReleaseLevelMapFile();
    return objects;
  }

private:
  std::string folder_, previous_;
  Core::cNoSpriteLayer sprites_;
  cEventDispatcher dispatcher_;
};

void Run(benchmark::State& state, bool binary) {
  MapLevel level;
  i32 objects = 0;
  for (auto _ : state) objects = level.Load(binary);
  // Milliseconds per level first in the summary.
  state.counters["ms"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["objects"] = objects;
}

void map_load_bin(benchmark::State& state) { Run(state, true); }
void map_load_ini(benchmark::State& state) { Run(state, false); }
BENCHMARK(map_load_bin)->Unit(benchmark::kMillisecond);
BENCHMARK(map_load_ini)->Unit(benchmark::kMillisecond);

// Every object of a map of n plain objects found by its id, as the workers controller and the
// operation records find theirs each step.
void map_find_object(benchmark::State& state) {
  const i32 n = i32(state.range(0));
  cMap map;
  for (i32 id = 1; id <= n; ++id) {
    auto* object = new Map::cObject();
    object->id = id;
    map.AddObject(object);
  }
  for (auto _ : state) {
    for (i32 id = 1; id <= n; ++id) benchmark::DoNotOptimize(map.FindObject(id));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(map_find_object)->Arg(600)->Arg(6000);

}  // namespace
}  // namespace bench
