// Sprite list files: one sprite or font per ini section.
#include "engine/gr/sprite_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/gr/font.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"

namespace {

constexpr int kSectionBytes = 32768;

// The section names of the file, in file order.
std::vector<const char*> sectionNames(const char* file, std::vector<char>& buffer) {
  // The returned names point into buffer, so the caller must keep it alive and unchanged while
  // using them.
  buffer.assign(kSectionBytes, 0);
  iniGetSections(file, buffer.data(), kSectionBytes);
  // Two closing zeros end the walk below inside the buffer even when the section names fill it
  // completely.
  buffer.back() = buffer[buffer.size() - 2] = 0;
  std::vector<const char*> names;
  // Names lie end to end, each closed by a zero, and an empty name ends the list: "a", 0, "bc", 0,
  // 0 gives "a" and "bc". A file without sections gives no names.
  for (const char* p = buffer.data(); *p; p += strLen(p) + 1) names.push_back(p);
  return names;
}

struct Entry {
  std::string name;
  std::string alpha;
  int font = 0, length = 0, time = 0;
};

Entry readEntry(const char* file, const char* section) {
  Entry e;
  e.name = iniGetString(file, section, "name", "");
  e.alpha = iniGetString(file, section, "alpha", "");
  e.font = iniGetInt(file, section, "font", 0);
  e.length = iniGetInt(file, section, "length", 0);
  e.time = iniGetInt(file, section, "time", 0);
  if (e.length < 0) {
    char line[400];
    std::snprintf(line, sizeof line, "ERROR: %s [%s]: length %d ignored\n", file, section, e.length);
    grGetHost().errorLog(line);
    // With length 0 the loader skips the animation step, so the sprite keeps the single frame it
    // was loaded with.
    e.length = 0;
  }
  return e;
}

// The first sprite of that name that a list made: one loaded by name before the list (a font of
// a loading screen) belongs to its own holder.
CSpriteExt* findListed(const char* section) {
  // FindSprite settles the stored spelling first; the walk then compares that spelling exactly and
  // takes the first listed match. Without one the result is null, which grReleaseSprite ignores.
  const CSpriteExt* named = grSpriteList().FindSprite(section);
  if (named == nullptr) return nullptr;
  CSpriteExt* found = nullptr;
  grSpriteList().ForEach<CSpriteExt>([&](CSpriteExt* s) {
    if (found == nullptr && s->listed && s->name == named->name) found = s;
  });
  return found;
}

}  // namespace

void grLoadSpriteList(const char* iniFile) {
  if (!iniFile || !*iniFile) return;
  std::vector<char> buffer;
  // Every section makes a new sprite under its section name, with no search for an existing one,
  // so loading a list twice lists its sprites twice.
  for (const char* section : sectionNames(iniFile, buffer)) {
    Entry e = readEntry(iniFile, section);
    CSpriteExt* sprite = nullptr;
    if (e.font) {
      auto* font = new CGraphFont;
      grInitSprite(font, section, e.name.c_str(), e.alpha.c_str());
      // Metrics come after grInitSprite, which has stored the names by then.
      font->LoadMetrics();
      sprite = font;
    } else {
      sprite = new CSpriteExt;
      grInitSprite(sprite, section, e.name.c_str(), e.alpha.c_str());
    }
    sprite->listed = true;
    if (e.length != 0 && e.time != 0) {
      sprite->animTime = e.time;
      // The cap keeps the count positive in 16 bits. A length of 65536 would otherwise become 0
      // and the division below would fail.
      sprite->frameCount = static_cast<i16>(e.length > 32767 ? 32767 : e.length);
      // For a plain sprite imageRect[3] is the height of the whole strip: 128 rows with length 4
      // give frames of 32 rows.
      sprite->frameHeight = static_cast<i16>(sprite->imageRect[3] / sprite->frameCount);
    }
  }
}

void grReleaseSpriteList(const char* iniFile) {
  if (!iniFile || !*iniFile) return;
  std::vector<char> buffer;
  // One reference is dropped per section. A sprite that reaches zero leaves the list, so a
  // repeated section name then finds the next listed sprite of that name.
  for (const char* section : sectionNames(iniFile, buffer)) grReleaseSprite(findListed(section));
}
