#pragma once
// The base of everything that stands on a map: position, bound box, support points, obstacle
// rectangle, fog area, layer, twelve animation slots, the highlight pulse, focus handling, the
// object's identity, its map.bin block and map.ini keys, and debug drawing.
#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/events/observer.h"
#include "game/core/util/curve_timer.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/object_flags.h"

class cBinaryStream;

namespace Map {

// Width, frame height and sprite name of an object's picture.
struct cFrameSize {
  i32 width = 0;
  i32 height = 0;
  const char* spriteName = nullptr;
};

// The frame size and name of a sprite; all zero without one.
cFrameSize FrameSizeOf(CSprite* sprite);

// An event of the id at the point.
cGameEvent EventAt(i32 eventId, Point at);

class cObject : public Game::cObserver {
public:
  static constexpr i32 kAnimSlots = 12;
  static constexpr i32 kSupportPoints = 3;
  // Names and type words of up to 127 bytes, the longest string of map.bin.
  static constexpr i32 kTextSize = 128;
  using Text = cFixedString<kTextSize>;
  // Geometry read from a map is held within +-kCoordinateLimit (exact as a float position), so
  // that the sums of a position and its offsets stay far inside 32 bits.
  static constexpr i32 kCoordinateLimit = 1 << 24;

  static constexpr u32 kOverlayColour = 0x321E1E10;
  static constexpr u32 kOverlayPulseColour = 0x32646432;
  static constexpr u32 kOverlayMode = 0x1E010702;

  cObject();
  cObject& operator=(const cObject&) = delete;
  ~cObject() override;

  // Passes the event to the child observers in order.
  void OnEvent(const cGameEvent& event) override;
  // The object's block of a map.bin record; false when the record ends early.
  virtual bool LoadBinary(cBinaryStream& stream);
  // The object's keys of a map.ini section; false for a null or empty file or section.
  virtual bool LoadIni(const char* file, const char* section);
  // A heap copy of the object's own class.
  virtual cObject* Clone() const;
  virtual void SetHidden(bool hidden);
  // A path from the barn reaches the object.
  virtual void OnReachable() {}
  // Reveals the fog area and asks to be removed.
  virtual void Kill();
  virtual void SetPosition(Point point);
  // Height of the walking surface at the point.
  virtual f32 GetSurfaceHeight(Point) { return 0.0f; }
  // 4: busy or not operable.
  virtual i32 GetOperationStatus() { return 4; }
  virtual const wchar16* GetDisplayName() { return nullptr; }
  virtual const char* GetName() { return nullptr; }
  virtual i32 GetCursor() { return 0; }
  // Run instead of Update once the level is over.
  virtual void UpdateIdle(i32 dt) { UpdateAnimation(dt); }
  // Advances the current animation and the highlight pulse.
  virtual void UpdateAnimation(i32 dt);
  // Advances the object timer; true when the object asks to be removed.
  virtual bool Update(i32 dt);
  virtual void Draw(const cMapDrawContext* context);
  // Resolves parentTag to the parent's id in the level map.
  virtual void PostLoadInit();
  virtual void SetActive(bool) {}
  // The player clicked the object; true asks for an operation request.
  virtual bool OnClick(bool) { return false; }
  virtual bool HandleCommand(u32, i32, i32) { return false; }
  virtual void DispatchWorker() {}
  virtual void CancelOperation() {}
  // Starts (three 1000 ms pulses) or stops the highlight pulse.
  virtual void SetHighlight(bool on);
  // Codes 112 and 113 place support points 1 and 2 relative to the rounded position.
  virtual void SetEditorPoint(Point point, i32 code);
  // Type, subType and the object's block.
  virtual void SaveBinary(cBinaryStream& stream);
  // The object's keys in the section named by its name.
  virtual void SaveIni(const char* file);
  // The child-icon template path as a map.bin string; the base writes "".
  virtual void SaveChildScript(cBinaryStream& stream);
  virtual void SetHalfSize(Point half);
  // Of animation slot 0's sprite, or slot 1's when slot 0 has none.
  virtual void GetFrameSize(cFrameSize& out);
  virtual void DrawDebug(const cMapDrawContext* context);
  virtual bool LoadAnimsBinary(cBinaryStream& stream);
  virtual bool LoadAnimsIni(const char* file, const char* section);
  virtual void SaveAnimsBinary(cBinaryStream& stream);
  virtual void SaveAnimsIni(const char* file, const char* section);
  // Whether the object takes the focus.
  virtual bool OnFocus(Point) { return true; }
  virtual void OnUnfocus(Point) {}
  virtual void OnHover(Point) {}

