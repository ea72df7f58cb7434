/*
 * Shows a level's result as a sequence: the window fades in, then each score line counts up in
 * turn, and a won level ends with a seal and a star. Fill copies the result and starts the fade;
 * Update runs the state machine, where finishing one line reveals the next and sets up its count.
 * All lines share one counter and one fade ramp. A key or the OK button calls SkipToEnd, which
 * writes the final values at once, and a further press closes the window.
 */
#include "game/ui/interface/level_statistics.h"

#include <algorithm>
#include <string>
#include <cmath>

#include "engine/gr/sprite_load.h"
#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/app_text.h"
#include "game/core/util/game_sound.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/widgets/layout.h"

namespace Interface {

namespace {

// The interface root compares senders with this same name to end the statistics, so the two must
// stay equal.
constexpr const char* kOk = "StatisticsOK";
constexpr const char* kBox = "ResourcesBox";
constexpr const char* kPlaced[] = {
    "ResourcesScoreNum", "MileageScore", "MileageScoreNum", "TasksScore", "TasksScoreNum", "TimeScore",
    "TimeScoreNum", "LevelScore", "LevelScoreNum", "TotalScore", "TotalScoreNum", "Level", "LevelNum", "Level2",
    "LevelNum2", "Completed", "PlayerName", "PlayerNamePad", "Title", kOk, "NamePad", "Back"};

// White with the alpha in the top byte: an alpha byte of 128 gives 0x80FFFFFF.
u32 White(f32 alpha) { return 0x00FFFFFFu | (u32(QuestGui::AlphaByte(alpha)) << 24); }

}  // namespace

UILevelStatistics::UILevelStatistics() : statsFade(QuestGui::FinishedRamp()) { okStandIn_.SetSectionName(kOk); }

UILevelStatistics::~UILevelStatistics() {
  if (countSound != nullptr) sndRelease(countSound);
  if (seal.gold != nullptr) grReleaseSprite(seal.gold);
  if (seal.silver != nullptr) grReleaseSprite(seal.silver);
}

void UILevelStatistics::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  CreateLayoutChild(this, file, "GoldSealStar", false);
  CreateLayoutChild(this, file, "SilverSealStar", false);
  if (HasResourceNameTable()) {
    if (UIWnd* box = CreateLayoutChild(this, file, kBox, false)) {
      for (i32 i = 0; i < kResourceCount; ++i) {
        UIWnd* picture = CreateLayoutChild(this, file, GetResourceName(i), false);
        if (picture == nullptr) continue;
        // Hidden until ShowSeenResources finds that the level's result includes this resource.
        picture->SetHidden(true);
        box->AddChild(picture);
      }
    }
  }
  for (const char* name : kPlaced) CreateLayoutChild(this, file, name, true);
  // Remembered because a layout without the button would leave no way to close the window;
  // OnKeyDown then closes it by key.
  hasOk_ = FindChildByName(this, kOk) != nullptr;
  if (!hasOk_) logProblem("%s [%s]: no \"%s\": any key closes the statistics\n", file, section, kOk);
  const std::string gold = iniGetString(file, "GoldSeal", "ignore", "");
  const std::string silver = iniGetString(file, "SilverSeal", "ignore", "");
  if (!gold.empty()) seal.gold = grLoadSprite(gold.c_str(), nullptr, 0);
  if (!silver.empty()) seal.silver = grLoadSprite(silver.c_str(), nullptr, 0);
  seal.start = Point{iniGetInt(file, "Seal", "startX", 0), iniGetInt(file, "Seal", "startY", 0)};
  seal.end = Point{iniGetInt(file, "Seal", "x", 0), iniGetInt(file, "Seal", "y", 0)};
  countSound = sndGet("StatisticsCount", 0);
  // The root finds this window as "Statistics", not by the section it was loaded from.
  SetSectionName("Statistics");
}

void UILevelStatistics::ShowChild(const char* name) {
  if (UIWnd* w = FindChildByName(this, name)) {
    w->SetHidden(false);
    // Forces full alpha and keeps the colour, as the fade may have left the child transparent:
    // 0x40FFFFFF becomes 0xFFFFFFFF.
    w->color |= 0xFF000000u;
  }
}

void UILevelStatistics::SetNumber(const char* name, i32 value) {
  if (UIWnd* w = FindChildByName(this, name)) w->SetTextF("%d", value);
}

