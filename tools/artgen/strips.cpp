/*
 * Stacks equally sized frames into one tall canvas and paints the round resource tokens. The strip
 * maker owns the canvas and calls the painter once per frame, in order, passing the row where that
 * frame begins. The saving function fixes the folder, format and row order for finished pictures.
 */
#include "tools/artgen/strips.h"

#include "tools/artgen/shapes.h"

Canvas drawStrip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw) {
  Canvas c(w, h * frames);
  // The painter gets the whole strip, not a window on one frame, so it must add top to its y
  // values and keep its shapes within h rows.
  for (int f = 0; f < frames; ++f) draw(c, f, static_cast<float>(h * f));
  return c;
}

void saveAnimationPicture(ArtWriter& out, const Canvas& picture, const std::string& name) {
  out.save(picture, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

const char* const kResourceTokenNames[12] = {"Worker", "Water",   "Wood",  "Stone",         "Grain", "Cotton",
                                             "CowMilk", "Honey", "MagicCrystals", "Herbs", "Clothes", "Fur"};

Canvas drawResourceToken(int r, int size) {
  struct Token {
    Colour colour;
    int points;  // the emblem: 0 a disc, else a star of that many points
  };
  // Runs in the same order as the names above: entry 3 is Stone, grey with a five-pointed star.
  // The index r is not checked and must be 0 to 11.
  const Token tokens[12] = {{rgb(230, 180, 130), 0}, {rgb(80, 150, 240), 0},  {rgb(150, 100, 50), 0},
                            {rgb(150, 150, 160), 5}, {rgb(240, 200, 80), 6},  {rgb(245, 245, 240), 8},
                            {rgb(250, 250, 255), 0}, {rgb(250, 170, 30), 6},  {rgb(170, 90, 240), 4},
                            {rgb(80, 180, 70), 5},   {rgb(200, 60, 80), 0},   {rgb(170, 120, 80), 8}};
  const Token& t = tokens[r];
  // The token is laid out on a 24-unit grid and scaled from there; size 48 gives k = 2 and a
  // centre of 24.
  const float k = static_cast<float>(size) / 24.0f;
  const float c = 12 * k;
  Canvas canvas(size, size);
  canvas.fill(circle(c, c, 11 * k), solid(shade(t.colour, -0.45f)));
  canvas.fill(circle(c, c, 9.5f * k), radialGradient(9 * k, 8 * k, 13 * k, shade(t.colour, 0.35f), t.colour));
  if (t.points > 0) canvas.fill(star(c, 12.5f * k, t.points, 6.5f * k, 3 * k), solid(shade(t.colour, -0.3f)));
  else canvas.fill(circle(c, c, 3.5f * k), solid(shade(t.colour, -0.3f)));
  return canvas;
}
