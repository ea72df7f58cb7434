#include "game/ui/widgets/widget_factory.h"

#include "engine/ui/ui_factory.h"

UIWnd* CreateWidgetByType(const char* type) { return CreateEngineWidget(type); }