void UILevelStatistics::Fill(i32 level, const wchar16* playerName, const cLevelResult& result) {
  SetHidden(false);
  SetNumber("LevelNum", level);
  SetNumber("LevelNum2", level);
  if (UIWnd* name = FindChildByName(this, "PlayerName")) name->SetTextW(playerName != nullptr ? playerName : u"");
  statsResult = result;
  QuestGui::StartRamp(statsFade, kFadeMs, 0.0f, 255.0f);
  statsState = kFading;
  // Everything is hidden first, so that nothing from an earlier level stays visible; the heading
  // for a won or lost level and the fixed parts are then shown again.
  for (int i = 0; i < ChildCount(); ++i) Child(i)->SetHidden(true);
  const char* const wonSet[] = {"Level", "LevelNum", "Completed"};
  const char* const lostSet[] = {"Level2", "LevelNum2"};
  if (statsResult.won != 0) {
    for (const char* n : wonSet) ShowChild(n);
  } else {
    for (const char* n : lostSet) ShowChild(n);
  }
  for (const char* n : {"PlayerName", "PlayerNamePad", "Title", kOk, "Back"}) ShowChild(n);
  seal.state = cStatisticsSeal::kNone;
}

void UILevelStatistics::Count(f32 from, f32 to) {
  statsCounter.current = from;
  statsCounter.target = to;
  // The step scales with the distance, so lines take about the same number of updates whatever
  // their value: 0 to 50 and 0 to 5000 both need about kLineSteps. The pace follows the updates,
  // not dt.
  statsCounter.step = std::fabs(to - from) / kLineSteps;
}

bool UILevelStatistics::CountStep(const char* number) {
  const bool reached = StepTowards(statsCounter);
  UIWnd* w = FindChildByName(this, number);
  if (w != nullptr) w->SetTextF("%d", i32(statsCounter.current));
  // The sound is started again only once it has ended, so it repeats during the count without
  // overlapping itself. It is panned to the middle of the number: x 400 and width 100 give 450.
  // Without the number's window 512 is used.
  if (countSound != nullptr && !sndIsPlaying(countSound)) {
    sndSetLevel(countSound, 1.0f);
    sndSetPan(countSound, GetSoundPan(w != nullptr ? w->x + w->xs / 2 : 512));
    sndStart(countSound, 0);
  }
  return reached;
}

void UILevelStatistics::ShowSeenResources() {
  // Starts at 1, so resource 0 is not shown even though LoadFromIni made a picture for it.
  for (i32 r = 1; r < kResourceCount; ++r)
    if (statsResult.resourceSeen[r] > 0) ShowChild(GetResourceName(r));
  if (UIWnd* box = FindChildByName(this, kBox)) box->Reset();
}

int UILevelStatistics::Update(int dt) {
  if (IsHidden()) return 0;
  const cLevelResult& r = statsResult;
  switch (statsState) {
    case kFading:
      statsFade.Advance(dt);
      // This recolours hidden children too. ShowChild later restores full alpha for each line it
      // reveals.
      for (int i = 0; i < ChildCount(); ++i) Child(i)->SetColor(White(std::min(statsFade.current, 255.0f)));
      if (statsFade.timer.Has(kTimerFinished)) {
        ShowChild("TasksScore");
        ShowChild("TasksScoreNum");
        Count(0, f32(r.tasksScore));
        statsState = kTasks;
      }
      break;
    case kTasks:
      if (CountStep("TasksScoreNum")) {
        ShowChild("ResourcesScoreNum");
        ShowChild(kBox);
        ShowSeenResources();
        Count(0, f32(r.resourcesScore));
        statsState = kResources;
      }
      break;
    case kResources:
      if (CountStep("ResourcesScoreNum")) {
        ShowChild("MileageScoreNum");
        ShowChild("MileageScore");
        Count(0, f32(r.walkScore));
        statsState = kMileage;
      }
      break;
    case kMileage:
      if (CountStep("MileageScoreNum")) {
        ShowChild("TimeScoreNum");
        ShowChild("TimeScore");
        Count(0, f32(r.timeBonus));
        statsState = kTime;
      }
      break;
    case kTime:
      // CountStep stands first, so a zero bonus is still written once before the line is passed.
      if (CountStep("TimeScoreNum") || r.timeBonus == 0) {
        ShowChild("LevelScore");
        ShowChild("LevelScoreNum");
        Count(0, f32(r.eventScore));
        statsState = kLevel;
      }
      break;
    case kLevel:
      if (CountStep("LevelScoreNum")) {
        ShowChild("TotalScoreNum");
        ShowChild("TotalScore");
        // The total starts from the score before this level, not from 0: with 1200 before and 1500
        // now, it counts through 300.
        Count(f32(r.previousTotal), f32(r.newTotal));
        statsState = kTotal;
      }
      break;
    case kTotal:
      if (CountStep("TotalScoreNum")) {
        ShowChild("NamePad");
        if (r.won != 0) {
          seal.Start(kSealMs, r.inBonusTime == 0);
          // The ramp that faded the window in is used again for the name pad. A lost level does
          // not restart it, so there the pad takes the ramp's finished value.
          QuestGui::StartRamp(statsFade, kFadeMs, 0.0f, 255.0f);
          statsState = kSeal;
        } else {
          statsState = kDone;
        }
      }
      break;
    case kSeal:
      if (seal.Advance(dt, true)) {
        ShowChild(r.inBonusTime != 0 ? "GoldSealStar" : "SilverSealStar");
        statsState = kDone;
      }
      break;
    default: break;
  }
  // Tested after the switch, so the pad gets the ramp's alpha in the same update that reveals it,
  // before it can be drawn at the full alpha from ShowChild.
  if (statsState == kSeal || statsState == kDone) {
    statsFade.Advance(dt);
    QuestGui::SetAlpha(FindChildByName(this, "NamePad"), statsFade.current);
  }
  return UIWnd::Update(dt);
}

