/*
 * Maps a type word to a new widget through a chain of comparisons that ignore case. The widget
 * comes from plain new, so the caller must delete it, and it holds only its initial values until
 * LoadFromIni runs.
 */
#include "engine/ui/ui_factory.h"

#include "engine/sys/str.h"
#include "engine/ui/ui_anim.h"
#include "engine/ui/ui_edit.h"
#include "engine/ui/ui_progress.h"

UIWnd* CreateEngineWidget(const char* type) {
  if (strEqualNoCase(type, "sprite")) return new UIWndSprite;
  if (strEqualNoCase(type, "ieButton")) return new UIWndButtonIE;
  if (strEqualNoCase(type, "text")) return new UITextStatic;
  if (strEqualNoCase(type, "switch")) return new UISwitch;
  if (strEqualNoCase(type, "progress")) return new UIProgress;
  if (strEqualNoCase(type, "switchselect")) return new UISwitchSelect;
  if (strEqualNoCase(type, "ieEdit")) return new UIEditIE;
  if (strEqualNoCase(type, "AnimWnd")) return new UIAnimWnd;
  return nullptr;
}
