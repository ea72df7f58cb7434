/*
 * Moves a snake through its states by events and updates. A pick-up event whose tag equals the
 * trigger's key calls StartWalk, which lays a path of two points and announces the move; Update
 * then follows the path, clears fog and rests the snake at the end. The trigger's text and key
 * belong together, so both loaders set them through SetTrigger. Records hold the target, speed and
 * trigger but not the state.
 */
#include "game/map/creatures/simple_snake.h"

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/fog/fog.h"
#include "game/map/paths/path_finder.h"

namespace Map {

cSimpleSnake::cSimpleSnake() { SetFlag(ObjectFlags::Operable, false); }

void cSimpleSnake::SetTrigger(const char* text) {
  AssignObjectText(trigger, text, "trigger");
  triggerKey = trigger.Length() > 0 ? HashString(trigger.Text()) : 0;
}

void cSimpleSnake::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // The base class sees every event, while only the two pick-up events can start a walk.
  if (event.id != EventBonusResourcePicked && event.id != EventBonusPicked) return;
  if (event.tag == triggerKey) StartWalk();
}

void cSimpleSnake::StartWalk() {
  state = SnakeWalking;
  // The walk starts from where the snake is now, so a repeated trigger does not send it back to
  // its first position.
  const Point from = RoundedPosition();
  const Point to{targetX, targetY};
  Path points;
  points.Append(from);
  points.Append(to);
  path.StartWalk(points, vel);
  // The slot is 1 plus the direction, so direction 3 plays slot 4.
  SetCurrentAnimation(kSlotCrawl + DirectionFromVector(to.x - from.x, to.y - from.y));
  cGameEvent moved;
  InitGameEvent(moved, EventSnakeMoved);
  SendGameEvent(moved);
}

bool cSimpleSnake::Update(i32 dt) {
  if (state != SnakeWalking) return false;
  path.Advance(dt);
  // The path decides the position during a walk, and any other change to it is overwritten here.
  // Position and fog are handled before the end is tested, so the last step uncovers its
  // surroundings too.
  position = path.GetPosition();
  if (gFog != nullptr) gFog->ClearEllipse(RoundedPosition(), kFogRadius, kFogRadius, true);
  if (path.finished != 0) {
    state = SnakeArrived;
    SetCurrentAnimation(kSlotRest);
  }
  return false;
}

void cSimpleSnake::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cObject::Draw(context);
}

void cSimpleSnake::SetEditorPoint(Point point, i32 code) {
  // This code moves the target and leaves the snake in place, so the base class is not told of it.
  if (code == kEditorTarget) {
    targetX = point.x;
    targetY = point.y;
    return;
  }
  cObject::SetEditorPoint(point, code);
}

void cSimpleSnake::DrawDebug(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || (debugBits & ObjectDebugBits::ShowBound) == 0) return;
  cObject::DrawDebug(context);
  // The target is a map point and needs the context's offset: x 200 with an offset of -50 is drawn
  // from 145 to 155.
  const i32 x = targetX + context->offsetX;
  const i32 y = targetY + context->offsetY;
  grFillRect(x - 5, y - 5, x + 5, y + 5, kTargetColour);
}

bool cSimpleSnake::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  targetX = iniGetInt(file, section, "targetX", 0);
  targetY = iniGetInt(file, section, "targetY", 0);
  // An absent key gives a speed of 0, not kDefaultVelocity.
  vel = iniGetFloat(file, section, "vel", 0.0f);
  SetTrigger(iniGetString(file, section, "trigger", ""));
  return true;
}

bool cSimpleSnake::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  s.ReadI32(targetX);
  s.ReadI32(targetY);
  s.ReadF32(vel);
  SetTrigger(s.ReadString());
  return !s.ReadFailed();
}

void cSimpleSnake::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(targetX);
  s.WriteI32(targetY);
  s.WriteF32(vel);
  // Only the text is stored; SetTrigger works out the key again on loading.
  s.WriteString(trigger.Text());
}

void cSimpleSnake::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "targetX", targetX);
  iniSetInt(file, section, "targetY", targetY);
  iniSetFloat(file, section, "vel", vel);
  iniSetString(file, section, "trigger", trigger.Text());
}

}  // namespace Map
