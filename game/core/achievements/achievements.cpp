/*
 * Keeps the medal state of the achievements: it reads icons, texts and thresholds from ini files,
 * turns counter values into medal levels and reports a newly won medal through a hook. Init must
 * run first, as it fills the tables that the lookups index. SetProgress then sets the starting
 * levels silently, and CountProgress measures later values against them, so a medal already held
 * is not announced again.
 */
#include "game/core/achievements/achievements.h"

#include <cstdio>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/achievements/hint_wnd.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/translate.h"

namespace Game {

cAchievements* gAchievements = nullptr;

cAchievementHooks& AchievementHooks() {
  static cAchievementHooks hooks;
  return hooks;
}

namespace {

constexpr const char* kMedalIds[kMedalKinds] = {"Medal_Bronze", "Medal_Silver", "Medal_Gold"};
constexpr const char* kMedalTexts[kMedalKinds] = {"#MEDAL_BRONZE", "#MEDAL_SILVER", "#MEDAL_GOLD"};
// Passed as the default when a key is read; getting it back tells an absent key from one that
// holds 0.
constexpr const char* kMissing = "\x01";

const cAnimation* Prototype(const char* id) {
  return id[0] != '\0' ? Core::AnimationManager().Get(id) : nullptr;
}

std::u16string Translated(const char* key) { return key[0] != '\0' ? std::u16string(Translate(key)) : u""; }

std::u16string Decimal(i32 value) {
  const std::string digits = std::to_string(value);
  // Decimal digits and the minus sign are ASCII, so widening char by char gives correct UTF-16.
  return std::u16string(digits.begin(), digits.end());
}

std::string Numbered(const char* prefix, i32 i) { return prefix + std::to_string(i); }

f32 RadiusOf(const cAnimation* medal) {
  if (medal == nullptr || medal->sprite == nullptr) return 0.0f;
  // Half the shorter side of one frame, so the circle stays inside the picture: 64 x 50 gives 25.
  const i32 halfW = medal->sprite->width / 2;
  const i32 halfH = medal->sprite->frameHeight / 2;
  return f32(halfW < halfH ? halfW : halfH);
}

}  // namespace

cAchievements::cAchievements() = default;
cAchievements::~cAchievements() = default;

void cAchievements::Init() {
  for (i32 m = 0; m < kMedalKinds; ++m) {
    medalAnims[m] = Prototype(kMedalIds[m]);
    medalNames[m] = Translated(kMedalTexts[m]);
  }
  iconIds.clear();
  iconAnims.clear();
  typeTexts.clear();
  nameTexts.clear();
  for (i32 i = 0; i < kAchievementCount; ++i) {
    const std::string section = Numbered("Icon", i);
    iconIds.push_back(iniGetString(kFile, section.c_str(), "anim", ""));
    // Null marks a picture not yet loaded; Icon fills the slot on first use.
    iconAnims.push_back(nullptr);
    typeTexts.push_back(Translated(iniGetString(kFile, section.c_str(), "type", "")));
    nameTexts.push_back(Translated(iniGetString(kFile, section.c_str(), "name", "")));
  }
  pageFade = 1.0f;
  LoadBookLayout();
  BuildBookPositions();
  LoadCounters();
  pointer = {0, 0};
  hint = std::make_unique<cHintWnd>();
  hintLoaded = false;
  hovered = -1;
}

void cAchievements::LoadCounters() {
  // Replaces all rows with empty ones, so a repeated load does not append to old thresholds.
  thresholds.assign(kAchievementCount, {});
  for (i32 i = 0; i < kAchievementCount; ++i) {
    const std::string section = Numbered("ach", i);
    std::vector<i32>& row = thresholds[size_t(i)];
    bool found = false;
    for (const char* key : {"0", "1", "2"}) {
      found = found || std::string(iniGetString(kCountersFile, section.c_str(), key, kMissing)) != kMissing;
      // An absent key reads as 0 and is pushed too, which keeps the index equal to the medal
      // number; the row is emptied below only if none of the three keys was found.
      row.push_back(iniGetInt(kCountersFile, section.c_str(), key, 0));
    }
    if (!found) row.clear();
  }
}

void cAchievements::SetProgress(const i32* counters) {
  medalLevels.assign(kAchievementCount, 0);
  // Null counters are taken as 0 for each achievement.
  for (i32 a = 0; a < kAchievementCount; ++a) medalLevels[size_t(a)] = MedalFor(a, counters != nullptr ? counters[a] : 0);
}

i32 cAchievements::Threshold(i32 achievement, i32 medal) const {
  if (achievement < 0 || achievement >= i32(thresholds.size())) return 0;
  const std::vector<i32>& row = thresholds[size_t(achievement)];
  return medal >= 0 && medal < i32(row.size()) ? row[size_t(medal)] : 0;
}

i32 cAchievements::MedalLevel(i32 achievement) const {
  return achievement >= 0 && achievement < i32(medalLevels.size()) ? medalLevels[size_t(achievement)] : 0;
}

i32 cAchievements::MedalFor(i32 achievement, i32 value) const {
  if (achievement < 0 || achievement >= i32(thresholds.size())) return 0;
  const std::vector<i32>& row = thresholds[size_t(achievement)];
  // Searches from the highest medal down, so the first hit is the best one. With thresholds 10, 50
  // and 100, a value of 60 fails 100, reaches 50 at m = 1 and returns 2.
  for (i32 m = i32(row.size()) - 1; m >= 0; --m) {
    if (value >= row[size_t(m)]) return m + 1;
  }
  return 0;
}

bool cAchievements::IsNewMedal(i32 achievement, i32 value) const {
  if (achievement < 0 || achievement >= i32(thresholds.size())) return false;
  const std::vector<i32>& row = thresholds[size_t(achievement)];
  const i32 level = MedalLevel(achievement);
  // The level held is also the index of the next medal: at level 1 (bronze) row[1] is silver's
  // threshold. An empty row ends here, so an achievement without thresholds awards nothing.
  if (level >= kMedalKinds || level >= i32(row.size())) return false;
  return value >= row[size_t(level)];
}

std::u16string cAchievements::MessageText(i32 achievement, i32 medal) const {
  const bool known = achievement >= 0 && achievement < i32(typeTexts.size()) && achievement < i32(nameTexts.size());
  std::u16string text = known ? typeTexts[size_t(achievement)] : u"";
  // The number follows the type text directly, so any gap between them has to come from that text.
  text += Decimal(Threshold(achievement, medal));
  text += u" ";
  if (known) text += nameTexts[size_t(achievement)];
  return text;
}

const cAnimation* cAchievements::Icon(i32 achievement) {
  if (achievement < 0 || achievement >= i32(iconAnims.size()) || achievement >= i32(iconIds.size())) return nullptr;
  // A reference to the slot, so the assignment below stores the picture for later calls. A failed
  // lookup leaves null and is tried again next time.
  const cAnimation*& icon = iconAnims[size_t(achievement)];
  if (icon == nullptr) icon = Prototype(iconIds[size_t(achievement)].c_str());
  return icon;
}

cAchievement cAchievements::MakeItem(i32 medal, i32 achievement, Point iconOffset, bool earned) {
  cAchievement item;
  item.medal = medal >= 0 && medal < kMedalKinds ? medalAnims[medal] : nullptr;
  item.icon = Icon(achievement);
  item.iconOffset = iconOffset;
  item.earned = earned ? 1 : 0;
  item.radius = RadiusOf(item.medal);
  return item;
}

void cAchievements::CountProgress(i32 achievement, i32 value, Point at) {
  if (!IsNewMedal(achievement, value)) return;
  // Keeps the levels already held and adds zeros only where they are lacking, which covers a count
  // that arrives before SetProgress.
  medalLevels.resize(kAchievementCount, 0);
  medalLevels[size_t(achievement)] += 1;
  // IsNewMedal has passed, so at least one threshold is reached and the index cannot be -1. With
  // 10, 50 and 100, a value of 10 gives 1 - 1 = 0, bronze.
  const i32 medal = MedalFor(achievement, value) - 1;
  const cAchievement item = MakeItem(medal, achievement, {0, 0}, true);
  void (*show)(const cAchievement&, const std::u16string&, Point) = AchievementHooks().showAchievement;
  // The level is already raised, so without a hook the award is counted but not shown.
  if (show != nullptr) show(item, MessageText(achievement, medal), at);
}

}  // namespace Game
