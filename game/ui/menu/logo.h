#pragma once
// The opening logos: one screen per section of "data/logo/logo.ini", each a picture (or a
// numbered sequence of frames) shown for its time, clearing from black at the start and
// darkening at the end. A key or a mouse button skips to the start-up loading screen; so does
// the logo past the last section on its first draw.
#include <string>

#include "engine/ui/ui_wnd.h"
#include "game/ui/menu/logo_frame_name.h"

constexpr const char* kLogoFile = "data/logo/logo.ini";

class UILogo : public UIWnd {
public:
  // Reads section number index of the logo file (an index past the last one has no picture).
  explicit UILogo(i32 index);
  ~UILogo() override;

  int OnKeyDown(u32 key, u32 data) override;
  // After show_time the next logo replaces this one.
  int Update(int dt) override;
  int Draw() override;

  // The alpha of the clearing and of the darkening overlay now; -1 while it is not drawn.
  int ClearingAlpha() const;
  int DarkeningAlpha() const;
  // The frame number of the sequence at the logo's time.
  i32 FrameAt(i32 t) const;
  bool IsFrameSequence() const { return lenght >= 2 && framesByPattern; }

  i32 index;
  CSprite* picture = nullptr;
  std::string pictureName;  // the current frame's file
  std::string logoSection;
  i32 lenght = 0;  // frame count, spelled as its key
  i32 video_time = 0;
  i32 show_time = 7000;
  i32 unhide_time = 0;
  i32 hide_start = 0;
  i32 pictureX = 0, pictureY = 0;
  u32 background = 0xFF000000;
  bool hasBackground = false;

private:
  void ReadSection();
  void LoadPicture(const std::string& name);
  // Follows the frame sequence; false when its frame file is missing.
  bool ShowCurrentFrame();

  cLogoFrameName frameName;
  bool framesByPattern = false;
};

// The first logo, or null when memory cannot be had.
UILogo* CreateStartLogo();
