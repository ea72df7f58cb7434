// What a level tells the player, from its files: the first byte picks which file the rest
// becomes (tips.ini, a level's sounds.ini, fx.ini, achievements.ini or ach_counters.ini; the
// other files are the target's samples). The sounds controller loads, hears every event and runs
// switched on and off; the thunder controller makes its bolts and meteors from the effects file
// and hears its events; the achievements manager loads, awards, lays out, hovers and draws
// every book page on the recording device. Everything is freed after each input.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "game/core/achievements/achievements.h"
#include "game/core/achievements/hint_wnd.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/controllers/sounds_controller.h"
#include "game/core/controllers/thunder_controller.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/core/object_factory.h"
#include "recording_graphics.h"
#include "tips_fuzz_part.h"

namespace {

enum Pick : u8 { kTips, kSounds, kFx, kAchievements, kCounters, kPicks };

const char* const kSampleAchievements =
    "[Icon0]\nanim=Icon\ntype=#T\nname=#N\n[Icon1]\nanim=Icon\n[Icon22]\nanim=Missing\n"
    "[Book]\ncolsCount=2\nrowsCount=3\npadX=100\npadY=100\ndeltaX=300\ndeltaY=150\ndeltaMedal=60\n"
    "medalOffsetX=20\nmedalOffsetY=10\n[HintFrame]\ntype=frame\nx=30\ny=-100\nxs=200\nys=80\n"
    "left=data/p.tga\nup=data/p.tga\ncenter=data/p.tga\ncorner=data/p.tga\n"
    "[MedalKind]\ntype=colorText\nx=10\ny=10\nxs=180\nys=20\n[MedalInfo]\ntype=colorText\nx=10\ny=40\n";
const char* const kSampleCounters = "[ach0]\n0=1\n1=5\n2=9\n[ach1]\n0=0\n[ach2]\n2=3\n";

std::vector<u8> Tga(int w, int h) {
  std::vector<u8> out(18, 0);
  out[2] = 2;
  out[12] = u8(w);
  out[14] = u8(h);
  out[16] = 32;
  out[17] = 0x20;
  for (int i = 0; i < w * h * 4; ++i) out.push_back(u8(i * 37));
  return out;
}

void Write(const std::string& name, const std::string& text) {
  fuzzsupport::writeFile(name.c_str(), text.data(), text.size());
}

void InstallOnce() {
  static bool done = [] {
    fuzzsupport::startRecordingGraphics();
    fuzzsupport::inFolder(fuzzsupport::folder(), [] {
      for (const char* dir : {"data", "data/interface", "data/fx", "data/maps", "data/tips"}) {
        std::filesystem::create_directories(fuzzsupport::folder() + "/" + dir);
      }
      const std::vector<u8> picture = Tga(8, 8);
      fuzzsupport::writeFile("data/p.tga", picture.data(), picture.size());
      // The registry's animations name no picture file (a picture it loaded would stay for the
      // run); the hint window's frame loads and gives back its pictures within each input.
      Write("animations.xml",
            "<A><Animation id=\"Medal_Bronze\" path=\"data/none.tga\"/><Animation id=\"Medal_Silver\" "
            "path=\"data/none.tga\"/><Animation id=\"Medal_Gold\" path=\"data/none.tga\"/>"
            "<Animation id=\"Icon\" path=\"data/none.tga\"/></A>");
      fuzzsupport::check(Core::AnimationManager().Load("animations.xml"), "the registry of the target loads");
      // Its empty pictures go before the leak check at exit, as at the game's shutdown.
      std::atexit([] { Core::AnimationManager().DropSprites(); });
      Write("data/translation.ini", "#T=Gather \n#N=wood\n#MEDAL_GOLD=Gold\n");
      gObjectFactory = new cObjectFactory();
    });
    return true;
  }();
  (void)done;
}

cGameEvent Event(i32 id, i32 objectId, i32 value) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.objectId = objectId;
  e.value = value;
  e.x = id * 13 - 200;
  e.x2 = id * 7;
  return e;
}

