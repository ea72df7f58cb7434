// The model's reaction to game events: its own reactions, flying messages, score and
// achievement counters.
#include <cstdio>

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"
#include "game/core/util/name_hash.h"

namespace Game {

namespace {

constexpr const char* kTranslationFile = "data/translation.ini";

// The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and fails like an
// index that is too large.
bool IsResource(i32 i) { return u32(i) < u32(kResourceCount); }

bool KeyIs(u32 key, const char* word) { return key == HashString(word); }

// Without the hook no task counts as completed before, so each completion scores.
bool TaskCompletedBefore(u32 idKey) {
  bool (*completedBefore)(u32) = LevelHooks().tasks.completedBefore;
  return completedBefore != nullptr && completedBefore(idKey);
}

// The achievement counter of an animal or wasp flock by its subtype; -1 for others.
i32 CreatureAchievement(u32 subType) {
  // The position in this table fixes the counter: wasps count into 12, boar into 14, snowLeopard
  // into 17. Reordering the names would move counts to other achievements.
  static constexpr const char* kCreatures[6] = {"wasps", "snake", "boar", "goat", "bear", "snowLeopard"};
  for (i32 i = 0; i < 6; ++i) {
    if (KeyIs(subType, kCreatures[i])) return 12 + i;
  }
  return -1;
}

// The translation key of the message an event shows; null when it shows none (or a "+" one).
const char* FlyingMessageKey(const cGameEvent& e) {
  switch (e.id) {
    case EventObjectRepaired: return "#FLYING_MESSAGE_OBJECT_REPAIRED";
    case EventFireSourceOut: return "#FLYING_MESSAGE_OBJECT_PUT_OUT_FIRE";
    // A non-zero value keeps upgrades and new buildings silent; AddScore gives no points for them
    // under the same condition.
    case EventBuildingUpgraded: return e.value == 0 ? "#FLYING_MESSAGE_OBJECT_UPGRADED" : nullptr;
    case EventBuildingBuilt: return e.value == 0 ? "#FLYING_MESSAGE_OBJECT_BUILD" : nullptr;
    case EventBuildingWarmed:
    case EventWorkerWarmed: return "#FLYING_MESSAGE_WARMED";
    case EventBonusPicked:
      if (KeyIs(e.subType, "chest") || KeyIs(e.subType, "harvestOption") || KeyIs(e.subType, "treasure"))
        return "#FLYING_MESSAGE_TREASURE_FOUND";
      // Every other picked bonus ends here, creatures included.
      return "#FLYING_MESSAGE_OBSTACLE_REMOVED";
    case EventFieldStageDone: return "#FLYING_MESSAGE_VEGETABLE_FIELD_POURED";
    default: return nullptr;
  }
}

// "+" and the decimal amount.
void PlusText(i32 amount, wchar16 (&text)[16]) {
  // The longest text, "+-2147483648", takes 12 characters and the terminator, so it fits both
  // 16-element buffers.
  char narrow[16];
  std::snprintf(narrow, sizeof narrow, "+%d", amount);
  i32 i = 0;
  for (; narrow[i] != '\0'; ++i) text[i] = wchar16(u8(narrow[i]));
  text[i] = 0;
}

}  // namespace

// Resources use their own index as the counter, creatures 12 to 17, and the single counters 18 to
// 22 follow. A barn upgrade goes to counter 0, which resource index 0 would also use. Only a
// resource event carries its own amount; the others count 1.
bool AchievementFor(const cGameEvent& e, i32& index, i32& amount) {
  amount = 1;
  index = -1;
  switch (e.id) {
    case EventResourceAdded:
      if (e.value != 0 && IsResource(e.resource)) {
        index = e.resource;
        amount = e.amount;
      }
      break;
    case EventBuildingUpgraded:
      // Only upgrades with value 0 count, barn or not; otherwise index stays -1.
      if (e.value == 0) index = KeyIs(e.subType, "barn") ? 0 : 20;
      break;
    case EventBonusPicked: index = CreatureAchievement(e.subType); break;
    case EventFireSourceOut: index = KeyIs(e.type, "lava") ? -1 : 18; break;
    case EventObjectRepaired: index = KeyIs(e.type, "building") ? 19 : -1; break;
    case EventShopBuilt: index = 21; break;
    case EventTotemLit: index = 22; break;
    default: break;
  }
  // Callers index the counter array with the result, so this range test is what keeps -1 and too
  // large resource indexes out of it. Both outputs are written even when false is returned.
  return index >= 0 && index < kAchievementCount;
}

// The model's own reaction runs first and may change the state: EventAllTasksCompleted moves it to
// kModelLevelDone, which still scores. Once the model awaits totems or the level is over, score
// and counters are frozen, while flying messages still appear.
void cGameModel::OnEvent(const cGameEvent& e) {
  const cLevelHooks& hooks = LevelHooks();
  switch (e.id) {
    case EventAllTasksCompleted: LevelDone(); break;
    case EventIconClicked: OnIconClicked(e); break;
    case EventResourceAdded:
      // Marked whatever the event's value is, unlike the score and the counters, which skip
      // additions with value 0.
      if (IsResource(e.resource)) result.resourceSeen[e.resource] = 1;
      break;
    case EventObjectUnreachable:
    case EventOrderUnaffordable:
    case EventUpgradeUnaffordable:
    case EventBonusClickRefused:
    case EventShamanOrdered:
    case EventTotemNeedsWells:
      if (hooks.hints.show != nullptr) hooks.hints.show(e);
      break;
    default: break;
  }
  ShowFlyingMessage(e);
  if (state == kModelPlaying || state == kModelLevelDone) {
    AddScore(e);
    CountAchievements(e);
  }
}

void cGameModel::OnIconClicked(const cGameEvent& e) {
  // Only a command that HandleIconCommand answers with true enters the queue.
  if (HandleIconCommand(e.secondId, e.objectId, e.extra[0] != 0)) {
    const cLevelHooks::Queue& queue = LevelHooks().queue;
    if (queue.add != nullptr) queue.add(e.secondId);
  }
}

void cGameModel::AddScore(const cGameEvent& e) {
  const bool building = KeyIs(e.type, "building");
  cLevelScore& s = levelScore;
  switch (e.id) {
    case EventTaskCompleted:
      // A collect task completes again after it fell back: it scores once.
      if (TaskCompletedBefore(u32(e.value))) break;
      s.AddScore(scoreValues.At(kScoreTaskCompleted));
      AddClamped(s.tasksCompleted, 1);
      break;
    case EventObjectRepaired:
      s.AddScore(scoreValues.At(building ? kScoreBuildingRepaired : kScoreObjectRepaired));
      break;
    case EventFireSourceOut:
      s.AddScore(scoreValues.At(building ? kScoreBuildingFireRemoved : kScoreFireRemoved));
      break;
    case EventBuildingUpgraded:
      if (e.value == 0) s.AddScore(scoreValues.At(kScoreBuildingUpgraded));
      break;
    case EventBuildingBuilt:
      if (e.value == 0) s.AddScore(scoreValues.At(kScoreBuildingBuilt));
      break;
    case EventBuildingWarmed: s.AddScore(scoreValues.At(kScoreBuildingWarmed)); break;
    case EventWorkerWarmed: s.AddScore(scoreValues.At(kScoreWorkerWarmed)); break;
    case EventWorkerToHospital: s.AddScore(scoreValues.At(kScoreWorkerCured)); break;
    case EventResourceAdded:
      if (e.value == 0) break;
      // The amount goes into the statistics only; the score is a flat value per event. Gaining 5
      // units in one event adds 5 to gained but kScoreResourceHarvested just once. Spending works
      // the same way.
      if (IsResource(e.resource)) AddClamped(s.gained[e.resource], e.amount);
      s.AddScore(scoreValues.At(kScoreResourceHarvested));
      break;
    case EventResourceSpent:
      if (e.value == 0) break;
      if (IsResource(e.resource)) AddClamped(s.spent[e.resource], e.amount);
      s.AddScore(scoreValues.At(kScoreResourceSpent));
      break;
    // The points come with the event itself, not from the score table.
    case EventBonusScorePicked: s.AddScore(e.value); break;
    case EventProductionCollected: s.AddScore(scoreValues.At(kScoreResourceBroughtToBuilding)); break;
    default: break;
  }
}

void cGameModel::CountAchievements(const cGameEvent& e) {
  if (achievementCounters == nullptr) return;
  i32 index = 0;
  i32 amount = 0;
  if (!AchievementFor(e, index, amount)) return;
  // Added before the hook is called, so the hook receives the new total.
  AddClamped(achievementCounters[index], amount);
  const cLevelHooks::Achievements& achievements = LevelHooks().achievements;
  if (achievements.countProgress != nullptr) achievements.countProgress(index, achievementCounters[index], Point{e.x, e.y});
}

void cGameModel::ShowFlyingMessage(const cGameEvent& e) {
  void (*show)(Point, const wchar16*, const char*) = LevelHooks().effects.flyingMessage;
  if (show == nullptr || !LevelMapExists()) return;
  const Point at{e.x, e.y};
  wchar16 plus[16];
  // Handled before the name table is tested, because a plain number needs no resource name.
  if (e.id == EventBonusScorePicked) {
    PlusText(e.value, plus);
    show(at, plus, nullptr);
    return;
  }
  if (!HasResourceNameTable()) return;
  if (e.id == EventWorkerSentHome) {
    // An amount below 1 would show a "+0" or a negative number, and without a resource there is no
    // animation to name.
    if (e.resource == kNoResource || !IsResource(e.resource) || e.amount < 1) return;
    char animation[64];
    // The animation is named after the resource, and a name too long for the buffer is cut at 63
    // characters. An amount of 3 shows "+3" with it.
    std::snprintf(animation, sizeof animation, "%s_Flying", GetResourceName(e.resource));
    PlusText(e.amount, plus);
    show(at, plus, animation);
    return;
  }
  const char* key = FlyingMessageKey(e);
  if (key != nullptr) show(at, iniGetKeyW(kTranslationFile, key), nullptr);
}

}  // namespace Game
