// Widget art: every part in the four states ignore, normal, active and press.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/look.h"
#include "tools/artgen/shapes.h"

namespace {

WidgetState stateOf(int state) { return static_cast<WidgetState>(state); }

// A whole button: 176 x 44 (the body and its shadow).
void button(ArtWriter& out, int state) {
  Canvas c(176, 44);
  drawBody(c, 2, 1, 174, 40, 10, woodLook(stateOf(state)));
  out.save(c, stateFile("button", state, ".tga"), Format::Tga24, Alpha::File);
}

// Left cap, stretchable middle and right cap cut from one body; the middle lies where the
// body's edges are straight, so it can be stretched to any width.
void threeParts(ArtWriter& out, const std::string& part, int state, const Canvas& whole, int cap, Format format) {
  const int middle = whole.width() - 2 * cap;
  const char* ext = extensionOf(format);
  out.save(whole.crop(0, 0, cap, whole.height()), stateFile((part + "_left").c_str(), state, ext), format, Alpha::File);
  out.save(whole.crop(cap, 0, middle, whole.height()), stateFile((part + "_mid").c_str(), state, ext), format,
           Alpha::File);
  out.save(whole.crop(cap + middle, 0, cap, whole.height()), stateFile((part + "_right").c_str(), state, ext), format,
           Alpha::File);
}

// The three-part button: caps 16 x 44, middle 32 x 44.
void partsButton(ArtWriter& out, int state) {
  Canvas c(64, 44);
  drawBody(c, 2, 1, 62, 40, 10, woodLook(stateOf(state)));
  threeParts(out, "ie", state, c, 16, Format::PngRgb);
}

// The edit field: a parchment strip with caps 12 x 32 and a middle 32 x 32.
void editField(ArtWriter& out, int state) {
  Canvas c(56, 32);
  drawBody(c, 1, 1, 55, 29, 6, parchmentLook(stateOf(state)));
  threeParts(out, "edit", state, c, 12, Format::Tga24TopDown);
}

// The check-box switch, its two positions off and on (32 x 32, own alpha).
void checkBox(ArtWriter& out, int state) {
  const Colour tick = state == kIgnore ? rgb(110, 120, 110) : rgb(46, 140, 50);
  for (int on = 0; on < 2; ++on) {
    Canvas c(32, 32);
    drawBody(c, 3, 3, 29, 28, 6, parchmentLook(stateOf(state)));
    if (on) {
      Shape mark = unite(segment({9, 15}, {14, 21}, 4), segment({14, 21}, {24, 9}, 4));
      c.fill(grow(mark, 1.2f), solid(rgb(20, 50, 20)));
      c.fill(mark, solid(tick));
    }
    out.save(c, stateFile(on ? "switch_on" : "switch_off", state, ".png"), Format::PngRgba, Alpha::None);
  }
}

// The arrows of the multi-state switch: 28 x 36 wooden buttons with a pointing triangle.
void arrows(ArtWriter& out, int state) {
  for (int right = 0; right < 2; ++right) {
    Canvas c(28, 36);
    drawBody(c, 2, 2, 26, 33, 8, woodLook(stateOf(state)));
    float tip = right ? 19.0f : 9.0f, back = right ? 11.0f : 17.0f;
    float drop = woodLook(stateOf(state)).drop;
    Shape arrow = polygon({{back, 10 + drop}, {back, 26 + drop}, {tip, 18 + drop}});
    c.fill(grow(arrow, 1.5f), solid(rgb(60, 34, 14)));
    c.fill(arrow, solid(state == kIgnore ? rgb(200, 196, 190) : rgb(252, 242, 220)));
    out.save(c, stateFile(right ? "arrow_right" : "arrow_left", state, ".tga"), Format::TgaPalette, Alpha::File);
  }
}

// The slider: an empty track (grey, tinted by the bar's colour), the filled part and the thumb.
void slider(ArtWriter& out, int state) {
  const bool dim = state == kIgnore, lit = state == kActive || state == kPress;
  Canvas track(240, 16);
  Shape groove = roundedRect(0.5f, 2, 239.5f, 14, 6);
  track.fill(groove, solid(rgb(40, 40, 40)));
  int dark = dim ? 120 : lit ? 84 : 70, light = dim ? 150 : lit ? 124 : 110;
  track.fill(grow(groove, -1.5f), verticalGradient(3, rgb(dark, dark, dark), 13, rgb(light, light, light)));
  out.save(track, stateFile("progress_track", state, ".tga"), Format::TgaGrey, Alpha::File);

  Canvas fill(240, 12);
  Colour top = dim ? rgb(150, 170, 140) : lit ? rgb(150, 226, 100) : rgb(120, 200, 80);
  Colour bottom = dim ? rgb(100, 116, 96) : lit ? rgb(66, 150, 50) : rgb(50, 130, 40);
  fill.fill([](float, float y) { return -std::min(y, 12 - y); }, verticalGradient(0, top, 12, bottom));
  fill.fill([](float, float y) { return y < 1 || y > 11 ? -1.0f : 1.0f; }, solid(rgb(20, 60, 20, 160)));
  fill.fill([](float, float y) { return y < 2 || y > 3 ? 1.0f : -1.0f; }, solid(rgb(255, 255, 255, 70)));
  out.save(fill, stateFile("progress_fill", state, ".png"), Format::PngRgb, Alpha::File);

  Canvas thumb(20, 28);
  drawBody(thumb, 2, 1, 18, 26, 6, woodLook(stateOf(state)));
  for (float x : {7.0f, 10.0f, 13.0f}) thumb.fill(segment({x, 9}, {x, 18}, 1.2f), solid(rgb(70, 40, 18, 200)));
  out.save(thumb, stateFile("progress_thumb", state, ".png"), Format::PngPalette, Alpha::File);
}

// The text field's panel: parchment in a wooden frame, 320 x 120.
void textPanel(ArtWriter& out) {
  Canvas c(320, 120);
  Shape frame = roundedRect(1, 1, 319, 119, 14);
  c.fill(frame, verticalGradient(0, rgb(120, 80, 40), 120, rgb(84, 54, 26)));
  Shape paper = grow(frame, -6);
  Paint parchment = verticalGradient(6, rgb(246, 236, 206), 114, rgb(228, 210, 170));
  c.fill(paper, [parchment](float x, float y) {
    float wave = 0.015f * std::sin(x * 0.21f + std::sin(y * 0.13f) * 2.0f);
    return shade(parchment(x, y), wave);
  });
  c.stroke(grow(frame, -6), 1.0f, solid(rgb(60, 36, 16, 180)));
  out.save(c, "interface/text_panel.jpg", Format::Jpeg, Alpha::File);
}

}  // namespace

void drawWidgets(ArtWriter& out) {
  for (int state = kIgnore; state <= kPress; ++state) {
    button(out, state);
    partsButton(out, state);
    editField(out, state);
    checkBox(out, state);
    arrows(out, state);
    slider(out, state);
  }
  textPanel(out);
}
