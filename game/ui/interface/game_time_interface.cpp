/*
 * Draws the level clock's texts from the shared game model. Loading creates the children and fills
 * a static colour table; each update then moves the shown score toward the model's, rewrites both
 * texts and picks the time's colour by phase. Until the colours are loaded the table holds zeros.
 */
#include "game/ui/interface/game_time_interface.h"

#include <cmath>
#include <cstdlib>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/core/level/game_model.h"

namespace Interface {

namespace {

// The order is the model's phase numbering, since Update indexes the loaded colours with
// model->phase.
constexpr const char* kColorSections[kClockPhases] = {"BonusTimeColor", "NormalTimeColor", "DarkTimeColor"};

u32 ReadColor(const char* file, const char* section) {
  return MakeColor(iniGetInt(file, section, "r", 0), iniGetInt(file, section, "g", 0), iniGetInt(file, section, "b", 0),
                   iniGetInt(file, section, "a", 0));
}

}  // namespace

u32* ClockColors() {
  static u32 colors[kClockPhases] = {};
  return colors;
}

void UIGameTimeInterface::LoadFromIni(const char* file, const char* section) {
  (void)section;
  for (const char* child : {"TimeNum", "Scores", "ScoresNum"}) CreateLayoutChild(this, file, child, true);
  for (i32 i = 0; i < kClockPhases; ++i) ClockColors()[i] = ReadColor(file, kColorSections[i]);
}

int UIGameTimeInterface::OnMouseMove(u32 buttons, u32 position) {
  FocusAt(buttons, position);
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  UIWnd::OnMouseMove(buttons, position);
  return 0;
}

void UIGameTimeInterface::ResetScore() {
  displayedScore = 0.0f;
  targetScore = 0.0f;
  scoreStep = 0.0f;
}

int UIGameTimeInterface::Update(int dt) {
  const Game::cGameModel* model = Game::gGameModel;
  targetScore = model != nullptr ? f32(model->levelScore.score) : 0.0f;
  // The step is worked out anew each update, so the count slows as it nears the total: from 0 to
  // 250 the first step is 25, the next 22 (225 / 10, rounded to even). A distance of 3 gives 0,
  // which is raised to 1 so that the count still moves.
  const f32 distance = std::trunc(std::fabs(displayedScore - targetScore));
  scoreStep = std::nearbyint(distance / 10.0f);
  if (scoreStep < 1.0f) scoreStep = 1.0f;
  cSteppedValue score{displayedScore, targetScore, scoreStep};
  StepTowards(score);
  displayedScore = score.current;
  UIWnd* time = FindChildByName(this, "TimeNum");
  if (time != nullptr && model != nullptr) {
    // For example 125000 ms gives s = 125 and m = 2, shown as "02:05".
    const i32 s = model->RemainingTime() / 1000;
    const i32 m = s / 60;
    time->SetTextF("%02d:%02d", m, s - 60 * m);
    const i32 phase = model->phase;
    if (phase >= 0 && phase < kClockPhases) time->SetColor(ClockColors()[phase]);
  }
  if (UIWnd* score = FindChildByName(this, "ScoresNum")) score->SetTextF("%d", i32(std::nearbyint(displayedScore)));
  return UIWnd::Update(dt);
}

}  // namespace Interface
