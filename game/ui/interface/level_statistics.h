#pragma once
// The statistics of a finished level: the level and the player, then one score line after the
// other counting up with a tick (tasks, resources with the pictures of those seen, mileage,
// time, the level's score, the player's total), then for a won level the seal. Any key skips
// to the final picture; "StatisticsOK" closes it once done. Without an "StatisticsOK" button
// any key closes it once done.
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/economy/level_result.h"
#include "game/core/util/float_ramp.h"
#include "game/ui/interface/statistics_seal.h"

struct cSound;

namespace Interface {

class UILevelStatistics : public UIWnd {
public:
  static constexpr const char* kFile = "data/interface/statistics.ini";
  static constexpr i32 kFadeMs = 1000;
  static constexpr f32 kLineSteps = 40.0f;
  static constexpr i32 kSealMs = 500;
  enum State : i32 {
    kFading = 0, kTasks, kResources, kMileage, kTime, kLevel, kTotal, kSeal, kDone,
  };

  UILevelStatistics();
  ~UILevelStatistics() override;

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // Shows the window afresh for the level's result.
  void Fill(i32 level, const wchar16* playerName, const cLevelResult& result);
  // The final picture at once (states 1..7).
  void SkipToEnd();

  i32 statsState = kFading;
  cLevelResult statsResult;
  cStatisticsSeal seal;
  cFloatRamp statsFade;
  cSteppedValue statsCounter;
  cSound* countSound = nullptr;

private:
  void ShowChild(const char* name);
  void SetNumber(const char* name, i32 value);
  void Count(f32 from, f32 to);
  // One counting step on the line's number; true when the target is reached.
  bool CountStep(const char* number);
  void ShowSeenResources();
  void Close();
  bool hasOk_ = false;
  // The sender of the closing without an "StatisticsOK" button.
  UIWnd okStandIn_;
};

}  // namespace Interface
