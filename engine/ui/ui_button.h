#pragma once
// Buttons: one with an optional prompt shown while it is focused, and one drawn in three parts
// (left cap, stretched middle, right cap) for each state.
#include "engine/ui/ui_sprite.h"

class UIWndButtonIE;

class UIWndButtonPrompt : public UIWndSprite {
public:
  ~UIWndButtonPrompt() override;
  void LoadFromIni(const char* file, const char* section) override;
  void OnFocusChanged() override;
  int Draw() override;

  UIWndButtonIE* prompt = nullptr;
};

class UIWndButtonIE : public UIWndButtonPrompt {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int Draw() override;

  // Sprite slots of the caps of state s.
  static int LeftCap(int s) { return 4 + s; }
  static int RightCap(int s) { return 8 + s; }

protected:
  void LoadCaps(const char* file, const char* section);
  // The caps and the stretched middle of the current state.
  void DrawParts();
};
