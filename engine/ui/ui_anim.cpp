// UIAnimWnd: position and visibility interpolated between key frames in 1/4096 steps.
#include "engine/ui/ui_anim.h"

#include <cstdio>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/str.h"

void UIAnimWnd::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  // Without an "animkey" entry there are no keys, and Update leaves position and visibility alone.
  const std::string keyFile = iniGetString(file, section, "animkey", "");
  keyCount = keyFile.empty() ? 0 : LoadKeys(keyFile.c_str());
}

int UIAnimWnd::LoadKeys(const char* keyFile) {
  int n = 0;
  for (; n < kMaxKeys; ++n) {
    char section[8];
    std::snprintf(section, sizeof section, "%d", n);
    i32 t = iniGetInt(keyFile, section, "time", 0);
    // A missing section also reads as time 0, so this ends the list; key 0 is exempt because it
    // may start at 0. Sections "0" to "2" at 0, 500 and 1000 ms give 3.
    if (n > 0 && t == 0) break;
    keys[n].time = t;
    keys[n].x = static_cast<i16>(iniGetInt(keyFile, section, "x", 0));
    keys[n].y = static_cast<i16>(iniGetInt(keyFile, section, "y", 0));
    keys[n].visible = static_cast<u8>(iniGetInt(keyFile, section, "visible", 0));
  }
  return n;
}

// The last key's time is the loop length. With x 100 at 0 ms and 200 at 1000 ms, t = 250 gives f =
// 1024 and x = 125.
int UIAnimWnd::Update(int dt) {
  const i32 last = keyCount >= 2 ? keys[keyCount - 1].time : 0;
  if (last > 0) {
    const i32 t = time % last;
    for (int i = 0; i + 1 < keyCount; ++i) {
      const UIAnimKey& a = keys[i];
      const UIAnimKey& b = keys[i + 1];
      // On a key's exact time the earlier span wins, so visibility still comes from the key before
      // it.
      if (a.time > t || t > b.time) continue;
      // In 64 bits: a span of more than about nine minutes would overflow 32.
      const i32 f = b.time == a.time ? 0 : static_cast<i32>((i64{t} - a.time) * 4096 / (i64{b.time} - a.time));
      x = static_cast<i16>(((b.x - a.x) * f + a.x * 4096) >> 12);
      y = static_cast<i16>(((b.y - a.y) * f + a.y * 4096) >> 12);
      SetHidden(!a.visible);
      break;
    }
  }
  return UIWnd::Update(dt);
}

int UIAnimWnd::Draw() { return UIWndSprite::Draw(); }
