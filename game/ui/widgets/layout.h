#pragma once
// Windows built from layout sections: the class by the section's "type" word, the window
// placed relative to its parent; and small helpers that move, count and detach windows.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

class UIWnd;

// A widget from the section: made by its "type", loaded, given its "stage" (stored as the state
// without SetState; 0 when missing or not 0..3), "select" and "isIgnore", added to parent with
// the parent's font unless the section names its own "font", and with placeAtParent moved by
// the parent's corner. Null for a missing or unknown type, and when the parent refuses another
// child (the widget is then deleted). A null parent makes it CreateLayoutWidget.
UIWnd* CreateLayoutChild(UIWnd* parent, const char* file, const char* section, bool placeAtParent);
// CreateLayoutChild without the corner move, then moved by an anchor on the parent: x its
// middle, less half the widget's width with "center_to_center_x"; y its top for "dockY" -1,
// its bottom for 1, else its middle. A null parent makes it CreateLayoutWidget.
UIWnd* CreateLayoutChildAnchored(UIWnd* parent, const char* file, const char* section);
// A widget from the section without a parent: its own font only, not moved.
UIWnd* CreateLayoutWidget(const char* file, const char* section);

// Moves the widget, children included, so that its corner is at the point.
void MoveWidgetTo(UIWnd* widget, const Point& point);
// Takes the child off the parent without deleting it; the focus follows as for RemoveChild.
void RemoveChildWindow(UIWnd* parent, UIWnd* child);
// Children before the first empty slot; 0 for null.
i32 CountChildren(const UIWnd* window);
