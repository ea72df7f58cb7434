#include "tools/levelrun/runner/level_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <cstdlib>
#include <filesystem>

#include "engine/sys/file.h"
#include "engine/sys/keywords.h"
#include "engine/sys/sys.h"
#include "engine/sys/wndproc.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/workers_skin.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_map.h"
#include "game/core/level/level_paths.h"
#include "game/core/level/level_playback.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/totems/world_totem.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/quest_wnd.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/game_menu.h"
#include "game/ui/menu/logo.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/players_dialog.h"
#include "game/ui/menu/scores.h"
#include "platform/clock.h"
#include "tools/levelrun/runner/level_script.h"
#include "tools/levelrun/runner/walk_script.h"

namespace levelrun {

namespace {

constexpr i32 kStepMs = 25;
// A level still running this long after its whole clock has failed.
constexpr i32 kOvertimeAllowance = 60000;
// Steps that the level may wait for its interface (a modal window) before the run fails.
constexpr i32 kInterfaceWaitSteps = 400;

// The system clock moved by an offset: the program's start reads a chosen time, so each run can
// begin from its own clock seed. A held clock stands still, so the start-up reads exactly the
// time it was held at; sleeping while held moves it on by the sleep, so nothing that waits by
// sleeping hangs. Otherwise sleeping sleeps for real.
class cOffsetClock final : public plat::ClockSource {
public:
  std::uint64_t millis() override {
    if (held.load()) return heldAt.load();
    return std::uint64_t(std::int64_t(Steady()) + offset.load());
  }
  void sleepMillis(std::uint32_t ms) override {
    if (held.load()) heldAt += ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  // Stops the clock at `at` (never earlier than it stands).
  void Hold(std::uint64_t at) {
    heldAt = std::max(at, millis());
    held = true;
  }
  // Lets the clock run on from where it stands.
  void Release() {
    if (!held.load()) return;
    offset = std::int64_t(heldAt.load()) - std::int64_t(Steady());
    held = false;
  }

private:
  static std::uint64_t Steady() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  std::atomic<bool> held{false};
  std::atomic<std::uint64_t> heldAt{0};
  std::atomic<std::int64_t> offset{0};
};

struct cRun {
  cLevelScript script;
  std::FILE* trace = nullptr;
  bool started = false;  // the program's start ran: its shutdown is owed
};

cOffsetClock& TheClock() {
  static cOffsetClock clock;
  return clock;
}

cRun gRun;

// The start-up's own step after GameInit has seeded the generators from the clock.
void (*gOnAppInit)() = nullptr;

void ReleaseClockThenInit() {
  TheClock().Release();
  if (gOnAppInit != nullptr) gOnAppInit();
}

// Holds the clock still from now until GameInit has read its seed (its step onAppInit, which
// every run takes: the runs skip the menus), then lets it run on from there.
void HoldClockUntilSeeded() {
  cAppFlow flow = GetAppFlow();
  if (flow.onAppInit != ReleaseClockThenInit) gOnAppInit = flow.onAppInit;
  flow.onAppInit = ReleaseClockThenInit;
  SetAppFlow(flow);
  TheClock().Hold(TheClock().millis());
}

// EventTipClosed is left out: the tips box closes on clicks, which only a recording has.
void TraceEvent(const cGameEvent& e) {
  if (gRun.trace == nullptr || e.id == EventTipClosed) return;
  const Game::cLevelPlayback* playback = Game::gLevelPlayback;
  const i32 time = playback != nullptr ? playback->modelTime : 0;
  const i32* words = reinterpret_cast<const i32*>(&e);
  std::fprintf(gRun.trace, "%d", time);
  for (i32 i = 0; i < 16; ++i) std::fprintf(gRun.trace, " %d", words[i]);
  if (playback != nullptr && playback->seeded) std::fprintf(gRun.trace, " rng=%08x\n", RandomLcgState());
  else std::fprintf(gRun.trace, " rng=-\n");
}

void TraceEnd(i32 time) {
  const Game::cGameModel* model = Game::gGameModel;
  if (gRun.trace == nullptr || model == nullptr) return;
  const cLevelResult& r = model->result;
  std::fprintf(gRun.trace, "END time=%d state=%d phase=%d won=%d tasks=%d resources=%d walk=%d bonus=%d events=%d used=%d "
                           "inBonus=%d score=%d stock=",
               time, model->state, model->phase, r.won, r.tasksScore, r.resourcesScore, r.walkScore, r.timeBonus,
               r.eventScore, r.timeUsed, r.inBonusTime, model->levelScore.score);
  for (i32 i = 0; i < kResourceCount; ++i)
    std::fprintf(gRun.trace, "%s%d", i > 0 ? "," : "", gResourceStore != nullptr ? gResourceStore->Amount(i) : 0);
  std::fprintf(gRun.trace, " rng=%08x\n", RandomLcgState());
}

// The debug switches of the run, in the run folder's own data/test.ini.
bool WriteSwitches(const cRunOptions& o, const cLevelScript& script) {
  std::string text = "[main]\n";
  const auto set = [&](const char* key, i32 value) { text += std::string(key) + "=" + std::to_string(value) + "\n"; };
  set("Game_No_Menu", 1);
  set("Game_Test_Level", script.level);
  set("Game_Log_On_Playback", 1);
  set("Game_Expert", script.expert ? 1 : 0);
  set("Game_Save", o.mode == RunMode::Record ? 1 : 0);
  set("Game_Playback", o.mode == RunMode::Record ? 0 : 1);
  set("Game_Visible_Playback", o.mode == RunMode::Visible ? 1 : 0);
  set("Game_Playback_Time", o.mode == RunMode::FastThenVisible ? 60 : 0);
  set("Game_Chit", 1);
  return fileWriteAll("data/test.ini", text.data(), text.size()) == text.size();
}

// One draw pass of the screens. No frame is begun: every draw call of the game runs, and the
// renderer makes no pixels.
void DrawPass() {
  if (UIWnd* root = GetScreenRoot()) root->Draw();
}

// A point where the map's pick finds the object (from its centre outward, rows first), outside
// the level's fog; the rounded position when it has none, so the click lands where the object
// stands.
Point PointOnObject(const Map::cObject& object, const cMap* map = gLevelMap) {
  const Point centre = RoundToPoint(object.position.x + f32(object.boundX), object.position.y + f32(object.boundY));
  for (i32 dy = 0; dy < object.boundYS; ++dy) {
    for (i32 dx = 0; dx < object.boundXS; ++dx) {
      for (const Point p : {Point{centre.x + dx, centre.y + dy}, Point{centre.x - dx, centre.y - dy}}) {
        if (map->Pick(p, PickFilter::SkipHidden | PickFilter::Operable) == &object &&
            (map != gLevelMap || !Game::IsUnderFog(p)))
          return p;
      }
    }
  }
  return object.RoundedPosition();
}

void Send(u32 code, uintptr_t key, Point at) { OnWindowMessage(code, key, intptr_t(uiPoint(at.x, at.y))); }

void PressAt(u32 button, Point at) {
  Send(kSysCodeKeyDown, button, at);
  Send(kSysCodeKeyUp, button, at);
}

void PressKey(u32 key) {
  Send(kSysCodeKeyDown, key, Point{});
  Send(kSysCodeKeyUp, key, Point{});
}

// The level-completing word typed, then a key pressed (the view checks the word on a key).
void TypeCompleteWord() {
  for (const char* c = "quobin"; *c != '\0'; ++c) sysTypeChar(u32(*c));
  PressKey('N');
}

// The pointer moved onto the middle of the window, then the left button pressed there.
void ClickWindow(const UIWnd& window) {
  const Point at{window.x + window.xs / 2, window.y + window.ys / 2};
  Send(kSysCodeMouseMove, 0, at);
  PressAt(1, at);
}

// The object a script names: a tag, or "<tag>/<subType>" for one of that object's child icons.
const Map::cObject* FindScriptObject(const std::string& name) {
  if (gLevelMap == nullptr) return nullptr;
  const size_t slash = name.find('/');
  const Map::cObject* object = gLevelMap->FindObjectByTag(HashString(name.substr(0, slash).c_str()));
  if (object == nullptr || slash == std::string::npos) return object;
  return object->FindChildBySubType(name.substr(slash + 1).c_str());
}

// The player's purchase: the plot clicked (its build menu opens), the pages turned until the
// kind's row shows, and its buy button pressed. False when the menu offers no such kind.
bool BuyInBuildMenu(const Map::cObject& place, const std::string& kind, int line) {
  Interface::UIInterface* root = Interface::GetInterface();
  Interface::UIBuildBuildingWnd* menu = root != nullptr ? root->BuildMenu() : nullptr;
  if (menu == nullptr) {
    std::fprintf(stderr, "line %d: there is no build menu\n", line);
    return false;
  }
  if (menu->IsHidden() || menu->buildingPlaceId != place.id) PressAt(1, PointOnObject(place));
  UIWnd* row = FindChildByName(menu, kind.c_str());
  const i32 offers = menu->buildingOptions.Count();
  for (i32 turn = 0; row != nullptr && row->IsHidden() && turn < offers; ++turn) {
    if (const UIWnd* down = FindChildByName(menu, "ArrowDown")) ClickWindow(*down);
  }
  const UIWnd* buy = row != nullptr && !menu->IsHidden() && !row->IsHidden() ? FindChildByName(row, "BuyButton") : nullptr;
  if (buy == nullptr) {
    std::fprintf(stderr, "line %d: the build menu offers no %s\n", line, kind.c_str());
    return false;
  }
  ClickWindow(*buy);
  return true;
}

// The script's commands due at the model time, sent as the player's input: keys and mouse
// messages through the window callback, a purchase through the build menu's buttons.
bool SendDue(size_t& next) {
  const std::vector<cScriptCommand>& commands = gRun.script.commands;
  while (next < commands.size() && commands[next].time == Game::gLevelPlayback->modelTime) {
    const cScriptCommand& s = commands[next++];
    Point at{s.x, s.y};
    const Map::cObject* object = nullptr;
    if (!s.tag.empty()) {
      object = FindScriptObject(s.tag);
      if (object == nullptr) {
        std::fprintf(stderr, "line %d: no object named %s\n", s.line, s.tag.c_str());
        return false;
      }
      at = PointOnObject(*object);
    }
    const u32 button = s.flag != 0 ? 1 : 2;
    switch (s.type) {
      case kCommandStart: PressKey(' '); break;
      case kCommandOperateObject:
      case kCommandClickEmpty: PressAt(button, at); break;
      case kCommandHoverObject:
      case kCommandMoveMouse: Send(kSysCodeMouseMove, 0, at); break;
      case kCommandBuild:
        if (!BuyInBuildMenu(*object, s.building, s.line)) return false;
        break;
      case kCommandCompleteLevel: TypeCompleteWord(); break;
      default: break;
    }
  }
  return true;
}

// A quest dialog the recording opened is closed as the player would close it; the model stands
// while it is open, so how long it stayed does not matter. No input is sent: the trace is the
// model's alone.
void CloseQuestDialog() {
  Interface::UIInterface* root = Interface::GetInterface();
  auto* quest = root != nullptr ? dynamic_cast<Interface::UIQuestWnd*>(FindChildByName(root, "QuestWnd")) : nullptr;
  if (quest == nullptr || !quest->IsOpen()) return;
  quest->Close();
  root->OnCommand(quest);
}

// One 25 ms update of the screens, as the frame loop runs it.
void UpdateStep() {
  if (UIWnd* root = GetScreenRoot()) root->Update(kStepMs);
  DeleteRetiredWindows();
  if (gAppCursor != nullptr) gAppCursor->Update();
}

// The level screen has taken the model's end.
bool LevelEnded() {
  const Game::cGameModel* model = Game::gGameModel;
  return model != nullptr && (model->state == Game::kModelFinished || model->state == Game::kModelGameOver);
}

i32 FullTime() {
  if (gLevelBalance == nullptr) return 0;
  return gLevelBalance->tBonusTime + gLevelBalance->tLevelTime + gLevelBalance->tDarkTime;
}

// Steps until the model reports the level's end; false on a failure.
bool PlayToTheEnd(const cRunOptions& o) {
  Game::cLevelPlayback* playback = Game::gLevelPlayback;
  const i64 limit = i64(FullTime()) + kOvertimeAllowance;
  size_t next = 0;
  i32 waited = 0;
  for (;;) {
    if (o.mode == RunMode::Record && !SendDue(next)) return false;
    const i32 before = playback->modelTime;
    UpdateStep();
    if (o.mode == RunMode::Record) CloseQuestDialog();
    if (LevelEnded()) return true;
    if (Game::gLevelPlayback != playback || Game::gGameView == nullptr) {
      std::fprintf(stderr, "the level was left before its end\n");
      return false;
    }
    const bool visible = playback->playMode == Game::kPlayVisible || playback->playMode == Game::kPlayFinished;
    if (o.mode != RunMode::Record && visible) {
      for (i32 i = 0; i < o.drawsPerStep; ++i) DrawPass();
    }
    waited = playback->modelTime == before ? waited + 1 : 0;
    if (waited > kInterfaceWaitSteps) {
      std::fprintf(stderr, "the level waits for its interface at %d ms\n", playback->modelTime);
      return false;
    }
    if (playback->modelTime > limit) {
      std::fprintf(stderr, "the level did not end within %lld ms\n", static_cast<long long>(limit));
      return false;
    }
  }
}


// The walk's own: the window on top (a hosted dialog over its host, the game menu over the
// level), the named window in it, and one frame of updates and drawing as the frame loop runs
// them.

UIWnd* FindShown(UIWnd* window, const std::string& name);

UIWnd* TopWindow() {
  UIWnd* window = GetCurrentScreen();
  for (;;) {
    UIWnd* hosted = nullptr;
    if (auto* menu = dynamic_cast<Menu::UIMainMenu*>(window)) hosted = menu->OpenDialog();
    else if (auto* players = dynamic_cast<Menu::UIPlayersMenu*>(window)) hosted = players->SubDialog();
    else if (auto* gameMenu = dynamic_cast<Menu::UIGameMenu*>(window)) hosted = gameMenu->dialog.Window();
    else if (window != nullptr && window == Game::gGameView) hosted = FindShown(window, "GameMenu");
    if (hosted == nullptr) return window;
    window = hosted;
  }
}

// The first shown window of that name in the tree, depth first; the book's arrows, which are
// not its children, after its children.
UIWnd* FindShown(UIWnd* window, const std::string& name) {
  if (window == nullptr || window->IsHidden()) return nullptr;
  if (IsWindowNamed(window, name.c_str())) return window;
  for (int i = 0; i < window->ChildCount(); ++i) {
    if (UIWnd* found = FindShown(window->Child(i), name)) return found;
  }
  if (auto* book = dynamic_cast<Menu::UIBook*>(window)) {
    for (UIWnd* arrow : {book->leftArrow.get(), book->rightArrow.get()}) {
      if (UIWnd* found = FindShown(arrow, name)) return found;
    }
  }
  return nullptr;
}

// "logo" for the logo, "level" for a level without the game menu; the game menu only once it
// has slid in (it takes no command before).
bool TopIs(const std::string& file) {
  UIWnd* top = TopWindow();
  if (top == nullptr) return false;
  if (file == "logo") return dynamic_cast<UILogo*>(top) != nullptr;
  if (file == "level") return top == Game::gGameView;
  if (auto* gameMenu = dynamic_cast<Menu::UIGameMenu*>(top)) {
    if (gameMenu->menuState != Menu::UIGameMenu::kShown) return false;
  }
  return top->iniFile == file;
}

void WalkFrame() {
  UpdateStep();
  if (GetScreenRoot() == nullptr) return;
  cLoadingThreadSync& sync = LoadingThreadSync();
  if (!sync.running) {
    RenderFrame();
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(sync.renderMutex);
  RenderFrame();
}

// Updates until the condition holds, at most limit of them; false (named on stderr) past it.
// Updates while the level-loading thread runs are not counted (the thread takes real time),
// within a bound of real time.
template <class Condition>
bool WalkUntil(const cWalkStep& step, Condition holds) {
  constexpr auto kLoadingBound = std::chrono::seconds(120);
  const auto start = std::chrono::steady_clock::now();
  for (i32 i = 0; i < step.limit && std::chrono::steady_clock::now() - start < kLoadingBound;) {
    if (holds()) return true;
    if (GetScreenRoot() == nullptr) break;
    const bool loading = LoadingThreadSync().running;
    WalkFrame();
    if (loading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    else ++i;
  }
  if (holds()) return true;
  std::fprintf(stderr, "line %d: %s %s not met\n", step.line, step.command.c_str(), step.argument.c_str());
  return false;
}

// A lesson the walk has left at a model time: its script, its playback and the next command.
struct cWalkLevel {
  std::string script;
  Game::cLevelPlayback* playback = nullptr;
  size_t next = 0;
};
cWalkLevel gWalkLevel;

// The lesson's commands at their model times from the level's start (or from where the same
// script was left, when its level still runs) until it ends or reaches the step's model time.
bool WalkLevel(const cWalkStep& step) {
  const bool resumed = gWalkLevel.playback != nullptr && gWalkLevel.script == step.argument &&
                       gWalkLevel.playback == Game::gLevelPlayback && Game::gGameView != nullptr;
  if (!resumed) {
    std::string error;
    if (!LoadLevelScript(step.argument, gRun.script, error)) {
      std::fprintf(stderr, "line %d: %s: %s\n", step.line, step.argument.c_str(), error.c_str());
      return false;
    }
    const cWalkStep arrival{.command = step.command, .argument = step.argument, .limit = 2000, .line = step.line};
    if (!WalkUntil(arrival, [] { return Game::gGameView != nullptr && GetCurrentScreen() == Game::gGameView; }))
      return false;
    gWalkLevel = {step.argument, Game::gLevelPlayback, 0};
  }
  Game::cLevelPlayback* playback = Game::gLevelPlayback;
  const i64 limit = i64(FullTime()) + kOvertimeAllowance;
  i32 waited = 0;
  while (!LevelEnded()) {
    if (Game::gLevelPlayback != playback || playback == nullptr) {
      std::fprintf(stderr, "line %d: the level was left before its end\n", step.line);
      return false;
    }
    if (step.until >= 0 && playback->modelTime >= step.until) return true;
    if (!SendDue(gWalkLevel.next)) return false;
    const i32 before = playback->modelTime;
    WalkFrame();
    // The quest dialogs the lesson opens are closed as its recording closed them.
    CloseQuestDialog();
    waited = playback->modelTime == before ? waited + 1 : 0;
    if (waited > kInterfaceWaitSteps) {
      std::fprintf(stderr, "line %d: the level waits for its interface at %d ms\n", step.line, playback->modelTime);
      return false;
    }
    if (playback->modelTime > limit) {
      std::fprintf(stderr, "line %d: the level did not end within %lld ms\n", step.line, static_cast<long long>(limit));
      return false;
    }
  }
  gWalkLevel = {};
  return true;
}

bool WalkFailed(const cWalkStep& step, const std::string& why) {
  std::fprintf(stderr, "line %d: %s\n", step.line, why.c_str());
  return false;
}

bool SetSwitchNamed(const cWalkStep& step) {
  for (i32 i = 0; i < kDebugSwitchCount; ++i) {
    if (step.argument != DebugSwitchKey(i)) continue;
    SetDebugSwitch(DebugSwitch(i), i16(step.value));
    return true;
  }
  return WalkFailed(step, "no debug switch " + step.argument);
}

// The pointer onto the world map's shown totem of the level, then the left button there.
bool ClickTotem(const cWalkStep& step) {
  const i32 level = std::atoi(step.argument.c_str());
  for (i32 i = 0; gWorldMap != nullptr && i < gWorldMap->Count(); ++i) {
    const auto* totem = dynamic_cast<const Map::cTotemForWorldMap*>(gWorldMap->At(i));
    if (totem == nullptr || totem->level != level) continue;
    if (totem->Has(Map::ObjectFlags::Hidden)) return WalkFailed(step, "the totem of level " + step.argument + " is hidden");
    const Point at = PointOnObject(*totem, gWorldMap);
    Send(kSysCodeMouseMove, 0, at);
    PressAt(1, at);
    return true;
  }
  return WalkFailed(step, "the world map has no totem of level " + step.argument);
}

bool PlaysLevel(i32 level) {
  return Game::gGameView != nullptr && GetCurrentScreen() == Game::gGameView && Game::gLevelPlayback != nullptr &&
         CurrentLevelNumber() == level;
}

bool SameName(const wchar16* a, const wchar16* b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a == *b;
}

// The final score table on top was entered with the profile's score of the level (not 0): it
// holds the current player's row with that score, or the score is below the table's last row
// and earned no place.
bool ShowsScore(const cWalkStep& step) {
  const auto* scores = dynamic_cast<const Menu::UIScores*>(TopWindow());
  if (scores == nullptr || scores->mode != Menu::UIScores::kFinal) return WalkFailed(step, "no final score table on top");
  const i32 score = gPlayerList.Profile().GetScore(std::atoi(step.argument.c_str()));
  if (score == 0) return WalkFailed(step, "the player has no score after level " + step.argument);
  const cHighScores& table = scores->table;
  const wchar16* name = gPlayerList.GetName(gPlayerList.CurrentIndex()).text;
  for (i32 i = 0; i < table.Count(); ++i) {
    if (table.Get(i).value == score && SameName(table.Get(i).name.text, name)) return true;
  }
  if (table.Count() > 0 && score < table.Get(table.Count() - 1).value) return true;
  return WalkFailed(step, "the table has no row of the player with the score " + std::to_string(score));
}

bool WalkStep(const cWalkStep& step) {
  if (step.command == "scored") return ShowsScore(step);
  if (step.command == "switch") return SetSwitchNamed(step);
  if (step.command == "totem") return ClickTotem(step);
  if (step.command == "playing") return WalkUntil(step, [&] { return PlaysLevel(std::atoi(step.argument.c_str())); });
  if (step.command == "skin") {
    if (CurrentWorkersSkin() == std::atoi(step.argument.c_str())) return true;
    return WalkFailed(step, "the workers wear skin " + std::to_string(CurrentWorkersSkin()));
  }
  if (step.command == "wait") return WalkUntil(step, [&] { return TopIs(step.argument); });
  if (step.command == "shown") return WalkUntil(step, [&] { return FindShown(TopWindow(), step.argument) != nullptr; });
  if (step.command == "exit") return WalkUntil(step, [] { return GetScreenRoot() == nullptr; });
  if (step.command == "level") return WalkLevel(step);
  if (step.command == "run") {
    for (i32 i = 0; i < step.limit && GetScreenRoot() != nullptr; ++i) WalkFrame();
  } else if (step.command == "key") {
    PressKey(u32(std::atoi(step.argument.c_str())));
  } else if (step.command == "text") {
    for (char c : step.argument) Send(kSysCodeChar, static_cast<unsigned char>(c), Point{});
  } else if (step.command == "click") {
    const UIWnd* target = FindShown(TopWindow(), step.argument);
    if (target == nullptr) {
      std::fprintf(stderr, "line %d: no shown window %s\n", step.line, step.argument.c_str());
      return false;
    }
    ClickWindow(*target);
  }
  DeleteRetiredWindows();
  return true;
}

}  // namespace

const char* RunModeName(RunMode mode) {
  switch (mode) {
    case RunMode::Record: return "record";
    case RunMode::Fast: return "fast";
    case RunMode::Visible: return "visible";
    case RunMode::FastThenVisible: return "fast-then-visible";
  }
  return "";
}

bool ParseRunMode(const std::string& name, RunMode& mode) {
  for (RunMode m : {RunMode::Record, RunMode::Fast, RunMode::Visible, RunMode::FastThenVisible}) {
    if (name == RunModeName(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

bool StartLevelRun(const cRunOptions& o) {
  std::string error;
  if (!LoadLevelScript(o.script, gRun.script, error)) {
    std::fprintf(stderr, "%s: %s\n", o.script.c_str(), error.c_str());
    return false;
  }
  if (o.mode != RunMode::Record && !fileExists(Game::kRecordingFile)) {
    std::fprintf(stderr, "%s is missing: a replay needs a recording (--mode record first)\n", Game::kRecordingFile);
    return false;
  }
  const cLevelPath ownSwitches = GetLevelTestIniPath(gRun.script.level);
  if (fileExists(ownSwitches.Text())) {
    std::fprintf(stderr, "%s would replace the run's switches\n", ownSwitches.Text());
    return false;
  }
  if (!WriteSwitches(o, gRun.script)) {
    std::fprintf(stderr, "data/test.ini cannot be written\n");
    return false;
  }
  gRun.trace = std::fopen(o.trace.c_str(), "wb");
  if (gRun.trace == nullptr) {
    std::fprintf(stderr, "%s cannot be written\n", o.trace.c_str());
    return false;
  }
  plat::clockSetSource(&TheClock());
  InstallGameFlow();
  HoldClockUntilSeeded();
  if (sysInit() != 0) {
    std::fprintf(stderr, "the program could not start\n");
    TheClock().Release();
    return false;
  }
  gRun.started = true;
  // The timer starts at the held time: the start-up's seed reads exactly o.clockSeed.
  TheClock().Hold(TheClock().millis() + o.clockSeed);
  SetEventSendHook(TraceEvent);
  GameInit();
  TheClock().Release();  // had the start-up taken another way
  if (Game::gLevelPlayback != nullptr && Game::gGameModel != nullptr && Game::gGameView != nullptr &&
      GetCurrentScreen() == Game::gGameView)
    return true;
  std::fprintf(stderr, "level %d did not load\n", gRun.script.level);
  return false;
}

bool PlayLevelRun(const cRunOptions& o) { return PlayToTheEnd(o); }

void EndLevelRun(bool ended) {
  if (ended && Game::gLevelPlayback != nullptr) TraceEnd(Game::gLevelPlayback->modelTime);
  SetEventSendHook(nullptr);
  if (gRun.started) {
    GameShutdown();
    sysDone();
    gRun.started = false;
  }
  plat::clockSetSource(nullptr);
  if (gRun.trace != nullptr) std::fclose(gRun.trace);
  gRun.trace = nullptr;
}

int RunLevel(const cRunOptions& o) {
  if (!StartLevelRun(o)) {
    EndLevelRun(false);
    return 2;
  }
  const bool ended = PlayLevelRun(o);
  EndLevelRun(ended);
  return ended ? 0 : 1;
}

int RunWalk(const std::string& script, const std::string& afterWait) {
  std::vector<cWalkStep> steps;
  std::string error;
  if (!LoadWalkScript(script, steps, error)) {
    std::fprintf(stderr, "%s: %s\n", script.c_str(), error.c_str());
    return 2;
  }
  // A level script is named from the walk's folder.
  const std::filesystem::path folder = std::filesystem::path(script).parent_path();
  for (cWalkStep& step : steps) {
    if (step.command == "level" && std::filesystem::path(step.argument).is_relative())
      step.argument = (folder / step.argument).string();
  }
  plat::clockSetSource(&TheClock());
  InstallGameFlow();
  if (sysInit() != 0) {
    std::fprintf(stderr, "the program could not start\n");
    plat::clockSetSource(nullptr);
    return 2;
  }
  gRun.started = true;
  GameInit();
  bool met = true;
  i32 waits = 0;
  for (const cWalkStep& step : steps) {
    met = WalkStep(step);
    if (!met) break;
    if (step.command == "wait" && !afterWait.empty()) {
      setenv("HV_WALK_WAIT", std::to_string(++waits).c_str(), 1);
      if (std::system(afterWait.c_str()) != 0) std::fprintf(stderr, "line %d: \"%s\" failed\n", step.line, afterWait.c_str());
    }
  }
  const bool ended = met && GetScreenRoot() == nullptr;
  if (met && !ended) std::fprintf(stderr, "the walk ended with the program still running\n");
  EndLevelRun(false);
  return ended ? 0 : 1;
}

}  // namespace levelrun
