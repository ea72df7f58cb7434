#pragma once
// The hint panel of the level-loading screen: the widgets of one hint file
// ("data/menu/LoadingHints/hint<n>.ini", every section but "Main", its includes followed), then
// the panel's own "Frame". Hint 0 or a missing file gives the frame alone.
#include "engine/ui/ui_wnd.h"

namespace Menu {

constexpr const char* kLoadingHintFile = "data/menu/LoadingHints/hints.ini";

class UILoadingHint : public UIWnd {
public:
  explicit UILoadingHint(i32 number) : hintNumber(number) {}
  void LoadFromIni(const char* file, const char* section) override;

  i32 hintNumber;

private:
  void LoadHintText();
};

UILoadingHint* CreateLoadingHint(i32 number);

}  // namespace Menu
