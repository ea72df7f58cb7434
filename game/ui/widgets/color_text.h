#pragma once
// Word-wrapped text drawn in a colour of its own: the glyphs' colours replaced by it, or
// multiplied by it; opaque white or black keeps the glyphs' own colours.
#include "engine/ui/ui_sprite.h"

namespace Core {

class UIColorText : public UITextStatic {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int Draw() override;

  // The render mode of the window colour.
  u32 TextMode() const;

  bool isMul = false;
};

}  // namespace Core
