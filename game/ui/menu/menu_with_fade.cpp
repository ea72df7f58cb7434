/*
 * Adds the fade and turns its reports into state changes: in state 0 a report ends the fade-in, in
 * state 2 the fade-out, and in state 1 it calls neither hook.
 */
#include "game/ui/menu/menu_with_fade.h"

#include "game/core/util/app_text.h"
#include "game/ui/widgets/fade.h"

namespace Core {

void UIMenuWithFade::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  auto* fade = new UIFade;
  fade->xs = 1024;
  fade->ys = 768;
  fade->Start(1000, true, true);
  fade->SetSectionName("Fade");
  // A refused fade has no parent to delete it.
  if (!AddChild(fade)) delete fade;
}

int UIMenuWithFade::OnCommand(UIWnd* sender) {
  if (sender && CompareNoCase(sender->GetSectionName(), "Fade") == 0) {
    if (menuState == 0) OnFadeInDone();
    else if (menuState == 2) OnFadeOutDone();
  }
  return UIWnd::OnCommand(sender);
}

void UIMenuWithFade::OnFadeInDone() { menuState = 1; }

void UIMenuWithFade::OnFadeOutDone() {}

}  // namespace Core
