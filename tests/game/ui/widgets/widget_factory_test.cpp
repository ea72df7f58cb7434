// The game widget factory: its words in any case, whole words only, the engine's words after
// them, and no widget for anything else.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/ui/ui_anim.h"
#include "engine/ui/ui_button.h"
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
#include "game/ui/widgets/widget_factory.h"
#include "game/ui/widgets/wnd_mouse_test.h"

namespace {

TEST(WidgetFactory, WordsMakeTheirWidgets) {
  // Types are compared by exact dynamic type, so a derived widget cannot pass for its base. That
  // matters for the two classes called UIAnimWnd: "anim" makes the one in Core, "animwnd" the
  // global one.
  struct Case {
    const char* word;
    std::type_index type;
  } cases[] = {
      {"box", typeid(Core::UIBoxLayout)},
      {"BOX", typeid(Core::UIBoxLayout)},
      {"bOx", typeid(Core::UIBoxLayout)},
      {"colorText", typeid(Core::UIColorText)},
      {"typingtext", typeid(Core::UITypingText)},
      {"Fade", typeid(Core::UIFade)},
      {"floatButton", typeid(Core::UIFloatingButton)},
      {"wndMouse", typeid(Core::UIWndWithMouseTest)},
      {"frame", typeid(Core::UIFrame)},
      {"TABLE", typeid(Core::UITableLayout)},
      {"iconWithNumber", typeid(Core::UIIconWithNumber)},
      {"rollingSprite", typeid(Core::UIRollingSprite)},
      {"arrowsMarker", typeid(Core::UIArrowsMarker)},
      {"anim", typeid(Core::UIAnimWnd)},
      {"ANIM", typeid(Core::UIAnimWnd)},
      {"AnimWnd", typeid(UIAnimWnd)},  // the engine's key-framed window
      {"animwnd", typeid(UIAnimWnd)},
      {"sprite", typeid(UIWndSprite)},
      {"ieButton", typeid(UIWndButtonIE)},
      {"resourceValue", typeid(Interface::UIResourceValue)},
      {"RESOURCEVALUE", typeid(Interface::UIResourceValue)},
      {"gameLogo", typeid(Menu::UIGameLogo)},
      {"comicsFire", typeid(Menu::UIComicsFire)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<UIWnd> w(CreateWidgetByType(c.word));
    // Has to be an ASSERT, since the next line dereferences the pointer to read its dynamic type.
    ASSERT_NE(w, nullptr) << c.word;
    EXPECT_EQ(std::type_index(typeid(*w)), c.type) << c.word;
  }
}

TEST(WidgetFactory, OtherWordsMakeNothing) {
  // Near misses in both directions: a letter too many, a letter too few, a trailing space. "anims"
  // and "animw" lie between the valid words "anim" and "animwnd", so a prefix comparison in either
  // direction would show up here. The empty word and a null pointer also give no widget.
  for (const char* word : {"frames", "fram", "box ", "anims", "animw", "", "resourceValues", "gameLogos", "comics", "unknown"})
    EXPECT_EQ(CreateWidgetByType(word), nullptr) << '"' << word << '"';
  EXPECT_EQ(CreateWidgetByType(nullptr), nullptr);
}

// These are the values a widget has before any ini section is loaded into it. Code that creates a
// widget without loading it depends on them, for instance on the box being hidden and ignoring
// input.
TEST(WidgetFactory, ConstructionValues) {
  std::unique_ptr<UIWnd> box(CreateWidgetByType("box"));
  EXPECT_TRUE(box->IsHidden());
  EXPECT_EQ(box->state, kUIIgnore);
  std::unique_ptr<UIWnd> table(CreateWidgetByType("table"));
  EXPECT_TRUE(table->IsHidden());
  // The static_cast is only valid because "table" makes exactly this class, which
  // WordsMakeTheirWidgets checks. Rows starts at 0, and the constructor does not raise it to 1.
  EXPECT_EQ(static_cast<Core::UITableLayout*>(table.get())->layout, 1);
  EXPECT_EQ(static_cast<Core::UITableLayout*>(table.get())->rows, 0);
  std::unique_ptr<UIWnd> fade(CreateWidgetByType("fade"));
  EXPECT_EQ(fade->state, kUIIgnore);
  std::unique_ptr<UIWnd> text(CreateWidgetByType("colorText"));
  EXPECT_FALSE(static_cast<Core::UIColorText*>(text.get())->isMul);
  EXPECT_EQ(text->state, kUINormal);
}

}  // namespace
