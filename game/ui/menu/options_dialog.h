#pragma once
// The options dialog on the current player's profile: the music and sound sliders act at once,
// the tips and full-screen switches change the profile; "OptionsOk" applies it (a changed
// full-screen flag is stored and switched at the next frame), "OptionsCancel" puts the volumes,
// the music and sound switches and both flags back as they were at the opening. Both go on to
// the host, which closes the dialog at once.
#include "game/ui/menu/dialog.h"

struct cPlayerProfile;

namespace Menu {

constexpr const char* kOptionsFile = "data/menu/options.ini";

class UIOptions : public UIDialog {
public:
  static constexpr f32 kSnapLow = 0.03f;
  static constexpr f32 kSnapHigh = 0.97f;

  explicit UIOptions(cPlayerProfile* p) : profile(p) {}

  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;
  // The dialog, then every child once more from first to last.
  int Draw() override;

  cPlayerProfile* profile;  // not owned; null keeps the ini values and stores nothing
  f32 savedMusicVolume = 0.0f;
  f32 savedSoundVolume = 0.0f;
  bool savedMusicOn = false;
  bool savedSoundOn = false;
  bool savedFullScreen = false;
  bool savedTips = false;

private:
  void OnSlider(UIWnd* slider, i32 category);
  void Restore();
};

UIOptions* CreateOptionsDialog(cPlayerProfile* profile);

}  // namespace Menu
