#include "engine/ui/ui_factory.h"

#include "engine/ui/ui_anim.h"
#include "engine/ui/ui_edit.h"
#include "engine/ui/ui_progress.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameWord(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (upper(*a) != upper(*b)) return false;
  return *a == *b;
}

}  // namespace

UIWnd* CreateEngineWidget(const char* type) {
  if (!type) return nullptr;
  if (sameWord(type, "sprite")) return new UIWndSprite;
  if (sameWord(type, "ieButton")) return new UIWndButtonIE;
  if (sameWord(type, "text")) return new UITextStatic;
  if (sameWord(type, "switch")) return new UISwitch;
  if (sameWord(type, "progress")) return new UIProgress;
  if (sameWord(type, "switchselect")) return new UISwitchSelect;
  if (sameWord(type, "ieEdit")) return new UIEditIE;
  if (sameWord(type, "AnimWnd")) return new UIAnimWnd;
  return nullptr;
}
