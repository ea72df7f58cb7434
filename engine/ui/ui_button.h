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
  // Set on a window loaded as another button's prompt: its own "prompt" key is not followed,
  // so a section that names itself (or names back) cannot nest prompts without end.
  bool isPrompt = false;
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
