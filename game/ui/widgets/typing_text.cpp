/*
 * Types a loaded text into the visible one, driven by two timers that begin as finished. Reset
 * rewinds the character timer, and each of its steps calls TypeNext and rewinds it again. When
 * TypeNext has nothing left to type, the timeout timer starts instead, and its end sends the
 * command to the parent.
 */
#include "game/ui/widgets/typing_text.h"

#include "engine/sys/ini.h"

namespace Core {

UITypingText::UITypingText() {
  charTimer.flags = kTimerFinished;
  timeoutTimer.flags = kTimerFinished;
}

void UITypingText::LoadFromIni(const char* file, const char* section) {
  UITextStatic::LoadFromIni(file, section);
  fullLength = 0;
  // Stops one short of the array size so that the terminator below fits.
  while (fullLength < kUITextSize - 1 && text[fullLength]) {
    fullText[fullLength] = text[fullLength];
    ++fullLength;
  }
  fullText[fullLength] = 0;
  text[0] = 0;
  index = 0;
  charTimer.period = iniGetInt(file, section, "period", 0);
  timeoutTimer.period = iniGetInt(file, section, "timeout", 0);
  if (charTimer.Has(kTimerCountDown)) charTimer.value = charTimer.period;
  if (timeoutTimer.Has(kTimerCountDown)) timeoutTimer.value = timeoutTimer.period;
}

void UITypingText::Reset() {
  charTimer.Rewind();
  SetHidden(false);
}

void UITypingText::ShowAll() {
  if (index < u32(fullLength)) text[index] = fullText[index];
}

int UITypingText::Activate(int, int, int) {
  ShowAll();
  return 0;
}

bool UITypingText::TypeNext() {
  // Each step leaves a zero at text[index], so a character already standing there was put in by
  // other means and ends the typing.
  if (index >= u32(fullLength) || text[index] != 0) return false;
  text[index] = fullText[index];
  ++index;
  text[index] = 0;
  return true;
}

int UITypingText::Update(int dt) {
  if (charTimer.Update(dt)) {
    if (TypeNext()) charTimer.Rewind();
    else timeoutTimer.Rewind();
  }
  if (timeoutTimer.Update(dt) && parent) {
    parent->OnCommand(this);
    // Returns without touching the widget again or running the base update, as the parent's
    // command handler has just run.
    return 1;
  }
  return UIWnd::Update(dt);
}

int UITypingText::Draw() {
  if (IsHidden()) return 0;
  return UITextStatic::Draw();
}

}  // namespace Core
