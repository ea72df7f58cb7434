#pragma once
// The window and widget base: a rectangle, a UTF-16 text, four states with their sprites and
// sounds, a font, a colour, a parent and up to 127 owned children, one of them focused.
// Input enters at the root and goes down the focus chain; commands bubble up to the parents.
#include <string>

#include "engine/sys/types.h"

struct CSprite;
class CGraphFont;

enum UIState : i8 { kUIIgnore = 0, kUINormal = 1, kUIActive = 2, kUIPress = 3 };

// Bits of UIWnd::flags.
enum : u8 { kUIHidden = 1, kUISelectMask = 6, kUIEditSelected = 8 };

// Key codes the widgets know.
enum : u32 {
  kUIKeyLeftButton = 1, kUIKeyBack = 8, kUIKeyEnter = 13, kUIKeyShift = 0x10, kUIKeyEnd = 0x23, kUIKeyHome = 0x24,
  kUIKeyLeft = 0x25, kUIKeyUp = 0x26, kUIKeyRight = 0x27, kUIKeyDown = 0x28, kUIKeyDelete = 0x2E, kUIKeyF2 = 0x71,
};
// Alt held, in the key data.
constexpr u32 kUIKeyAltBit = 1u << 29;

constexpr int kUIMaxChildren = 127;
constexpr int kUITextSize = 1024;
constexpr int kUISpriteCount = 12;  // four states, four left caps, four right caps

// Pointer position in a mouse message: x in the low 16 bits, y in the high 16 bits, signed.
inline i32 uiPointX(u32 position) { return static_cast<i16>(position & 0xFFFF); }
inline i32 uiPointY(u32 position) { return static_cast<i16>(position >> 16); }
inline u32 uiPoint(i32 x, i32 y) { return (static_cast<u32>(y) << 16) | (static_cast<u32>(x) & 0xFFFF); }

class UIWnd {
public:
  UIWnd();
  UIWnd(const UIWnd&) = delete;
  UIWnd& operator=(const UIWnd&) = delete;
  virtual ~UIWnd();

  virtual void LoadFromIni(const char* file, const char* section);
  virtual int OnKeyDown(u32 key, u32 data);
  virtual int OnKeyUp(u32 key, u32 data);
  virtual int OnChar(u32 character, u32 data);
  virtual int Move(int dx, int dy);
  virtual int OnMouseMove(u32 buttons, u32 position);
  virtual int Activate(int a, int b, int c);
  virtual int OnCommand(UIWnd* sender);
  virtual void OnFocusChanged();
  virtual int Update(int dt);
  virtual int Draw();
  virtual UIWnd* AddChild(UIWnd* child);
  virtual void RemoveChild(UIWnd* child);
  virtual void Reset();
  virtual bool HitTest(int px, int py);
  virtual void SetValue(float value);
  virtual float GetValue();
  virtual void SetState(int newState);
  virtual void Reserved(int);

  // Takes a child out of the list without deleting it (the caller owns it then); the focus
  // follows as for RemoveChild. False when it is not a child.
  bool DetachChild(UIWnd* child);
  // Takes every listing of the child out of the list alone: the focus index stays as it is and
  // no one hears of it. False when it is not a child.
  bool UnlistChild(UIWnd* child);
  int ChildCount() const { return childCount; }
  UIWnd* Child(int i) const { return i >= 0 && i < ChildCount() ? children[i] : nullptr; }
  UIWnd* Focused() const { return Child(focus); }
  int IndexOf(const UIWnd* child) const;

  void SetColor(u32 argb);
  void SetTextW(const wchar16* value);
  void SetTextA(const char* value);
  void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetSectionName(const char* name);
  const char* GetSectionName() const { return sectionName.c_str(); }
  void PlayStateSound(int from, int to);
  void MoveFocus(int index, int step);
  void FocusAt(u32 buttons, u32 position);
  int EditModeKey(u32 key, u32 data);
  void SaveLayoutToIni();
  void DrawStateSprite();
  void DrawText();
  void DrawBounds();

  bool IsHidden() const { return (flags & kUIHidden) != 0; }
  void SetHidden(bool hidden);
  int SelectOffset() const { return (flags & kUISelectMask) >> 1; }
  bool FlipX(int s) const { return (flip >> s) & 1; }
  bool FlipY(int s) const { return (flip >> (s + 4)) & 1; }
  // The sprite of state s (null for a state outside 0..3 or a state without one).
  CSprite* StateSprite(int s) const { return s >= 0 && s < 4 ? sprites[s] : nullptr; }
  // The render mode of the window's colour: unchanged for white, tinted otherwise.
  u32 DrawMode() const;
  // Replaces the font by a new reference to another one.
  void TakeFont(CGraphFont* other);

  // Debug flags toggled by typed keywords: draw every rectangle; move windows with the keys.
  static i32 boundsFlag;
  static i32 editFlag;

  UIWnd* parent = nullptr;
  wchar16 text[kUITextSize] = {};
  std::string sectionName;
  i8 focus = -1;
  i16 x = 0, y = 0, xs = 0, ys = 0;
  i8 state = kUINormal;
  i8 xalign = 0, yalign = 0;
  u8 flip = 0;
  CSprite* sprites[kUISpriteCount] = {};
  CGraphFont* font = nullptr;
  i32 time = 0;
  // The file, section and sound names are kept whole, whatever their length.
  std::string iniFile;
  std::string soundNormalActive;
  std::string soundActivePress;
  u8 flags = 0;
  u32 color = 0xFFFFFFFF;

protected:
  // The children in order, null after the last; only the list functions change it, and they keep
  // childCount in step.
  UIWnd* children[kUIMaxChildren + 1] = {};

  // Forgets the children without deleting them or telling them; the focus goes.
  void ForgetChildren();
  // Loads (or clears) sprite slot i from a key of the remembered section.
  void LoadSprite(int i, const char* file, const char* section, const char* key);
  bool HitTestPoint(u32 position) { return HitTest(uiPointX(position), uiPointY(position)); }

private:
  UIWnd* TakeOut(int index);
  void AfterRemoval(UIWnd* focusedBefore);

  i32 childCount = 0;
};

// Alignment -1, 0 or 1 within a span from start: the point at its start, middle or end (size by
// absolute value), and the start of a drawn length placed at its start, middle or end.
int uiAnchor(int start, int size, int align);
int uiPlace(int start, int size, int drawn, int align);

// The state words of the ini files, in state order.
extern const char* const kUIStateWords[4];

// Shift held, as the edit-mode keys need it; the input forwarding keeps it.
void uiSetShiftHeld(bool held);
bool uiIsShiftHeld();
// Makes the typed debug keywords toggle the bounds and edit flags.
void uiUseDebugKeywords();
