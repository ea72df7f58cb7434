/*
 * Gives map icons their starting flags, a draw guarded against a missing target, and a click that
 * ends in an event, leaving the response to listeners.
 */
#include "game/map/icons/icon.h"

#include "game/core/events/event_dispatcher.h"

namespace Map {

cIcon::cIcon() {
  SetFlag(ObjectFlags::Hidden, true);
  SetFlag(ObjectFlags::Operable, true);
  SetFlag(ObjectFlags::Pickable, false);
}

void cIcon::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cObject::Draw(context);
}

bool cIcon::OnClick(bool add) {
  // Operable stays set on a hidden icon, so Hidden is tested here.
  if (Has(ObjectFlags::Hidden) || gEventDispatcher == nullptr) return false;
  cGameEvent event;
  InitGameEvent(event, EventIconClicked);
  event.objectId = id;
  event.secondId = parentId;
  event.type = subTypeKey;
  event.extra[0] = add ? 1 : 0;
  SendGameEvent(event);
  return false;
}

}  // namespace Map
