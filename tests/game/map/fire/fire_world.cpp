/*
 * Supplies the content the fire tests run on: the ini text of a map fire and of a frozen worker,
 * and a level whose folder holds the files they refer to. Camp's constructor writes animations,
 * the bonuses and two icon lists there, then drops loaded ini text and loads the lists as child
 * templates. A test adds its map section only once the camp exists, since the sections name those
 * files.
 */
#include "tests/game/map/fire/fire_world.h"

#include "engine/sys/ini.h"
#include "game/map/core/child_templates.h"

namespace firetest {

namespace {

std::vector<std::string> CampAnimations() {
  std::vector<std::string> all = workertest::WorldAnimations();
  for (const char* element : {
           R"(<Animation id="FireCold" path="fire0.tga" isLoop="1"/>)",
           R"(<Animation id="FireSmall" path="fire1.tga" frames="4" period="400" isLoop="1"/>)",
           R"(<Animation id="FireMid" path="fire2.tga" frames="4" period="400" isLoop="1"/>)",
           R"(<Animation id="FireLarge" path="fire3.tga" frames="4" period="400" isLoop="1"/>)",
           R"(<Animation id="FireDying" path="fire4.tga" frames="5" period="500" isLoop="0"/>)",
           R"(<Animation id="Frozen" path="frozen.tga" isLoop="1"/>)",
       }) {
    all.push_back(element);
  }
  return all;
}

// The map fire and the warming fire share these lines, so slot numbers mean the same in both.
const char* const kSlots = "anim0=FireCold\nanim1=FireSmall\nanim2=FireMid\nanim3=FireLarge\nanim4=FireDying\n";

}  // namespace

std::string FireSection(const std::string& name, const std::string& extraKeys) {
  return "[" + name +
         "]\ntype=fire\nsubType=fire\nx=200\ny=150\nboundXS=20\nboundYS=20\nsupportY=15\nparentTagStr=Gate\n" +
         kSlots +
         "isFogArea=1\nfogAreaDeltaX=5\nfogAreaDeltaY=-10\nfogAreaRadius=40\nfogAreaRadius2=30\n"
         "Person_Get_Resource_Time=1000\n0Wood=1\n1Wood=2\n2Wood=3\n3Wood=4\n"
         "childScript=data/obstacles/icons.ini\n" +
         extraKeys;
}

std::string FrozenSection(const std::string& name, const std::string& extraKeys) {
  return "[" + name +
         "]\ntype=frozenPerson\nsubType=frozenWorker\nx=220\ny=120\nboundXS=10\nboundYS=20\nsupportX=4\n"
         "supportY=10\nisObstacle=1\nobstacleXS=10\nobstacleYS=10\nanim0=Frozen\nisFogArea=1\nfogAreaRadius=25\n"
         "Person_Warm_Time=1000\nPerson_Warm_Time_Wood=1\nchildScript=data/person/icons.ini\n" +
         extraKeys;
}

std::string Camp::DefaultWarmingFire() {
  // Wrapping the first literal in std::string is needed, because two plain character pointers
  // cannot be added. No x or y is given.
  return std::string("[Fire]\ntype=fire\nsubType=fire\nboundXS=20\nboundYS=20\n") + kSlots +
         "childScript=data/obstacles/icons.ini\n";
}

Camp::Camp(const std::string& fireSection) {
  // ASSERT_TRUE cannot be used in a constructor, so a failed load is recorded and construction
  // goes on.
  EXPECT_TRUE(Core::AnimationManager().Load(dir.write("animations.xml", animtest::AnimationsXml(CampAnimations())).c_str()));
  dir.write("data/bonus/bonuses.ini", fireSection);
  dir.write("data/obstacles/icons.ini",
            "[fire]\nisList=1\n1=FireHint\n[FireHint]\ntype=icon\nsubType=hint\ny=-30\n");
  dir.write("data/person/icons.ini",
            "[frozenWorker]\nisList=1\n1=FrozenHint\n[FrozenHint]\ntype=icon\nsubType=hint\ny=-40\n");
  // Each camp reuses the same relative paths, so ini text held from an earlier camp must go before
  // these loads.
  iniFreeAll();
  factory->Templates()->Load("data/obstacles/icons.ini");
  factory->Templates()->Load("data/person/icons.ini");
}

}  // namespace firetest
