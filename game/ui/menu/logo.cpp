/*
 * Plays the logos as a chain of screens, each knowing only its index in the section list. The
 * constructor reads the section and loads the first picture; Update advances the time and replaces
 * the screen with index + 1; Draw picks the frame for that time and lays the fades over it. A
 * screen without a picture ends the chain by opening the loading screen.
 */
#include "game/ui/menu/logo.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/sys/str.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/ui/widgets/alpha_byte.h"

namespace {

constexpr int kSectionListSize = 64 * 1024;

// The name of section number index, or the empty name past the last one.
std::string sectionAt(i32 index) {
  // The buffer starts zeroed and the names lie one after another, each with its terminator; index
  // 2 steps over two names, and an empty name stops the walk.
  std::vector<char> list(kSectionListSize);
  iniGetSections(kLogoFile, list.data(), kSectionListSize);
  const char* name = list.data();
  for (i32 i = 0; i < index && *name; ++i) name += strLen(name) + 1;
  return name;
}

// The loading screen that follows the logos; without one no screen follows.
void showAppLoading() {
  if (GetAppFlow().showAppLoading) GetAppFlow().showAppLoading();
  else SetCurrentScreen(nullptr);
}

}  // namespace

UILogo::UILogo(i32 logoIndex) : index(logoIndex) {
  logoSection = sectionAt(index);
  if (!logoSection.empty()) ReadSection();
}

UILogo::~UILogo() {
  grReleaseSprite(picture);
  picture = nullptr;
}

void UILogo::ReadSection() {
  const char* s = logoSection.c_str();
  lenght = iniGetInt(kLogoFile, s, "lenght", 0);
  video_time = iniGetInt(kLogoFile, s, "video_time", 0);
  const std::string show = iniGetString(kLogoFile, s, "show_time", "");
  show_time = show.empty() ? 7000 : iniGetInt(kLogoFile, s, "show_time", 7000);
  const std::string name = iniGetString(kLogoFile, s, "name", "");
  if (lenght < 2) {
    LoadPicture(name);
  } else {
    // Two or more frames need a pattern: "logo%02d.png" starts with "logo01.png", since FrameAt(0)
    // is 1.
    framesByPattern = frameName.Parse(name);
    if (!framesByPattern)
      logPrintf("%s [%s]: name \"%s\" is not a frame pattern with one %%d; used as a file name\n", kLogoFile, s,
                name.c_str());
    LoadPicture(framesByPattern ? frameName.Format(FrameAt(0)) : name);
  }
  i32 rgb[3];
  const char* keys[3] = {"bg_r", "bg_g", "bg_b"};
  for (int i = 0; i < 3; ++i) {
    rgb[i] = iniGetInt(kLogoFile, s, keys[i], 0);
    if (*iniGetString(kLogoFile, s, keys[i], "")) hasBackground = true;
  }
  background = MakeColor(rgb[0], rgb[1], rgb[2], 255);
  // Zero counts as not set for this key and for hide_start; hide_start then stays at show_time,
  // which turns the darkening off.
  if (i32 v = iniGetInt(kLogoFile, s, "unhide_time", 0)) unhide_time = v;
  hide_start = show_time;
  if (i32 v = iniGetInt(kLogoFile, s, "hide_start", 0)) hide_start = v;
}

// A file that does not exist, or cannot be read, gives no picture.
void UILogo::LoadPicture(const std::string& name) {
  grReleaseSprite(picture);
  pictureName = name;
  picture = !name.empty() && fileExists(name.c_str()) ? grLoadSprite(name.c_str(), nullptr, 0) : nullptr;
  if (picture && picture->width <= 0) {
    grReleaseSprite(picture);
    picture = nullptr;
  }
}

i32 UILogo::FrameAt(i32 t) const {
  // With video_time 1000 and ten frames each lasts 100, so t = 250 gives 250 / 100 + 1 = frame 3.
  const i32 frameTime = lenght > 0 ? video_time / lenght : 0;
  if (frameTime < 1) return 1;
  return t / frameTime + 1;
}

int UILogo::OnKeyDown(u32, u32) {
  showAppLoading();
  return 1;
}

int UILogo::Update(int dt) {
  // The sum stops at the largest i32 instead of overflowing; the dt > 0 test keeps the subtraction
  // in range.
  time = dt > 0 && time > std::numeric_limits<i32>::max() - dt ? std::numeric_limits<i32>::max() : time + dt;
  if (time <= show_time) return 0;
  SetCurrentScreen(new (std::nothrow) UILogo(index + 1));
  return 1;
}

int UILogo::ClearingAlpha() const {
  if (time >= unhide_time) return -1;
  // With unhide_time 1000, time 250 gives 255 - 63.75, cut to 191; the overlay thins from 255
  // towards 0.
  return Core::AlphaByte(std::trunc(255.0f - 255.0f * f32(time) / f32(unhide_time)));
}

int UILogo::DarkeningAlpha() const {
  if (time <= hide_start || show_time <= hide_start) return -1;
  // With hide_start 6000 and show_time 7000, time 6500 gives 127.5, cut to 127.
  const double a = 255.0 * (double(time) - hide_start) / (double(show_time) - hide_start);
  return Core::AlphaByte(f32(std::trunc(a)));
}

bool UILogo::ShowCurrentFrame() {
  if (!IsFrameSequence() || time >= video_time) return true;
  const std::string name = frameName.Format(FrameAt(time));
  // Reloads only when the name changes, so a frame that spans several draws is read once. From
  // video_time on, the last loaded frame stays.
  if (!strEqualNoCase(name.c_str(), pictureName.c_str())) LoadPicture(name);
  return picture != nullptr;
}

int UILogo::Draw() {
  if (!picture) {
    showAppLoading();
    return 1;
  }
  if (!ShowCurrentFrame()) return 0;
  const int w = picture->width, h = picture->frameHeight;
  if (hasBackground) grFillRect(0, 0, w, h, background);
  grDrawSprite(pictureX, pictureY, picture, 0);
  if (int a = ClearingAlpha(); a >= 0) grFillRect(0, 0, w, h, Core::WithAlpha(0, u8(a)));
  if (int a = DarkeningAlpha(); a >= 0) grFillRect(0, 0, w, h, Core::WithAlpha(0, u8(a)));
  return 0;
}

UILogo* CreateStartLogo() { return new (std::nothrow) UILogo(0); }
