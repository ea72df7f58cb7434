// UIWnd from an ini section, its layout written back, and the edit-mode keys.
#include <cstdio>
#include <string>

#include "engine/gr/font.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "engine/sys/subsystems.h"
#include "engine/ui/ui_wnd.h"

// Fills a window from its ini section and lets edit mode change the rectangle and write it back.
// LoadFromIni remembers the file and section, which SaveLayoutToIni later uses as its target.
// EditModeKey selects windows by click and moves or resizes them by key, and F2 saves the result.
// The debug keywords switch the static flags that turn on edit mode and the outlines.
void UIWnd::LoadSprite(int i, const char* file, const char* section, const char* key) {
  const std::string name = iniGetString(file, section, key, "");
  // The old sprite is released even when the key is empty, so loading again leaves nothing from
  // the earlier section.
  grReleaseSprite(sprites[i]);
  sprites[i] = name.empty() ? nullptr : grLoadSprite(name.c_str(), nullptr, 0);
}

void UIWnd::LoadFromIni(const char* file, const char* section) {
  iniFile = file ? file : "";
  sectionName = section ? section : "";
  x = static_cast<i16>(iniGetInt(file, section, "x", 0));
  y = static_cast<i16>(iniGetInt(file, section, "y", 0));
  xs = static_cast<i16>(iniGetInt(file, section, "xs", 0));
  ys = static_cast<i16>(iniGetInt(file, section, "ys", 0));
  SetTextW(iniGetTranslated(file, section, "name"));
  // Only the two select bits are replaced; the hidden and edit bits stay. A select of 3 is stored
  // as 6.
  flags = static_cast<u8>((flags & ~kUISelectMask) | ((iniGetInt(file, section, "select", 0) & 3) << 1));
  xalign = static_cast<i8>(iniGetInt(file, section, "xalign", 0));
  yalign = static_cast<i8>(iniGetInt(file, section, "yalign", 0));
  soundNormalActive = iniGetString(file, section, "sndNormalActive", "");
  soundActivePress = iniGetString(file, section, "sndActivePress", "");
  const std::string fontName = iniGetString(file, section, "font", "");
  // Without a font key the present font stays, such as one taken from the parent in AddChild.
  if (!fontName.empty()) {
    grReleaseFont(font);
    font = grLoadFont(fontName.c_str(), nullptr);
  }
  // The low four bits hold the x flips and the high four the y flips, one per state: active_flip_y
  // sets bit 6.
  flip = 0;
  for (int s = 0; s < 4; ++s) {
    LoadSprite(s, file, section, kUIStateWords[s]);
    char key[32];
    std::snprintf(key, sizeof key, "%s_flip_x", kUIStateWords[s]);
    if (iniGetInt(file, section, key, 0) == 1) flip = static_cast<u8>(flip | (1 << s));
    std::snprintf(key, sizeof key, "%s_flip_y", kUIStateWords[s]);
    if (iniGetInt(file, section, key, 0) == 1) flip = static_cast<u8>(flip | (1 << (s + 4)));
  }
  // A file that did not load leaves an empty sprite; the size comes from one that did.
  for (int s = 0; s < 4 && (xs == 0 || ys == 0); ++s) {
    if (!sprites[s] || sprites[s]->width == 0) continue;
    if (xs == 0) xs = sprites[s]->width;
    if (ys == 0) ys = sprites[s]->frameHeight;
    // Stopping at the first loaded sprite keeps width and height from coming from two different
    // pictures.
    break;
  }
}

void UIWnd::SaveLayoutToIni() {
  iniSetInt(iniFile.c_str(), sectionName.c_str(), "x", x);
  iniSetInt(iniFile.c_str(), sectionName.c_str(), "y", y);
  iniSetInt(iniFile.c_str(), sectionName.c_str(), "xs", xs);
  iniSetInt(iniFile.c_str(), sectionName.c_str(), "ys", ys);
}

// A left-button release inside the window toggles its selection. After that a selected window
// returns 1 for every key, even one it does not use, which stops UIWnd::OnKeyUp from offering the
// key to further children.
int UIWnd::EditModeKey(u32 key, u32 data) {
  if (key == kUIKeyLeftButton && HitTestPoint(data)) {
    flags ^= kUIEditSelected;
    return 1;
  }
  if (!(flags & kUIEditSelected)) return 0;
  const int step = uiIsShiftHeld() ? 10 : 1;
  const bool alt = (data & kUIKeyAltBit) != 0;
  switch (key) {
    case kUIKeyF2:
      SaveLayoutToIni();
      flags &= static_cast<u8>(~kUIEditSelected);
      break;
    // Alt changes the size instead of the place: with Shift also held, Left takes xs from 100 to
    // 90.
    case kUIKeyLeft: (alt ? xs : x) = static_cast<i16>((alt ? xs : x) - step); break;
    case kUIKeyRight: (alt ? xs : x) = static_cast<i16>((alt ? xs : x) + step); break;
    case kUIKeyUp: (alt ? ys : y) = static_cast<i16>((alt ? ys : y) - step); break;
    case kUIKeyDown: (alt ? ys : y) = static_cast<i16>((alt ? ys : y) + step); break;
    default: break;
  }
  return 1;
}

void uiUseDebugKeywords() {
  sysSubsystems().toggleWidgetBounds = [] { UIWnd::boundsFlag = !UIWnd::boundsFlag; };
  sysSubsystems().toggleWidgetEditMode = [] { UIWnd::editFlag = !UIWnd::editFlag; };
}
