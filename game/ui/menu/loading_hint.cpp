/*
 * Builds the panel in layers: the base window, then the widgets of the numbered hint file, then
 * the shared "Frame" from the file that was passed in. A failed allocation in CreateLoadingHint
 * gives null instead of throwing.
 */
#include "game/ui/menu/loading_hint.h"

#include <cstdio>
#include <new>

#include "game/core/util/app_text.h"
#include "game/core/util/ini_section_list.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

void UILoadingHint::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  if (hintNumber != 0) LoadHintText();
  CreateLayoutChild(this, file, "Frame", false);
  SetSectionName("Hint");
}

void UILoadingHint::LoadHintText() {
  char name[64];
  std::snprintf(name, sizeof name, "data/menu/LoadingHints/hint%d.ini", hintNumber);
  cIniSectionList sections;
  sections.Load(name);
  for (i32 i = 0; i < sections.Count(); ++i) {
    if (CompareNoCase(sections.Name(i), "Main") == 0) continue;
    // A section can come from an included file, so the widget is read from its own source file.
    CreateLayoutChild(this, sections.SourceFile(i), sections.Name(i), true);
  }
}

UILoadingHint* CreateLoadingHint(i32 number) {
  auto* hint = new (std::nothrow) UILoadingHint(number);
  if (hint) hint->LoadFromIni(kLoadingHintFile, "Main");
  return hint;
}

}  // namespace Menu
