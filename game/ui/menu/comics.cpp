/*
 * Takes a comics page through its menuState values. The end of the fade-in sets 1 and starts the
 * text; the text's report starts the stay timer or, on comics 6, the second picture; the timer or
 * a press starts the fade-out and sets 2. The end of the fade-out only raises a flag, and the next
 * Update reports the number to the flow.
 */
#include "game/ui/menu/comics.h"

#include <cmath>
#include <new>
#include <string>

#include "engine/snd/snd.h"
#include "game/core/util/app_text.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/widgets/alpha_byte.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

bool named(const UIWnd* w, const std::string& name) {
  return w && CompareNoCase(w->GetSectionName(), name.c_str()) == 0;
}

UIWnd* child(UIWnd* w, const std::string& name) { return FindChildByName(w, name.c_str()); }

void restart(UIWnd* w) {
  if (w) w->Reset();
}

// Asks a typing text to show all of itself.
void finish(UIWnd* w) {
  if (w) w->Activate(0, 0, 0);
}

}  // namespace

void StartMenuFadeOut(Core::UIMenuWithFade& menu) {
  if (UIWnd* fade = FindChildByName(&menu, "Fade")) fade->Activate(0, 1, 0);
  // Leaving state 1 stops both the stay timer and further presses from starting the fade-out
  // again.
  menu.menuState = 2;
}

UIComics::UIComics(i32 comicsNumber) : number(comicsNumber) {
  // Both timers begin as finished, so neither acts until a text's report or a press starts it.
  stayTimer.flags = kTimerFinished;
  page7Fade.timer.flags = kTimerFinished;
}

UIWnd* UIComics::CurrentText() const {
  return FindChildByName(const_cast<UIComics*>(this), ("Text" + std::to_string(number)).c_str());
}

void UIComics::LoadFromIni(const char* file, const char* section) {
  Core::UIMenuWithFade::LoadFromIni(file, section);
  const std::string n = std::to_string(number);
  std::string sections[] = {"Fire", "Text7", "Text" + n, "Back7", "Back" + n};
  for (const std::string& s : sections) {
    const bool fire = s == "Fire", page7 = s == "Text7" || s == "Back7";
    // Comics 1 gets Fire, Text1 and Back1; comics 3 just Text3 and Back3; comics 6 gets Text7,
    // Text6, Back7 and Back6, with the two 7s hidden at first.
    if ((fire && number != 1) || (page7 && number != 6)) continue;
    UIWnd* w = CreateLayoutChild(this, file, s.c_str(), true);
    if (w && page7) w->SetHidden(true);
  }
  stayTimer.period = kStayTime;
}

void UIComics::OnFadeInDone() {
  menuState = 1;
  restart(CurrentText());
}

void UIComics::OnFadeOutDone() { finished = true; }

void UIComics::StartPage7Fade() {
  page7Fade.Set(kPage7FadeTime, 0.0f, 255.0f);
  page7Fade.Restart();
}

int UIComics::OnCommand(UIWnd* sender) {
  // The null test matters: CurrentText is null when the child is missing, and a null sender would
  // then match it.
  if (sender != nullptr && sender == CurrentText()) {
    if (number == 6) StartPage7Fade();
    else stayTimer.Rewind();
  } else if (number == 6 && named(sender, "Text7")) {
    stayTimer.Rewind();
  }
  return Core::UIMenuWithFade::OnCommand(sender);
}

void UIComics::AdvancePage7Fade(int dt) {
  if (page7Fade.timer.Has(kTimerFinished)) return;
  if (page7Fade.Advance(dt)) restart(child(this, "Text7"));
  if (UIWnd* back = child(this, "Back7")) {
    back->SetHidden(false);
    back->SetColor(Core::WithAlpha(0xFFFFFF, Core::AlphaByte(page7Fade.current)));
  }
}

int UIComics::Update(int dt) {
  // No member is used after the callback returns, so the page's end can be handled inside it.
  if (finished) {
    if (GetScreenCalls().onComicsDone) GetScreenCalls().onComicsDone(number);
    return 1;
  }
  if (menuState == 1 && stayTimer.Update(dt)) StartMenuFadeOut(*this);
  AdvancePage7Fade(dt);
  return UIWnd::Update(dt);
}

// Most comics take two presses, one to finish the text and one to leave. Comics 6 takes up to
// three: finish the first text and start the second picture, complete that picture and its text,
// leave. If the picture is already showing, the first step is skipped.
void UIComics::OnPress() {
  UIWnd* back7 = child(this, "Back7");
  if (textComplete) {
    StartMenuFadeOut(*this);
  } else if (number == 6 && back7 && back7->IsHidden()) {
    finish(CurrentText());
    StartPage7Fade();
  } else if (number == 6) {
    // Ends the ramp by hand, so AdvancePage7Fade does not overwrite the full alpha set next.
    page7Fade.timer.Set(kTimerFinished, true);
    if (back7) back7->SetColor(0xFFFFFFFF);
    if (UIWnd* text7 = child(this, "Text7")) {
      text7->SetHidden(false);
      finish(text7);
    }
    textComplete = true;
  } else {
    finish(CurrentText());
    textComplete = true;
  }
  sndPlay("menu_click", 0);
}

int UIComics::OnKeyDown(u32 key, u32 data) {
  if (menuState == 1) OnPress();
  return UIWnd::OnKeyDown(key, data);
}

int UIComics::OnMouseMove(u32 buttons, u32 position) { return Core::FocusUnderPointer(*this, buttons, position); }

UIComics* CreateComicsScreen(i32 number) {
  auto* comics = new (std::nothrow) UIComics(number);
  if (!comics) return nullptr;
  comics->LoadFromIni(kComicsFile, "Main");
  return comics;
}

}  // namespace Menu
