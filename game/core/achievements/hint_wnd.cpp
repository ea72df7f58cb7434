/*
 * Loads, places and fades in a small hint window with two text children. Loading stores an anchor
 * and leaves the window hidden; SetMedal sets the texts, moves the window relative to that anchor
 * and restarts the fade, which Update then advances. LoadFromIni must come first, since it creates
 * the children that SetMedal finds by section name.
 */
#include "game/core/achievements/hint_wnd.h"

#include <string>

#include "engine/sys/ini.h"
#include "game/ui/widgets/layout.h"

namespace Game {

namespace {

// Alpha fills the top byte: 20 gives 0x14FFFFFF.
u32 WhiteWithAlpha(i32 alpha) { return (u32(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

}  // namespace

void cHintWnd::LoadFromIni(const char* file, const char* section) {
  Core::UIFrame::LoadFromIni(file, section);
  CreateLayoutChild(this, file, kKindChild, true);
  CreateLayoutChild(this, file, kInfoChild, true);
  anchorX = iniGetInt(file, section, "x", 0);
  anchorY = iniGetInt(file, section, "y", 0);
  SetHidden(true);
  alpha = 0;
}

int cHintWnd::Update(int dt) {
  // The step is per call, whatever dt is: from 0, twelve updates reach 240 and the thirteenth
  // stops at 255.
  alpha = alpha + kFadeStep < 255 ? alpha + kFadeStep : 255;
  SetColor(WhiteWithAlpha(alpha));
  return UIWnd::Update(dt);
}

UIWnd* cHintWnd::FindChild(const char* section) const {
  for (int i = 0; i < ChildCount(); ++i) {
    UIWnd* child = Child(i);
    if (child != nullptr && child->sectionName == section) return child;
  }
  return nullptr;
}

void cHintWnd::SetMedal(i32 x, i32 y, const wchar16* info, bool hidden, const wchar16* kind) {
  UIWnd* kindText = FindChild(kKindChild);
  UIWnd* infoText = FindChild(kInfoChild);
  // A null text leaves the child's earlier text in place.
  if (kindText != nullptr && kind != nullptr) kindText->SetTextW(kind);
  if (infoText != nullptr && info != nullptr) infoText->SetTextW(info);
  alpha = 0;
  SetColor(WhiteWithAlpha(0));
  MoveWidgetTo(this, {anchorX + x, anchorY + y});
  SetHidden(hidden);
}

void cHintWnd::Park(Point offset) {
  alpha = 0;
  SetColor(WhiteWithAlpha(0));
  MoveWidgetTo(this, {anchorX + offset.x, anchorY + offset.y});
  SetHidden(true);
}

}  // namespace Game
