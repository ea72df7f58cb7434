// The achievements book's pictures: the open book on its table, a medal cell's pad and the
// ornament under its medals, and the two page arrows in their four states.
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
const Colour kInk = rgb(70, 40, 18);

void table(Canvas& c) {
  c.fill(roundedRect(0, 0, kScreenW, kScreenH, 0), verticalGradient(0, rgb(92, 58, 34), kScreenH, rgb(52, 30, 16)));
  for (int i = 0; i < 14; ++i) {
    const float y = 30.0f + i * 55 + 8 * std::sin(i * 1.7f);
    c.fill(segment({0, y}, {float(kScreenW), y + 6 * std::sin(i * 0.9f)}, 2.0f), solid(rgb(40, 22, 10, 90)), 2.0f);
  }
}

// Two pages either side of the spine, with a leather cover showing around them.
void openBook(Canvas& c) {
  c.fill(roundedRect(62, 86, 962, 712, 22), solid(rgb(30, 16, 8, 120)), 14.0f);  // shadow
  Shape cover = roundedRect(70, 84, 954, 700, 18);
  c.fill(grow(cover, 2), solid(kInk));
  c.fill(cover, verticalGradient(84, rgb(128, 44, 32), 700, rgb(84, 24, 18)));
  const Colour paper = rgb(250, 240, 212), edge = rgb(222, 200, 156);
  Shape left = polygon({{92, 112}, {300, 100}, {508, 116}, {508, 684}, {300, 672}, {92, 680}});
  Shape right = polygon({{516, 116}, {724, 100}, {932, 112}, {932, 680}, {724, 672}, {516, 684}});
  for (const Shape& page : {left, right}) {
    c.fill(grow(page, 1.5f), solid(rgb(150, 120, 80)));
    c.fill(page, verticalGradient(100, paper, 684, edge));
  }
  c.fill(roundedRect(504, 112, 520, 688, 6), verticalGradient(112, rgb(170, 140, 100, 200), 688, rgb(120, 90, 60, 200)), 6.0f);
}

void bookBack(ArtWriter& out) {
  Canvas c(kScreenW, kScreenH);
  table(c);
  openBook(c);
  out.save(c, "menu/book.jpg", Format::Jpeg, Alpha::None);
}

// A cell of three medals: a faint sunken plate with a drawn border.
void pad(ArtWriter& out) {
  Canvas c(260, 150);
  Shape plate = roundedRect(4, 4, 256, 146, 14);
  c.fill(plate, solid(rgb(200, 170, 120, 70)));
  c.stroke(plate, 2.0f, solid(rgb(150, 110, 60, 200)));
  out.save(c, "menu/book_pad.tga", Format::Tga32, Alpha::None);
}

// A line with a leaf at its middle, under a cell's medals.
void pattern(ArtWriter& out) {
  Canvas c(200, 24);
  const Colour leaf = rgb(120, 90, 40, 220);
  c.fill(segment({8, 12}, {84, 12}, 1.6f), solid(leaf));
  c.fill(segment({116, 12}, {192, 12}, 1.6f), solid(leaf));
  c.fill(ellipse(100, 12, 14, 6), solid(leaf));
  c.fill(circle(8, 12, 3), solid(leaf));
  c.fill(circle(192, 12, 3), solid(leaf));
  out.save(c, "menu/book_pattern.tga", Format::Tga32, Alpha::None);
}

// A page corner with an arrow on it: right points on, left back.
void arrow(ArtWriter& out, bool right, int state) {
  Canvas c(72, 56);
  const float drop = state == kPress ? 2.0f : 0.0f;
  Shape corner = roundedRect(3, 3 + drop, 69, 53 + drop, 12);
  const Colour wood = state == kActive ? rgb(214, 160, 90) : state == kIgnore ? rgb(170, 160, 150) : rgb(184, 128, 66);
  c.fill(grow(corner, 2), solid(kInk));
  c.fill(corner, verticalGradient(3, wood, 56, shade(wood, -0.35f)));
  const float tip = right ? 56.0f : 16.0f, back = right ? 20.0f : 52.0f;
  Shape head = polygon({{back, 12 + drop}, {back, 44 + drop}, {tip, 28 + drop}});
  c.fill(grow(head, 1.5f), solid(kInk));
  c.fill(head, solid(state == kIgnore ? rgb(210, 206, 200) : rgb(252, 242, 220)));
  out.save(c, std::string("menu/book_arrow_") + (right ? "right_" : "left_") + kStateWords[state] + ".tga",
           Format::Tga32, Alpha::None);
}

}  // namespace

void drawBook(ArtWriter& out) {
  bookBack(out);
  pad(out);
  pattern(out);
  for (int state = 0; state < 4; ++state) {
    arrow(out, false, state);
    arrow(out, true, state);
  }
}
