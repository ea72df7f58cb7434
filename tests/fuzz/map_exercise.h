#pragma once
// What the map targets share: a factory with a child-template file, a small animation registry
// on counted sprites, the fog, a level dispatcher, and a level loaded in steps from the files
// written into the target's folder, with a dump of every object it holds.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "anim_exercise.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"

namespace fuzzmap {

inline constexpr const char* kTemplates = "icons.ini";
inline constexpr int kLevelSteps = 200;

// Once per process: sprites as counted records, three animations, the factory with one
// template file ("rock" and "barn" lists), the fog sized for the map.
inline void InstallOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzzanim::InstallOnce();
  const std::string xml = R"(<Animations><Animation id="MapA" path="a.tga" frames="2" isLoop="1"/>
<Animation id="MapB" path="b.tga"/><Animation id="null" path="n.tga"/></Animations>)";
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    fuzzsupport::writeFile("animations.xml", xml.data(), xml.size());
    Core::AnimationManager().Load("animations.xml");
    const std::string icons = "[rock]\nisList=1\n1=M\n2=B\n[barn]\nisList=1\n1=M\n[M]\ntype=icon\nsubType=focusMarker\n"
                              "x=3\n[B]\ntype=icon\nsubType=operation\ny=-9\n";
    fuzzsupport::writeFile(kTemplates, icons.data(), icons.size());
    gObjectFactory = new cObjectFactory();
    gObjectFactory->Templates()->SetFactory(gObjectFactory);
    gObjectFactory->Templates()->Load(kTemplates);
  });
  Map::gFog = new Map::cFog();
  Map::gFog->Resize(kMapWidth, kMapHeight);
}

// Every stored field of an object but the current animation.
inline std::string Dump(const Map::cObject& o) {
  std::ostringstream s;
  s << o.id << " " << o.parentId << " " << o.typeKey << " " << o.subTypeKey << " " << o.type.Text() << "/"
    << o.subType.Text() << " '" << o.name.Text() << "' " << o.tag << " " << o.parentTag << " " << o.position.x << ","
    << o.position.y << " " << o.layer << " " << o.boundX << " " << o.boundY << " " << o.boundXS << " " << o.boundYS
    << " " << o.supportsAmount;
  for (const Point& p : o.supports) s << " " << p.x << "," << p.y;
  s << " " << o.obstacleX << " " << o.obstacleY << " " << o.obstacleXS << " " << o.obstacleYS << " "
    << o.fogAreaDeltaX << " " << o.fogAreaDeltaY << " " << o.fogAreaRadius << " " << o.fogAreaRadius2 << " "
    << o.flags;
  for (i32 i = 0; i < Map::cObject::kAnimSlots; ++i) s << " " << o.anims[i].idKey << "@" << o.animDeltas[i].x << "," << o.animDeltas[i].y;
  return s.str();
}

// Prepares, starts and runs every step of a level from the files in the target's folder, checks
// what the level holds, plays it for 200 steps and returns the dumps of its objects before they
// moved.
inline std::vector<std::string> LoadLevel(bool binary, const char* bin, const char* ini) {
  std::vector<std::string> dumps;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    cEventDispatcher dispatcher;
    gEventDispatcher = &dispatcher;
    const i32 n = PrepareLevelMap(binary, bin, ini);
    fuzzsupport::check(n >= 0, "an object count of 0 or more");
    StartLevelMap();
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini);
    fuzzsupport::check(gLevelMap->FindObject(Map::cFog::kObjectId) == Map::gFog, "the fog in the level map");
    // A density above the full fog (241) sets bit 8 of density + 14; one test for the grid.
    u32 over = 0;
    const i32 rows = Map::gFog->Rows(), vertices = 2 * Map::gFog->Columns();
    for (i32 r = 0; r < rows; ++r)
      for (i32 i = 0; i < vertices; ++i) over |= (Map::gFog->colourGrid[r][i] >> 24) + 14;
    fuzzsupport::check((over & 0x100) == 0, "a fog density within the full fog");
    for (i32 i = 0; i < gLevelMap->Count(); ++i) {
      const Map::cObject* o = gLevelMap->At(i);
      fuzzsupport::check(o->supportsAmount >= 1 && o->supportsAmount <= 3, "one to three support points");
      fuzzsupport::check(o->name.Length() < Map::cObject::kTextSize, "a name within its text");
      if (o != Map::gFog) dumps.push_back(Dump(*o));
    }
    // Five seconds of the level: reveals, the darkness and every object's own steps run.
    for (int step = 0; step < kLevelSteps; ++step) {
      gLevelMap->UpdateAnimations(25);
      gLevelMap->Update(25);
    }
    EndLevelMap();
    ReleaseLevelMapFile();
    gEventDispatcher = nullptr;
    for (i32 id = 0; id < kGameEventCount; ++id)
      fuzzsupport::check(dispatcher.GetList(id).Count() == 0, "no object left subscribed after the level");
  });
  return dumps;
}

}  // namespace fuzzmap
