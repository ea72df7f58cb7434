/*
 * Creates widgets from ini sections. Each path goes through createLoaded, which picks the class by
 * "type" and applies the common keys; with a parent, createAdded then attaches the widget and
 * settles its font. The public functions differ in how they place the result, and without a parent
 * they fall back to a free-standing widget.
 */
#include "game/ui/widgets/layout.h"

#include <string>

#include "engine/gr/font.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "game/ui/widgets/widget_factory.h"

namespace {

std::string readString(const char* file, const char* section, const char* key) {
  return iniGetString(file, section, key, "");
}

i8 readStage(const char* file, const char* section) {
  const i32 stage = iniGetInt(file, section, "stage", kUIIgnore);
  // A stage outside the known range falls back to kUIIgnore rather than being cut to fit i8.
  return stage >= kUIIgnore && stage <= kUIPress ? i8(stage) : i8(kUIIgnore);
}

// The widget of the section's type, loaded, with its stage, font-style offset and hidden flag.
UIWnd* createLoaded(const char* file, const char* section) {
  UIWnd* widget = CreateWidgetByType(readString(file, section, "type").c_str());
  if (!widget) return nullptr;
  widget->LoadFromIni(file, section);
  // Set after the widget's own LoadFromIni, so the section's stage overrides a state chosen there.
  widget->state = readStage(file, section);
  const i32 select = iniGetInt(file, section, "select", 0);
  const i32 ignore = iniGetInt(file, section, "isIgnore", 0);
  const u8 kept = widget->flags & u8(~(kUISelectMask | kUIHidden));
  // Replaces only the select and hidden bits and keeps the others; select moves up one bit, so 1
  // becomes 2 before the mask.
  widget->flags = u8(kept | ((select * 2) & kUISelectMask) | (ignore & kUIHidden));
  return widget;
}

// The section's own font in place of the one the widget holds.
void loadOwnFont(UIWnd* widget, const char* file, const char* section) {
  const std::string name = readString(file, section, "font");
  // Without a font key the widget keeps the font it has, perhaps the one taken from its parent.
  if (name.empty()) return;
  CGraphFont* font = grLoadFont(name.c_str(), nullptr);
  grReleaseFont(widget->font);
  widget->font = font;
}

// Made, added to the parent with its font and given the section's own font; null when the
// parent refuses it.
UIWnd* createAdded(UIWnd* parent, const char* file, const char* section) {
  UIWnd* widget = createLoaded(file, section);
  if (!widget) return nullptr;
  // The parent's font is a fallback, taken only when loading left the widget without one. The
  // parent must not be null here; both callers check it.
  if (!widget->font) widget->TakeFont(parent->font);
  if (!parent->AddChild(widget)) {
    // A refused widget has no owner, so it is deleted here.
    delete widget;
    return nullptr;
  }
  loadOwnFont(widget, file, section);
  return widget;
}

}  // namespace

UIWnd* CreateLayoutWidget(const char* file, const char* section) {
  UIWnd* widget = createLoaded(file, section);
  if (!widget) return nullptr;
  widget->parent = nullptr;
  loadOwnFont(widget, file, section);
  return widget;
}

UIWnd* CreateLayoutChild(UIWnd* parent, const char* file, const char* section, bool placeAtParent) {
  if (!parent) return CreateLayoutWidget(file, section);
  UIWnd* widget = createAdded(parent, file, section);
  // Move takes an offset, so the section's coordinates become relative to the parent: (10, 5)
  // under a parent at (100, 50) ends at (110, 55).
  if (widget && placeAtParent) widget->Move(parent->x, parent->y);
  return widget;
}

UIWnd* CreateLayoutChildAnchored(UIWnd* parent, const char* file, const char* section) {
  if (!parent) return CreateLayoutWidget(file, section);
  UIWnd* widget = createAdded(parent, file, section);
  if (!widget) return nullptr;
  const i32 dock = iniGetInt(file, section, "dockY", 0);
  // The vertical middle is the default; dockY -1 takes the top edge and 1 the bottom.
  i32 y = parent->y + parent->ys / 2;
  if (dock == -1) y = parent->y;
  if (dock == 1) y = parent->y + parent->ys;
  i32 x = parent->x + parent->xs / 2;
  // Without this key the parent's middle is the origin for the widget's own x. With it, a parent
  // at 100, 200 wide, and a 50-wide widget give 175 instead of 200.
  if (iniGetInt(file, section, "center_to_center_x", 0) != 0) x -= widget->xs / 2;
  widget->Move(x, y);
  return widget;
}

void MoveWidgetTo(UIWnd* widget, const Point& point) {
  // The target is turned into an offset: a widget at x 30 sent to 100 moves by 70.
  if (widget) widget->Move(point.x - widget->x, point.y - widget->y);
}

void RemoveChildWindow(UIWnd* parent, UIWnd* child) {
  if (parent && child) parent->DetachChild(child);
}

i32 CountChildren(const UIWnd* window) { return window ? window->ChildCount() : 0; }
