#pragma once
// A sprite window moved and shown or hidden along key frames read from a second ini file.
#include "engine/ui/ui_sprite.h"

struct UIAnimKey {
  i16 x = 0, y = 0;
  i32 time = 0;  // ms
  u8 visible = 0;
};

class UIAnimWnd : public UIWndSprite {
public:
  static constexpr int kMaxKeys = 32;

  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // Reads the keys of sections "0" to "31" of a key file; returns the count.
  int LoadKeys(const char* keyFile);

  i32 keyCount = 0;
  UIAnimKey keys[kMaxKeys];
};
