/*
 * Binds the dialog's widgets to a player profile. Loading copies the profile into the widgets and
 * keeps a snapshot of it; OnCommand writes each change straight into the profile, so Cancel has to
 * write the snapshot back, while OK calls Apply. The window names tie the parts together: the same
 * names serve to create, fill and recognise the widgets.
 */
#include "game/ui/menu/options_dialog.h"

#include <new>

#include "game/core/players/profile.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr const char* kChildren[] = {"Frame",    "Options",  "OptionsOk", "OptionsCancel", "MusicStr",      "MusicPad",
                                     "Music",    "SoundStr", "SoundPad",  "Sound",         "TipsBox",       "Tips",
                                     "TipsStr",  "FullscreenBox", "Fullscreen", "FullscreenStr"};

void setVolume(f32 volume, i32 category) {
  // With no output set the call does nothing, and the volume lives in the profile alone.
  if (void (*set)(float, i32) = GetProfileOutputs().setCategoryVolume) set(volume, category);
}

void setValue(UIWnd* window, const char* name, f32 value) {
  if (UIWnd* child = FindChildByName(window, name)) child->SetValue(value);
}

// A switch holds its setting as the focus position, 1 for on and 0 for off; OnCommand reads it
// back from focus.
void setPosition(UIWnd* window, const char* name, bool on) {
  if (UIWnd* child = FindChildByName(window, name)) child->MoveFocus(on ? 1 : 0, 0);
}

}  // namespace

void UIOptions::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {"DialogYes", "DialogNo", "Back"}) CreateLayoutChild(this, file, child, true);
  StartOpening();
  for (const char* child : kChildren) CreateLayoutChild(this, file, child, true);
  if (profile == nullptr) return;
  setValue(this, "Sound", profile->soundVolume);
  setValue(this, "Music", profile->musicVolume);
  setPosition(this, "Tips", profile->tipsOn != 0);
  setPosition(this, "Fullscreen", profile->fullScreen != 0);
  // Taken from the profile, not from the widgets, so that Restore gives back the exact stored
  // values.
  savedMusicVolume = profile->musicVolume;
  savedSoundVolume = profile->soundVolume;
  savedMusicOn = profile->musicOn != 0;
  savedSoundOn = profile->soundOn != 0;
  savedFullScreen = profile->fullScreen != 0;
  savedTips = profile->tipsOn != 0;
}

void UIOptions::OnSlider(UIWnd* slider, i32 category) {
  const f32 v = slider->GetValue();
  // The ends snap: 0.02 becomes 0, 0.98 becomes 1, and 0.03 itself stays.
  if (v < kSnapLow) slider->SetValue(0.0f);
  else if (v > kSnapHigh) slider->SetValue(1.0f);
  if (profile == nullptr) return;
  // Read again after the snap, so that the output and the profile get the value the slider now
  // holds.
  const f32 value = slider->GetValue();
  setVolume(value, category);
  if (category == kProfileMusicCategory) {
    profile->musicVolume = value;
    profile->SetMusicEnabled(value > 0.0f);
  } else {
    profile->soundVolume = value;
    profile->SetSoundEnabled(value > 0.0f);
  }
}

// Needs a profile; the caller checks. The volumes also go to the output, because the sliders have
// already changed them there.
void UIOptions::Restore() {
  profile->soundVolume = savedSoundVolume;
  setVolume(savedSoundVolume, kProfileSoundCategory);
  profile->musicVolume = savedMusicVolume;
  setVolume(savedMusicVolume, kProfileMusicCategory);
  profile->soundOn = savedSoundOn ? 1 : 0;
  profile->musicOn = savedMusicOn ? 1 : 0;
  profile->tipsOn = savedTips ? 1 : 0;
  profile->fullScreen = savedFullScreen ? 1 : 0;
}

int UIOptions::OnCommand(UIWnd* sender) {
  const auto on = [sender] { return sender->focus > 0; };
  if (IsWindowNamed(sender, "Music")) {
    OnSlider(sender, kProfileMusicCategory);
  } else if (IsWindowNamed(sender, "Sound")) {
    OnSlider(sender, kProfileSoundCategory);
  } else if (IsWindowNamed(sender, "Tips")) {
    if (profile) profile->tipsOn = on() ? 1 : 0;
  } else if (IsWindowNamed(sender, "Fullscreen")) {
    if (profile) profile->fullScreen = on() ? 1 : 0;
  } else if (IsWindowNamed(sender, "OptionsOk")) {
    if (profile) profile->Apply();
  } else if (IsWindowNamed(sender, "OptionsCancel")) {
    if (profile) Restore();
  } else {
    return UIDialog::OnCommand(sender);
  }
  // A handled name goes on to UIWnd, past UIDialog; only names not listed above reach
  // UIDialog::OnCommand.
  return UIWnd::OnCommand(sender);
}

int UIOptions::Draw() {
  UIDialog::Draw();
  for (int i = 0; i < ChildCount(); ++i) Child(i)->Draw();
  return 0;
}

UIOptions* CreateOptionsDialog(cPlayerProfile* profile) {
  auto* dialog = new (std::nothrow) UIOptions(profile);
  if (dialog) dialog->LoadFromIni(kOptionsFile, "Main");
  return dialog;
}

}  // namespace Menu
