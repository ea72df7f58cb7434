#pragma once
// A slider or progress bar drawn from three child parts: child 0 the empty track, child 1 the
// filled part, child 2 the thumb. Arrows step it by 0.1 and repeat every 200 ms while held.
#include "engine/ui/ui_switch.h"

class UIProgress : public UISwitch {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int Update(int dt) override;
  int Draw() override;
  void SetValue(float v) override;
  float GetValue() override { return value; }

  int TrackLeft() const;
  int TrackWidth() const;
  // The value at a pointer position.
  float ValueAt(u32 position) const;

  float value = 0.0f;
  i32 repeat = 0;
  i32 vertical = 0;

private:
  // The part that measures the track: child 1, else child 0, else the bar.
  const UIWnd* TrackPart() const;
  void DrawHorizontal();
  void DrawVertical();
  // A part's sprite for the bar's current state, or null.
  CSprite* PartSprite(const UIWnd* part) const;
  void DrawPart(CSprite* s, int px, int py, int w, int h, int srcX, int srcY, int srcW, int srcH);
};
