/*
 * Sets up the town the bonus tests play in, and the map text they load into it. Helpers build the
 * animation elements, the bonus list and a single map section as plain strings. The constructor
 * then loads the animations, writes the bonus list, opens harvesting and adds the barn whose
 * worker carries out the orders. From there a test clicks an object and steps the town until the
 * event it waits for has been sent.
 */
#include "tests/game/map/bonuses/bonus_world.h"

#include "game/core/anim/animation_manager.h"
#include "game/core/controllers/operations_queue.h"
#include "game/map/core/child_templates.h"

namespace bonustest {

namespace {

std::vector<std::string> HoardAnimations() {
  std::vector<std::string> all = workertest::WorldAnimations();
  for (const char* element : {
           R"(<Animation id="MBonus" path="bonus.tga" isLoop="1"/>)",
           R"(<Animation id="BonusEffectADD" path="flash.tga" frames="5" period="500" isLoop="0"/>)",
           R"(<Animation id="ChestIn" path="chest_in.tga" frames="3" period="300" isLoop="0"/>)",
           R"(<Animation id="ChestReady" path="chest.tga" isLoop="1"/>)",
           R"(<Animation id="ChestOpen" path="chest_open.tga" frames="4" period="1000" isLoop="0"/>)",
           R"(<Animation id="ChestOpenShort" path="chest_quick.tga" frames="2" period="200" isLoop="0"/>)",
           R"(<Animation id="ChestOpened" path="chest_opened.tga" isLoop="1"/>)",
           R"(<Animation id="DiamondLook" path="gem.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="SignPost" path="post.tga" isLoop="1"/>)",
           R"(<Animation id="SignBoard" path="board.tga" frames="2" period="400" isLoop="1"/>)",
           R"(<Animation id="TreasureBox" path="box.tga" isLoop="1"/>)",
           R"(<Animation id="TreasureLid" path="lid.tga" isLoop="1"/>)",
           R"(<Animation id="TreasureGlow" path="glow.tga" isLoop="1"/>)",
           R"(<Animation id="Wasp" path="wasp.tga" frames="2" period="100" isLoop="1"/>)",
       }) {
    all.push_back(element);
  }
  return all;
}

// The look is given to the seven diamonds and not to Gem, so a test can pass an unknown look and
// leave the other bonuses as they are. The Stone section has another type and stands among them as
// an entry that is no bonus.
std::string Bonuses(const std::string& look) {
  std::string text =
      "[Wood]\ntype=bonus\nsubType=wood\nresource=Wood\nresourceValue=1\nboundXS=10\nboundYS=10\nsupportY=20\n"
      "anim0=MBonus\nPerson_Get_Resource_Time=500\nlifeTime=4000\nchildScript=data/bonus/icons.ini\n"
      "[Stone]\ntype=simple\nsubType=rock\n"  // no bonus
      "[Gem]\ntype=bonus\nsubType=diamond\nscore=50\nlifeTime=3000\nanim0=MBonus\nsupportY=20\n"
      "childScript=data/bonus/icons.ini\n";
  const char* diamonds[] = {"Diamond1",      "Diamond2",      "Diamond3",     "Diamond4",
                            "DiamondSmall2", "DiamondSmall3", "DiamondSmall4"};
  for (int i = 0; i < 7; ++i) {
    // i runs from 0 to 6, so Diamond1 scores 1 and DiamondSmall4 scores 7; a test can read the
    // chosen index back from the score.
    text += std::string("[") + diamonds[i] + "]\ntype=bonus\nsubType=diamond\nscore=" + std::to_string(i + 1) +
            "\nanim0=" + look + "\n";
  }
  return text;
}

}  // namespace

std::string Section(const std::string& name, const std::string& type, const std::string& subType, Keys extra) {
  Keys keys{{"type", type},
            {"subType", subType},
            {"x", "150"},
            {"y", "100"},
            {"boundXS", "10"},
            {"boundYS", "10"},
            {"supportY", "20"},
            {"anim0", "MBonus"},
            {"Person_Get_Resource_Time", "500"},
            {"childScript", "data/bonus/icons.ini"}};
  // Replacing happens in the map, before any text is written, so a key stands once in the section
  // even when the caller overrides a default.
  for (const auto& [key, value] : extra) keys[key] = value;
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : keys) {
    if (!value.empty()) text += key + "=" + value + "\n";
  }
  return text;
}

Hoard::Hoard(const std::string& diamondLook) {
  EXPECT_TRUE(Core::AnimationManager().Load(
      dir.write("bonus_animations.xml", animtest::AnimationsXml(HoardAnimations())).c_str()));
  dir.write("data/bonus/bonuses.ini", Bonuses(diamondLook));
  // With everything open, a test about a locked resource has to lock it again after building the
  // town.
  for (i32 r = 0; r < kResourceCount; ++r) store.SetHarvestAllowed(r, true);
  AddRealBarn(1);
  worker = Game::gWorkersController->GetWorkerCount() > 0 ? Game::gWorkersController->GetWorker(0) : nullptr;
}

bool Hoard::Order(Map::cObject& object) {
  // A refused click returns false and leaves the queue as it was.
  if (!object.OnClick(true)) return false;
  Game::gOperationsQueue->Enqueue(object.id);
  return true;
}

int Hoard::StepUntilEvent(i32 id, int limit) {
  // An event recorded before the call meets the condition too.
  return StepUntil([&] { return !Events(id).empty(); }, limit);
}

}  // namespace bonustest
