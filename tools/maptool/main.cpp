// maptool: writes a level's map.bin from its text form.
//   maptool <level folder> [map.bin]
// Runs in the run folder (data/animations.xml names the animations); reads map.ini, grid.txt
// and fog.txt of the level folder and writes map.bin there, or to the path given. A map.ini
// that cannot be read (or names no object) ends it with status 1 and writes nothing; what the
// map drops or changes is reported on stderr, naming the file and line.
#include <cstdio>
#include <string>

#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sprite_layer.h"
#include "game/core/economy/resource_names.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_writer.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"
#include "tools/maptool/map_ini_check.h"
#include "tools/maptool/map_report.h"
#include "tools/maptool/map_text.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: maptool <level folder> [map.bin]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string out = argc == 3 ? argv[2] : folder + "/map.bin";
  // Animations are named, never drawn: no sprite is loaded.
  static Core::cNoSpriteLayer noSprites;
  Core::SetAnimationSpriteLayer(&noSprites);
  if (!Core::AnimationManager().Load(Core::cAnimationManager::kFile)) {
    std::fprintf(stderr, "maptool: %s cannot be read (the tool runs in the run folder): no animation can be named\n",
                 Core::cAnimationManager::kFile);
    return 1;
  }
  const std::string ini = folder + "/map.ini";
  cMapReport report;
  CheckMapIni(ini, report);
  if (report.Errors() > 0) {
    std::fprintf(stderr, "maptool: %s: %d error%s, %s is not written\n", ini.c_str(), report.Errors(),
                 report.Errors() == 1 ? "" : "s", out.c_str());
    Core::AnimationManager().Clear();
    return 1;
  }
  cMapGridCells grid;
  if (!ReadGridText((folder + "/grid.txt").c_str(), grid)) {
    std::fprintf(stderr, "maptool: no %s/grid.txt, every cell walkable\n", folder.c_str());
  }
  Map::cFog fog;
  fog.Resize(kMapWidth, kMapHeight);
  if (!ReadFogText((folder + "/fog.txt").c_str(), fog)) {
    std::fprintf(stderr, "maptool: no %s/fog.txt, the fog is clear\n", folder.c_str());
  }
  // Operation costs are keyed by resource names, as in the game after its start-up.
  CreateResourceNameTable();
  // Objects are made as the menu maps are: no event subscriptions, no children.
  cObjectFactory factory(cObjectFactory::HintWindowMode::None);
  factory.SetMenuLoad(true);
  const bool written = WriteMapFile(out.c_str(), factory, ini.c_str(), grid, fog);
  Core::AnimationManager().Clear();
  if (!written) {
    std::fprintf(stderr, "maptool: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
