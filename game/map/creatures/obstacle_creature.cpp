/*
 * Holds a creature body as a member beside the inherited bonus and keeps the two in step. Both
 * parts share one record or ini section, the bonus's part first, so loading and saving must keep
 * the same order.
 */
#include "game/map/creatures/obstacle_creature.h"

#include "game/core/util/binary_stream.h"

namespace Map {

bool cObstacleCreature::LoadBinary(cBinaryStream& s) {
  if (!cBonus::LoadBinary(s)) return false;
  // When the six values cannot be read, the animation block is not tried.
  return body.ReadBinaryFields(s) && body.LoadAnimsBinary(s);
}

bool cObstacleCreature::LoadIni(const char* file, const char* section) {
  if (!cBonus::LoadIni(file, section)) return false;
  body.LoadIni(file, section);
  return true;
}

void cObstacleCreature::UpdateAnimation(i32 dt) {
  cSubjectObject::UpdateAnimation(dt);
  body.UpdateAnimation(dt);
}

void cObstacleCreature::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const Point at = RoundedPosition();
  // The body has a position of its own, which must follow the bonus before it is drawn.
  body.SetPosition(at);
  body.Draw(context);
  DrawSigns({at.x + context->offsetX, at.y + context->offsetY});
}

void cObstacleCreature::SetHighlight(bool on) {
  cObject::SetHighlight(on);
  body.SetHighlight(on);
}

void cObstacleCreature::SaveBinary(cBinaryStream& s) {
  cBonus::SaveBinary(s);
  body.WriteBinaryFields(s);
  body.SaveAnimsBinary(s);
}

void cObstacleCreature::SaveIni(const char* file) {
  if (file == nullptr || file[0] == '\0') return;
  cBonus::SaveIni(file);
  if (name.Length() > 0) body.WriteIniFields(file, name.Text());
}

}  // namespace Map