void UILevelStatistics::SkipToEnd() {
  // Does nothing during the opening fade or once all is shown. The test relies on the states being
  // declared in the order they run.
  if (statsState < kTasks || statsState > kSeal) return;
  const cLevelResult& r = statsResult;
  ShowChild("TasksScore");
  const struct {
    const char* name;
    i32 value;
  } numbers[] = {{"TasksScoreNum", r.tasksScore}, {"ResourcesScoreNum", r.resourcesScore}, {"MileageScoreNum", r.walkScore}};
  for (const auto& n : numbers) {
    ShowChild(n.name);
    // A value of -1 shows the line but leaves its text as it was.
    if (n.value != -1) SetNumber(n.name, n.value);
  }
  ShowSeenResources();
  ShowChild("MileageScore");
  // Without a time bonus this line is left out.
  if (r.timeBonus > 0) {
    ShowChild("TimeScoreNum");
    SetNumber("TimeScoreNum", r.timeBonus);
    ShowChild("TimeScore");
  }
  ShowChild("LevelScore");
  ShowChild("LevelScoreNum");
  SetNumber("LevelScoreNum", r.eventScore);
  ShowChild("TotalScoreNum");
  SetNumber("TotalScoreNum", r.newTotal);
  ShowChild("TotalScore");
  if (r.won != 0) {
    if (seal.state != cStatisticsSeal::kDone) {
      // Starting with 25 and advancing by the same 25 runs the whole seal movement in one call,
      // leaving it at its end position.
      seal.Start(25, r.inBonusTime == 0);
      seal.Advance(25, false);
      seal.state = cStatisticsSeal::kDone;
    }
    ShowChild(r.inBonusTime != 0 ? "GoldSealStar" : "SilverSealStar");
  }
  ShowChild("NamePad");
  statsState = kDone;
}

void UILevelStatistics::Close() {
  SetHidden(true);
  // The base handler is called directly, so the command goes on as if the button had been pressed
  // and the root clears its statistics state.
  UIWnd::OnCommand(&okStandIn_);
}

int UILevelStatistics::OnKeyDown(u32 key, u32 data) {
  if (IsHidden()) return 0;
  // Taken before SkipToEnd changes the state: without an OK button, the first key only completes
  // the numbers and a later one closes.
  const bool wasDone = statsState == kDone;
  if (statsState != kDone) SkipToEnd();
  const int taken = UIWnd::OnKeyDown(key, data);
  if (!hasOk_ && wasDone) Close();
  return taken;
}

int UILevelStatistics::OnKeyUp(u32 key, u32 data) {
  if (IsHidden()) return 0;
  return UIWnd::OnKeyUp(key, data);
}

int UILevelStatistics::OnMouseMove(u32 buttons, u32 position) {
  if (IsHidden()) return 0;
  FocusAt(buttons, position);
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  return UIWnd::OnMouseMove(buttons, position);
}

int UILevelStatistics::OnCommand(UIWnd* sender) {
  // Commands are swallowed during the fade, so they reach neither this window's logic nor the
  // root.
  if (statsState == kFading) return 0;
  if (sender != nullptr && CompareNoCase(sender->GetSectionName(), kOk) == 0) {
    if (statsState != kDone) {
      SkipToEnd();
      // The first press only completes the numbers and is not passed on, as the root would take it
      // for the closing command.
      return 0;
    }
    SetHidden(true);
  }
  return UIWnd::OnCommand(sender);
}

int UILevelStatistics::Draw() {
  if (IsHidden()) return 0;
  UIWnd::Draw();
  // Drawn after the children, so the seal lies on top of them.
  seal.Draw();
  return 0;
}

}  // namespace Interface
