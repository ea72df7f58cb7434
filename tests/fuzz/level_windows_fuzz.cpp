// The level's own windows: the first byte picks which of the shipped files of the statistics,
// the achievement pads, the quest window and the quest dialogs the rest becomes (the others stay
// as shipped). The interface root is made, each quest type is opened in turn and pressed
// through with the skip keys and clicks, the statistics are filled for a won and a lost level
// and skipped, three medals fly in, and everything is updated for 400 steps with keys and drawn
// on the recording device. Every picture and font the input loaded must be given back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "fuzz_support.h"
#include "fx_fuzz_support.h"
#include "held_pictures.h"
#include "game/core/anim/medal_item.h"
#include "game/core/economy/level_result.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/interface_seams.h"
#include "game/ui/interface/quest_wnd.h"
#include "recording_graphics.h"

namespace {

constexpr int kQuestTypes = 16;
constexpr int kQuestSteps = 40;
constexpr int kSteps = 400;
constexpr u32 kKeys[] = {1, 2, 32, 27};

// The files the first byte chooses among; each is otherwise the shipped one.
const char* const kFiles[] = {
    "data/interface/statistics.ini", "data/interface/achievementsInterface.ini", "data/interface/questWnd.ini",
    "data/quest/map.ini",            "data/quest/baloon.ini",                    "data/quest/sledge.ini",
    "data/quest/pick.ini",           "data/quest/key.ini",                       "data/quest/school.ini",
    "data/quest/school2.ini",        "data/quest/school3.ini",                   "data/quest/shaman1.ini",
    "data/quest/shaman2.ini",        "data/quest/snake.ini",
};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

std::vector<std::string>& Shipped() {
  static std::vector<std::string> texts;
  return texts;
}

std::string ReadShipped(const char* name) {
  std::ifstream in(std::string(HV_DATA_DIR) + "/" + (name + 5), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const char* name, const std::string& text) { fuzzsupport::writeFile(name, text.data(), text.size()); }

fuzzsupport::cHeldPictures& startUp() {
  fuzzsupport::startRecordingGraphics();
  auto* held = new fuzzsupport::cHeldPictures;
  for (const char* file : kFiles) Shipped().push_back(ReadShipped(file));
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    for (const char* folder : {"data/interface", "data/quest", "data/fonts"}) std::filesystem::create_directories(folder);
    const std::vector<u8> picture = fxfuzz::Tga(8, 8);
    fuzzsupport::writeFile("data/interface/p.tga", picture.data(), picture.size());
    fuzzsupport::writeFile("data/fonts/f.tga", picture.data(), picture.size());
    write("data/fonts/f.fh", "0 8 1\n65 0 0 6\n");
    write("data/interface/main.ini",
          "[Interface]\nxs=1024\nys=768\nfont=data/fonts/f.tga\n[Fade]\ntype=fade\nxs=1024\nys=768\nfin=128\n"
          "period=100\n");
    write("data/translation.ini", "#STATISTICS_TITLE=Done\n#LEVEL=Level\n");
    held->Sprite("data/interface/p.tga");
    held->Font("data/fonts/f.tga");
  });
  CreateResourceNameTable();
  return *held;
}

void step(UIWnd& root, int i) {
  const u32 key = kKeys[i % 4];
  if (i % 7 == 3) {
    root.OnKeyDown(key, 0);
    root.OnKeyUp(key, 0);
  }
  const u32 at = uiPoint(i * 37 % 1024, i * 23 % 768);
  root.OnMouseMove(i % 11 == 5 ? 1u : 0u, at);
  root.Update(25);
  DeleteRetiredWindows();
  if (i % 10 == 0) {
    grBeginFrame();
    root.Draw();
  }
}

void openQuests(Interface::UIInterface& root) {
  auto* quest = dynamic_cast<Interface::UIQuestWnd*>(FindChildByName(&root, "QuestWnd"));
  for (i32 type = 0; type < kQuestTypes; ++type) {
    root.ShowQuest(type);
    for (int i = 0; i < kQuestSteps; ++i) step(root, i + type);
    if (quest != nullptr && quest->IsOpen()) quest->Close();
    root.Update(25);
  }
  root.pendingQuests.clear();
}

void showStatistics(Interface::UIInterface& root) {
  for (u8 won : {u8(1), u8(0)}) {
    cLevelResult result;
    result.won = won;
    result.tasksScore = 300;
    result.resourcesScore = 120;
    result.walkScore = 40;
    result.timeBonus = won != 0 ? 200 : 0;
    result.eventScore = 660;
    result.previousTotal = 1000;
    result.newTotal = 1660;
    result.inBonusTime = won;
    result.resourceSeen[ResourceStone] = 1;
    root.ShowStatistics(3, u"Ann", result);
    for (int i = 0; i < kQuestSteps; ++i) step(root, i);
    if (UIWnd* ok = FindChildByName(FindChildByName(&root, "Statistics"), "StatisticsOK")) root.OnCommand(ok);
    root.statisticsShown = false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startUp();
  const size_t chosen = size > 0 ? data[0] % kFileCount : 0;
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    for (size_t i = 0; i < kFileCount; ++i) write(kFiles[i], Shipped()[i]);
    fuzzsupport::writeFile(kFiles[chosen], body, bodySize);
    iniFreeAll();
    cResourceStore store;
    gResourceStore = &store;
    CreateGameInterface();
    if (Interface::UIInterface* root = Interface::GetInterface()) {
      openQuests(*root);
      showStatistics(*root);
      const Game::cAchievement medal;
      for (int i = 0; i < 3; ++i) Interface::ShowAchievement(medal, u"medal", {100 * i, 500});
      for (int i = 0; i < kSteps; ++i) step(*root, i);
    }
    DestroyGameInterface();
    DeleteRetiredWindows();
    gResourceStore = nullptr;
    iniFreeAll();
  });
  held.Restore();
  return 0;
}
