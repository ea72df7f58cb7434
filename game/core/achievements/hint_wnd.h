#pragma once
// The achievements book's medal hint: a frame with the medal's kind and the achievement's
// description, placed at its anchor from the medal under the pointer and faded in.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/ui/widgets/frame.h"

namespace Game {

class cHintWnd : public Core::UIFrame {
public:
  static constexpr const char* kKindChild = "MedalKind";
  static constexpr const char* kInfoChild = "MedalInfo";
  static constexpr i32 kFadeStep = 20;

  // The frame, its two children from their sections of the same file, the anchor (x, y),
  // hidden, alpha 0.
  void LoadFromIni(const char* file, const char* section) override;
  // Alpha up by 20 to 255, the colour white with it (the children follow), then the children.
  int Update(int dt) override;
  // The texts, alpha 0, white with alpha 0, moved to the anchor plus the point, hidden or not.
  void SetMedal(i32 x, i32 y, const wchar16* info, bool hidden, const wchar16* kind);
  // Alpha 0, white with alpha 0, hidden, at the anchor plus the offset.
  void Park(Point offset);
  UIWnd* FindChild(const char* section) const;

  i32 alpha = 0;
  i32 anchorX = 0;
  i32 anchorY = 0;
};

}  // namespace Game
