#pragma once
// A nine-part frame stretched over the window: edges, centre and corners, in two looks chosen
// by the state (0 the first set, any other the second). It takes no focus.
#include "engine/ui/ui_wnd.h"

namespace Core {

class UIFrame : public UIWnd {
public:
  // Pieces of one set, by their ini keys without the set's suffix.
  enum Piece { kLeft, kUp, kCenter, kCorner, kPieceCount };

  ~UIFrame() override;
  void LoadFromIni(const char* file, const char* section) override;
  int Draw() override;

  // The sprites of set 0 ("left", "up", "center", "corner") and set 1 ("left2" ...).
  CSprite* pieces[2][kPieceCount] = {};

private:
  void ReleasePieces();
  void DrawSet(CSprite* const set[kPieceCount]);
};

}  // namespace Core
