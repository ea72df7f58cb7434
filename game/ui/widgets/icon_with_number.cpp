/*
 * Draws the picture through UIWndSprite, then the window text itself at an offset from the centre.
 */
#include "game/ui/widgets/icon_with_number.h"

#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/ui/widgets/focus_under_pointer.h"

namespace Core {

void UIIconWithNumber::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  numberX = iniGetInt(file, section, "numberX", 0);
  numberY = iniGetInt(file, section, "numberY", 0);
}

int UIIconWithNumber::OnMouseMove(u32 buttons, u32 position) { return FocusUnderPointer(*this, buttons, position); }

int UIIconWithNumber::Draw() {
  CGraphFont* own = font;
  font = nullptr;  // the sprite's draw shows no text
  UIWndSprite::Draw();
  // Put back before the hidden check, so the early return cannot lose the font.
  font = own;
  if (IsHidden()) return 0;
  // For a window at x 100, 40 wide, numberX 12 puts the anchor at 132.
  const int px = x + xs / 2 + numberX, py = y + ys / 2 + numberY;
  grDrawTextScaledW(grModeFaded, font, px, py, 1.0f, 1.0f, text, color, 0, 1, 0);
  return 0;
}

}  // namespace Core
