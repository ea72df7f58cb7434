#pragma once
// A clickable marker over an object: hidden until shown, it reports a click as EventIconClicked
// for its parent and queues nothing itself.
#include "game/map/core/map_object.h"

namespace Map {

class cIcon : public cObject {
public:
  // Hidden and operable, not pickable.
  cIcon();

  void Draw(const cMapDrawContext* context) override;
  // Shown and with a level dispatcher: sends EventIconClicked (w1 id, w2 parent, w4 subType key,
  // w13 add); always false.
  bool OnClick(bool add) override;

protected:
  cIcon(const cIcon& other) : cObject(other) {}
};

}  // namespace Map
