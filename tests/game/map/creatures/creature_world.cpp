/*
 * Builds the small level the creature tests run in and the text of the map sections they load. The
 * creature animations are appended to those of the worker world, and the whole list is written to
 * the test's directory and loaded when a Meadow is constructed, so a Meadow must exist before a
 * test asks for one of them.
 */
#include "tests/game/map/creatures/creature_world.h"

#include <vector>

#include "game/core/anim/animation_manager.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/workers/worker_world.h"

namespace creaturetest {

namespace {

std::vector<std::string> MeadowAnimations() {
  std::vector<std::string> all = workertest::WorldAnimations();
  for (const char* element : {
           R"(<Animation id="MBonus" path="bonus.tga" isLoop="1"/>)",
           R"(<Animation id="BonusEffectADD" path="flash.tga" frames="5" period="500" isLoop="0"/>)",
           R"(<Animation id="CIdle" path="c_idle.tga" frames="4" period="1000" isLoop="1"/>)",
           R"(<Animation id="CAct" path="c_act.tga" frames="3" period="600" isLoop="1"/>)",
           R"(<Animation id="CAct2" path="c_act2.tga" frames="3" period="900" isLoop="1"/>)",
           R"(<Animation id="CWalk" path="c_walk.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="CBite" path="c_bite.tga" frames="2" period="400" isLoop="1"/>)",
           R"(<Animation id="CSlide" path="c_slide.tga" frames="2" period="400" isLoop="1"/>)",
       }) {
    all.push_back(element);
  }
  return all;
}

}  // namespace

// Keys is a std::map, so the lines come out sorted by key: y=2 and x=1 are written as x=1, then
// y=2.
std::string Section(const std::string& name, const Keys& keys) {
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
  return text;
}

Meadow::Meadow(std::vector<std::string> grid) : Town(std::move(grid)) {
  EXPECT_TRUE(Core::AnimationManager().Load(
      dir.write("animations.xml", animtest::AnimationsXml(MeadowAnimations())).c_str()));
}

}  // namespace creaturetest
