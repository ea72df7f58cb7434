#pragma once
// The hint icons of a subject object: a child without a window of its own that, when drawn,
// places the shared hint window beside its position, fills it for its parent and draws it, with
// a 300 ms wait and fades in and out. The upgrade hint shows the next upgrade level's cost and
// yield instead.
#include <string>

#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {
class cSubjectObject;
}

namespace Icon {

class cHintInfo;

class cObjectInfo : public Map::cObject {
public:
  static constexpr i32 kDelayMs = 300;
  static constexpr i32 kFadeMs = 300;
  static constexpr i32 kLingerMs = 1000;
  static constexpr f32 kFadeRate = 0.85f;
  static constexpr i32 kHiddenAlpha = 10;
  static constexpr const char* kNoPathKey = "#OBJECT_HINT_NOPATH";

  // Hidden, neither operable nor pickable; the window is the object factory's.
  cObjectInfo();
  explicit cObjectInfo(cHintInfo* hintWindow);
  // The window pointer is forgotten, never deleted.
  ~cObjectInfo() override;

  Map::cObject* Clone() const override;
  void SetHidden(bool hide) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // True when the window was not filled the normal way (no map, parent, crew or window, or the
  // no-path text); false after a normal fill.
  virtual bool FillHint(Point anchor, i32 fillAlpha);

  void StartShow();
  void StartHide(bool delayed);
  // Where the window goes for the icon drawn at p: kept on screen, pinned below the top edge.
  static Point AnchorFor(Point p, i32 halfWidth, i32 height, bool& pinned);

  cHintInfo* window = nullptr;
  cTimerCounter delayTimer{0, 0, kTimerFinished};
  cTimerCounter fadeTimer{0, 0, kTimerFinished};
  f32 alpha = 0.0f;
  f32 alphaStart = 0.0f;
  f32 alphaEnd = 0.0f;
  f32 alphaRate = 0.0f;
  bool closing = false;

protected:
  // The Map::cObject part and the window; everything else fresh.
  cObjectInfo(const cObjectInfo& other);

  Map::cSubjectObject* Parent() const;
  void TakeProgress(Map::cSubjectObject& parent);
  // The no-path text for a requested parent that the crew cannot reach; true when shown.
  bool ShowNoPathHint(Map::cSubjectObject& parent, Point anchor, i32 fillAlpha, const wchar16* name);
  void DrawWindow(const cMapDrawContext* context);
};

class cUpgradeInfo : public cObjectInfo {
public:
  static constexpr const char* kUpgradeKey = "#OBJECT_HINT_UPGRADE";
  static constexpr const char* kNoFreeWorkerKey = "#OBJECT_HINT_NOFREEWORKER";

  cUpgradeInfo() = default;
  explicit cUpgradeInfo(cHintInfo* hintWindow) : cObjectInfo(hintWindow) {}

  Map::cObject* Clone() const override;
  void SetHidden(bool hide) override;
  void Draw(const cMapDrawContext* context) override;
  bool FillHint(Point anchor, i32 fillAlpha) override;

  // The display name, a blank and, unless the building is being upgraded, the upgrade text.
  std::u16string nameLine;

protected:
  cUpgradeInfo(const cUpgradeInfo& other) : cObjectInfo(other) {}
};

}  // namespace Icon
