#include "tools/artgen/strips.h"

Canvas drawStrip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw) {
  Canvas c(w, h * frames);
  for (int f = 0; f < frames; ++f) draw(c, f, static_cast<float>(h * f));
  return c;
}

void saveAnimationPicture(ArtWriter& out, const Canvas& picture, const std::string& name) {
  out.save(picture, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}