void RunSounds(const std::string& file) {
  RandomLcgSeed(7);
  Game::cSoundsController sounds;
  sounds.output.play = [](const char* name) { fuzzsupport::check(name != nullptr, "a sound name"); };
  sounds.output.playAt = [](const char* name, i32) { fuzzsupport::check(name != nullptr, "a sound name"); };
  sounds.LoadAmbientSounds(file.c_str());
  for (const Game::cAmbientSound& a : sounds.ambient) fuzzsupport::check(a.timer.period >= 0, "a pause of 0 or more");
  for (int pass = 0; pass < 2; ++pass) {
    sounds.enabled = pass == 0;
    for (i32 id = 0; id < kGameEventCount; ++id) sounds.OnEvent(Event(id, -1, id % 2));
    for (int step = 0; step < 200; ++step) sounds.Update(25);
  }
}

void RunThunder() {
  RandomLcgSeed(11);
  cMap map;
  gLevelMap = &map;
  const i32 chances[5] = {50, 50, 0, 0, 0};
  Game::cThunderController thunder(chances);
  thunder.starters.strike = [](Map::cObject&, Point, i32, bool) { return true; };
  thunder.starters.launch = [](Map::cObject& o, Point, bool, i32) { return (o.id & 1) != 0; };
  for (int i = 0; i < 3; ++i) {
    thunder.StrikeThunder({500, 500}, -1, i == 1);
    thunder.LaunchMeteor({100, 100}, map.Count() > 0 ? map.At(0)->id : -1, i == 2);
  }
  for (i32 id : {EventLevelBegun, EventRainStarted, EventSnowStarted, EventRainEnded, EventSnowEnded}) {
    thunder.OnEvent(Event(id, -1, 0));
  }
  for (int step = 0; step < 100; ++step) thunder.Update(250);
  map.Clear();
  gLevelMap = nullptr;
}

void RunAchievements() {
  Game::cAchievements manager;
  manager.Init();
  i32 counters[Game::kAchievementCount] = {};
  for (int e = 0; e < 60; ++e) {
    const i32 a = e % 25 - 1;
    if (a >= 0 && a < Game::kAchievementCount) counters[a] += e;
    manager.CountProgress(a, a >= 0 && a < Game::kAchievementCount ? counters[a] : e, {e, e});
    fuzzsupport::check(manager.MedalLevel(a) >= 0 && manager.MedalLevel(a) <= 3, "a medal level of 0 to 3");
  }
  manager.LayoutBook(counters);
  for (i32 page = -1; page < 5; ++page) {
    for (i32 c = -1; c <= 2; ++c) {
      for (i32 r = -1; r <= 3; ++r) {
        for (i32 m = 0; m < Game::kMedalKinds; ++m) {
          manager.pointer = manager.MedalPoint(c, r, m);
          manager.UpdateBook(page, 25);
        }
      }
    }
    grBeginFrame();
    manager.DrawBook(page);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  if (size == 0) return 0;
  InstallOnce();
  const u8 pick = data[0] % kPicks;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    iniFreeAll();
    Write(Game::cAchievements::kFile, pick == kAchievements ? text : kSampleAchievements);
    Write(Game::cAchievements::kCountersFile, pick == kCounters ? text : kSampleCounters);
    Write(Game::cThunderController::kFxFile,
          pick == kFx ? text : "[Thunder]\ntype=thunder\n[Meteor]\ntype=meteor\nvel=300\n");
    switch (pick) {
      case kTips: tipsfuzz::FuzzTipsFile(data + 1, size - 1); break;
      case kSounds:
        Write("data/maps/sounds.ini", text);
        RunSounds("data/maps/sounds.ini");
        break;
      case kFx: RunThunder(); break;
      default: RunAchievements(); break;
    }
    iniFreeAll();
  });
  return 0;
}
