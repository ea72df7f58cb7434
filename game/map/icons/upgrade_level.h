#pragma once
// The upgrade button over a building: a row of level stars and, while the building can be
// upgraded from the barn, a button that pulses now and then, glows when focused and sinks when
// pressed. The barn's button has no stars and bobs up and down.
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/icons/icon.h"

namespace Map {
class cBuilding;
}

namespace Icon {

class cUpgradeLevel : public Map::cIcon {
public:
  static constexpr i32 kPressMs = 200;
  static constexpr i32 kStarGap = 5;
  static constexpr i32 kWobbleMs = 300;
  static constexpr i32 kWobbleBursts = 3;
  static constexpr f32 kWobbleAmplitude = 0.3f;
  static constexpr i32 kBobMs = 2000;
  static constexpr f32 kBobAmplitude = 2.0f;
  // Slots: 0 the level star; 1-6 the button (normal, focused and affordable, focused but not
  // affordable, each followed by its pressed form); 7 the focus overlay.
  static constexpr i32 kStarSlot = 0;
  static constexpr i32 kButtonSlot = 1;
  static constexpr i32 kOverlaySlot = 7;

  // Hidden and operable, not pickable, every timer finished.
  cUpgradeLevel() = default;

  // EventBuildingUpgraded of the parent: the stars follow its level.
  void OnEvent(const cGameEvent& event) override;
  bool LoadIni(const char* file, const char* section) override;
  // The template's level, press timer and isForBarn; everything else fresh.
  Map::cObject* Clone() const override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The parent link, a first pulse in 10 to 30 s, the parent's level, shown, the bob started.
  void PostLoadInit() override;
  bool OnClick(bool add) override;
  bool OnFocus(Point point) override;
  void OnUnfocus(Point point) override;

  // False without the level map, the workers controller or a building parent; else whether the
  // building can be upgraded (checkCost: and paid) and the barn reaches it.
  bool CanUpgradeParent(bool checkCost) const;
  i32 GetParentLevel() const;
  Map::cBuilding* GetParentBuilding() const;
  // Where star i (or, for i = the level, the button) stands from the position.
  Point GetRowOffset(i32 i) const;
  // The pick box follows the button while it is shown.
  void FollowButton();
  // The button slot for the state: 1, 3 or 5, plus 1 while pressed.
  i32 ButtonSlot() const;
  // 1.0, or the pulse's size while it runs over an affordable upgrade.
  f32 ButtonScale() const;
  bool WobbleRunning() const { return !wobble.timer.Has(kTimerFinished); }

  i32 parentLevel = 0;
  cTimerCounter attentionTimer{0, 0, kTimerFinished};
  cFloatRamp wobble{{0, 0, kTimerFinished}};
  f32 wobbleAmplitude = 0.0f;
  i32 burstCount = 0;
  u8 pressed = 0;
  cTimerCounter pressTimer{0, kPressMs, kTimerFinished};
  u8 isForBarn = 0;
  cFloatRamp bob{{0, 0, kTimerFinished}};
  f32 bobAmplitude = 0.0f;

protected:
  cUpgradeLevel(const cUpgradeLevel& other);

private:
  void ShowUpgradeHint(bool shown) const;
  i32 SlotWidth(i32 slot) const;
  void DrawButton(Point p) const;
};

}  // namespace Icon
