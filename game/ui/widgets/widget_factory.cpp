/*
 * Turns a type word into a new widget by walking a table that pairs words with creator functions,
 * and hands words the table lacks to the engine's factory. The creators are instances of one
 * template, so a further kind needs only its header and a table line. The widget comes back as a
 * bare pointer, which the caller must load and take charge of.
 */
#include "game/ui/widgets/widget_factory.h"

#include <new>

#include "engine/ui/ui_factory.h"
#include "game/core/util/app_text.h"
#include "game/ui/interface/resource_value.h"
#include "game/ui/menu/comics_fire.h"
#include "game/ui/menu/game_logo.h"
#include "game/ui/widgets/anim_wnd.h"
#include "game/ui/widgets/arrows_marker.h"
#include "game/ui/widgets/box_layout.h"
#include "game/ui/widgets/color_text.h"
#include "game/ui/widgets/fade.h"
#include "game/ui/widgets/floating_button.h"
#include "game/ui/widgets/frame.h"
#include "game/ui/widgets/icon_with_number.h"
#include "game/ui/widgets/rolling_sprite.h"
#include "game/ui/widgets/table_layout.h"
#include "game/ui/widgets/typing_text.h"
#include "game/ui/widgets/wnd_mouse_test.h"

namespace {

// Gives each class a function of the same signature, so the table can hold plain pointers. Widget
// must derive from UIWnd and be constructible without arguments; the nothrow form turns a failed
// allocation into null instead of an exception.
template <class Widget>
UIWnd* make() {
  return new (std::nothrow) Widget;
}

struct cWidgetKind {
  const char* word;
  UIWnd* (*create)();
};

// Compared in this order; the first whole-word match wins.
constexpr cWidgetKind kGameWidgets[] = {
    {"box", make<Core::UIBoxLayout>},
    {"colorText", make<Core::UIColorText>},
    {"typingText", make<Core::UITypingText>},
    {"fade", make<Core::UIFade>},
    {"floatButton", make<Core::UIFloatingButton>},
    {"wndMouse", make<Core::UIWndWithMouseTest>},
    {"frame", make<Core::UIFrame>},
    {"table", make<Core::UITableLayout>},
    {"iconWithNumber", make<Core::UIIconWithNumber>},
    {"rollingSprite", make<Core::UIRollingSprite>},
    {"anim", make<Core::UIAnimWnd>},
    {"arrowsMarker", make<Core::UIArrowsMarker>},
    {"resourceValue", make<Interface::UIResourceValue>},
    {"gameLogo", make<Menu::UIGameLogo>},
    {"comicsFire", make<Menu::UIComicsFire>},
};

}  // namespace

UIWnd* CreateWidgetByType(const char* type) {
  if (!type) return nullptr;
  // A match returns whatever its creator gives, so a failed allocation comes back as null and does
  // not fall through to the engine. A word known to both gets the game's kind.
  for (const cWidgetKind& kind : kGameWidgets)
    if (CompareNoCase(type, kind.word) == 0) return kind.create();
  return CreateEngineWidget(type);
}
