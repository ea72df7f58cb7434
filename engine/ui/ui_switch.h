#pragma once
// Switches: the positions are children and the focused one is current. The select switch adds
// a left and a right arrow around the positions.
#include <string>
#include <vector>

#include "engine/ui/ui_button.h"

class UISwitch : public UIWndButtonIE {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int Update(int dt) override;
  int Draw() override;

  void SelectPrev();
  void SelectNext();

protected:
  // The section names of keys "0" to "9", up to the first empty one.
  std::vector<std::string> PositionSections(const char* file, const char* section);
  void Select(int index);
};

class UISwitchSelect : public UISwitch {
public:
  UISwitchSelect();
  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int Move(int dx, int dy) override;
  int Draw() override;
  UIWnd* AddChild(UIWnd* child) override;
  void SetState(int newState) override;

  UIWndSprite left, right;
};
