/*
 * Builds a stretchable frame from four sprites, mirroring the edges and the corner to cover the
 * other sides. LoadFromIni fills two sets of pieces, and Draw picks one by the state, then paints
 * it under the children.
 */
#include "game/ui/widgets/frame.h"

#include <string>

#include "engine/gr/blit.h"
#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"

namespace Core {

namespace {

// The order must match the Piece enum, since the loader uses the same index for the key and the
// slot.
constexpr const char* kPieceKeys[UIFrame::kPieceCount] = {"left", "up", "center", "corner"};

CSprite* loadPiece(const char* file, const char* section, const std::string& key) {
  const std::string name = iniGetString(file, section, key.c_str(), "");
  return name.empty() ? nullptr : grLoadSprite(name.c_str(), nullptr, 0);
}

}  // namespace

UIFrame::~UIFrame() { ReleasePieces(); }

void UIFrame::ReleasePieces() {
  for (auto& set : pieces)
    for (CSprite*& s : set) {
      grReleaseSprite(s);
      // Cleared so that a later reload or the destructor does not release the same sprite twice.
      s = nullptr;
    }
}

void UIFrame::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  ReleasePieces();
  // The second set reads the same keys with a "2" added, such as "corner2".
  for (int set = 0; set < 2; ++set)
    for (int p = 0; p < kPieceCount; ++p)
      pieces[set][p] = loadPiece(file, section, std::string(kPieceKeys[p]) + (set ? "2" : ""));
  state = kUIIgnore;
}

int UIFrame::Draw() {
  if (IsHidden()) return 0;
  CSprite* const* set = pieces[state != 0 ? 1 : 0];
  // One missing piece leaves out the whole frame, but the children are still drawn.
  if (set[kLeft] && set[kUp] && set[kCenter] && set[kCorner]) DrawSet(set);
  return UIWnd::Draw();
}

// Eleven pieces, each the whole sprite frame scaled into its rectangle; a negative size mirrors
// the piece within the same rectangle.
void UIFrame::DrawSet(CSprite* const set[kPieceCount]) {
  CSprite *L = set[kLeft], *U = set[kUp], *C = set[kCenter], *K = set[kCorner];
  const int X = x, Y = y, W = xs, H = ys;
  const int Lw = L->width, Uh = U->frameHeight, Kw = K->width, Kh = K->frameHeight;
  const u32 mode = (color >> 24) < 255 ? grModeFaded : grModeSprite;
  auto piece = [&](CSprite* s, int px, int py, int w, int h) {
    grDrawSpriteScaledEx(mode, px, py, w, h, s, 0, 0, s->width, s->frameHeight, color, 0);
  };
  // Edges span the space between the corners: a 200-wide window with 20-wide corners gets a
  // 160-wide edge starting 20 in.
  piece(U, X + Kw, Y, W - 2 * Kw, Uh);
  piece(U, X + Kw, Y + H - Uh, W - 2 * Kw, -Uh);
  piece(L, X, Y + Kh, Lw, H - 2 * Kh);
  piece(L, X + W - Lw, Y + Kh, -Lw, H - 2 * Kh);
  piece(C, X + Lw, Y + Kh, W - 2 * Lw, H - 2 * Kh);
  // The centre sprite also fills the strips between the corners that the thinner horizontal edges
  // leave open: with an edge 8 high and a corner 20 high, the strip covers 8 to 20 from the top.
  piece(C, X + Kw, Y + Uh, W - 2 * Kw, Kh - Uh);
  piece(C, X + Kw, Y + H - Kh, W - 2 * Kw, Kh - Uh);
  piece(K, X, Y, Kw, Kh);
  piece(K, X + W - Kw, Y, -Kw, Kh);
  piece(K, X, Y + H - Kh, Kw, -Kh);
  piece(K, X + W - Kw, Y + H - Kh, -Kw, -Kh);
}

}  // namespace Core
