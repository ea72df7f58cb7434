// The text level map: the fuzzer's bytes as a level's map.ini and as a child-template file.
// The map tool's writer turns the text map into map.bin, and the level loaded from either form
// holds the same objects.
#include "game/map/core/map_writer.h"
#include "map_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzmap::InstallOnce();
  fuzzsupport::writeFile("map.ini", data, size);
  iniFreeAll();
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
  const std::vector<std::string> binary = fuzzmap::LoadLevel(true, "map.bin", "map.ini");
  const std::vector<std::string> text = fuzzmap::LoadLevel(false, "map.bin", "map.ini");
  fuzzsupport::check(binary == text, "the same objects from map.bin and map.ini");
  iniFreeAll();
  return 0;
}
