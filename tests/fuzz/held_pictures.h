#pragma once
// Pictures and fonts a fuzz target loads once per process and holds, so that an input naming
// them finds them loaded instead of reading, decoding and uploading them again. What an input
// can change on them (size and animation) is put back after each input, and every other
// picture the input loaded must have been given back.
#include <vector>

#include "engine/gr/font.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "fuzz_support.h"

namespace fuzzsupport {

class cHeldPictures {
public:
  // Loads and holds a picture or a font; run in the folder the inputs run in.
  void Sprite(const char* path) { Hold(grLoadSprite(path, nullptr, 0)); }
  void Font(const char* path) { Hold(grLoadFont(path, nullptr)); }

  // After an input: the held pictures as they were loaded; stops the run when the sprite list
  // holds anything else.
  void Restore() {
    for (Held& h : held_) {
      static_cast<CSprite&>(*h.sprite) = h.size;
      static_cast<CPlaneAnim&>(*h.sprite) = h.anim;
    }
    int n = 0;
    grSpriteList().ForEach<void>([&](void*) { ++n; });
    check(n == static_cast<int>(held_.size()), "every picture and font the input loaded is given back");
  }

private:
  struct Held {
    CSpriteExt* sprite;
    CSprite size;
    CPlaneAnim anim;
  };

  void Hold(CSprite* sprite) {
    check(sprite != nullptr, "a picture of the target's own content loads");
    CSpriteExt* ext = grSpriteExt(sprite);
    held_.push_back({ext, static_cast<const CSprite&>(*ext), static_cast<const CPlaneAnim&>(*ext)});
  }

  std::vector<Held> held_;
};

}  // namespace fuzzsupport