  // The name and its tag; a name over 127 bytes is refused (logged) and leaves both empty.
  void SetName(const char* text);
  // Slot i; one shared default handle for a bad index.
  cAnimation& GetAnimation(i32 i);
  Point& GetAnimDelta(i32 i);
  void SetSupportPoint(i32 i, Point point);
  Point GetSupportPoint(i32 i) const;
  bool IsHighlighted() const { return Has(ObjectFlags::Focused) || Has(ObjectFlags::Highlighted); }
  // Current animation = i, its clock restarted.
  void SetCurrentAnimation(i32 i);
  // Strictly inside the bound box; false for a hidden object when skipHidden.
  bool HitTest(Point point, bool skipHidden) const;
  void UpdateFocus(Point point);
  // The first object of the level map whose parent is this one and whose subType is name.
  cObject* FindChildBySubType(const char* name) const;
  // Sends EventFogReveal once, when the fog area is set and a level dispatcher exists.
  void RevealFogArea(i32 duration, i32 param);
  static void CopyFogArea(const cObject* from, cObject* to);
  // Clears Obstacle and frees the object's obstacle cells in the level map.
  void ClearObstacle();
  void DrawBoundBox(Point at) const;
  Point RoundedPosition() const { return GetRoundedPosition(position); }

  bool Has(u32 flag) const { return (flags & flag) != 0; }
  void SetFlag(u32 flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

  FloatPoint position;
  i32 boundX = 0;
  i32 boundY = 0;
  i32 boundXS = 0;
  i32 boundYS = 0;
  i32 supportsAmount = 1;
  Point supports[kSupportPoints];
  i32 obstacleX = 0;
  i32 obstacleY = 0;
  i32 obstacleXS = 0;
  i32 obstacleYS = 0;
  i32 fogAreaDeltaX = 0;
  i32 fogAreaDeltaY = 0;
  i16 fogAreaRadius = 0;
  i16 fogAreaRadius2 = 0;
  i32 layer = 0;
  u32 overlayColour = kOverlayColour;
  u32 overlayMode = kOverlayMode;
  u32 debugBits = 0;
  u32 flags = ObjectFlags::Pickable | ObjectFlags::DeleteOnRemove | ObjectFlags::DestructOnRemove;
  cAnimation anims[kAnimSlots];
  Point animDeltas[kAnimSlots];
  u32 currentAnimation = 0;
  cCurveTimer highlightPulse;
  cTimerCounter objectTimer;
  i32 id = -1;
  i32 parentId = -1;
  u32 tag = 0;
  u32 parentTag = 0;
  u32 typeKey = 0;
  u32 subTypeKey = 0;
  Text name;
  Text type;
  Text subType;

protected:
  // The copy made by Clone: geometry, layer, overlay, debug bits, the type key, the subType, the
  // animations and the kept flags; fresh timers, no ids, tags, name or type text.
  cObject(const cObject& other);

private:
  // Holds the bound box, support, obstacle and fog offsets read from a map within +-2^24.
  void ClampGeometry();
  void DrawSupportPoints(Point at) const;
  void DrawIdText(Point at) const;
  void DrawFogArea(Point at) const;
};

// Keeps a text of up to 127 bytes whole; a longer one is logged with what it names and stored
// empty. Returns whether it was kept.
bool AssignObjectText(cObject::Text& out, const char* text, const char* what);

// Unsubscribes the object from the level's dispatcher, then deletes it (DeleteOnRemove),
// destroys it in place (DestructOnRemove) or leaves it (neither: the fog).
void DestroyObject(cObject* object);

}  // namespace Map
