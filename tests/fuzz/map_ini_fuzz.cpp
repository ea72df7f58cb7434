// The text level map: the fuzzer's bytes as a level's map.ini and as a child-template file.
// The map tool's writer turns the text map into map.bin, and the level loaded from either form
// holds the same objects. Bytes that begin with "#creatures" are instead the creatures file
// (data/creatures/creatures.ini) of a fixed flock, whose herd both forms make alike.
#include <filesystem>
#include <string_view>

#include "game/core/util/random_lcg.h"
#include "game/map/core/map_writer.h"
#include "map_exercise.h"

namespace {

constexpr std::string_view kCreaturesMode = "#creatures";
constexpr const char* kCreaturesFile = "data/creatures/creatures.ini";
constexpr std::string_view kFlockMap =
    "[Herd]\ntype=creature\nsubType=flock\nx=300\ny=300\ntargetX=420\ntargetY=340\nflee1X=100\nflee1Y=100\n"
    "flee2X=600\nflee2Y=500\nareaX=40\nareaY=20\ncreatures=6\nactivityFactor=3\ncreatureType=MovingRabbit\n"
    "[Pack]\ntype=creature\nsubType=flock\nx=500\ny=200\ntargetX=500\ntargetY=260\nareaX=0\nareaY=10\n"
    "creatures=3\ncreatureType=Other\n";

void WriteMapBin() {
  fuzzsupport::inFolder(fuzzsupport::folder(), [] {
    cChildTemplateCache cache(1);
    cache.SetFactory(gObjectFactory);
    cache.Load("map.ini");
    cache.Clear();
    static const cMapGridCells grid;
    static Map::cFog* const fog = [] {
      auto* clear = new Map::cFog();
      clear->Resize(kMapWidth, kMapHeight);
      for (i32 r = 0; r < clear->Rows(); ++r)
        for (i32 i = 0; i < 2 * clear->Columns(); ++i) clear->SetVertexAlpha(r, i, 0.0f, false);
      return clear;
    }();
    gObjectFactory->SetMenuLoad(true);
    fuzzsupport::check(WriteMapFile("map.bin", *gObjectFactory, "map.ini", grid, *fog), "map.bin written");
    gObjectFactory->SetMenuLoad(false);
  });
}

// Both forms from the same generator state, so that a herd stands alike in both.
void CompareForms() {
  RandomLcgSeed(1);
  const std::vector<std::string> binary = fuzzmap::LoadLevel(true, "map.bin", "map.ini");
  RandomLcgSeed(1);
  const std::vector<std::string> text = fuzzmap::LoadLevel(false, "map.bin", "map.ini");
  fuzzsupport::check(binary == text, "the same objects from map.bin and map.ini");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzmap::InstallOnce();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool creatures = bytes.starts_with(kCreaturesMode);
  if (creatures) {
    std::filesystem::create_directories(fuzzsupport::folder() + "/data/creatures");
    const std::string_view file = bytes.substr(kCreaturesMode.size());
    fuzzsupport::writeFile(kCreaturesFile, file.data(), file.size());
    fuzzsupport::writeFile("map.ini", kFlockMap.data(), kFlockMap.size());
  } else {
    fuzzsupport::writeFile("map.ini", data, size);
  }
  iniFreeAll();
  WriteMapBin();
  CompareForms();
  if (creatures) std::filesystem::remove(fuzzsupport::folder() + "/" + kCreaturesFile);
  iniFreeAll();
  return 0;
}
