/*
 * Delivers each event synchronously to the observers listed under its id. Send and Unsubscribe
 * share sendDepth_ and holes_: while a send runs, a removal blanks the slot instead of shifting
 * the list, and the outermost send compacts the lists when it ends. Send touches these members
 * after the observers return, so the dispatcher must outlive it.
 */
#include "game/core/events/event_dispatcher.h"

#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"

cEventDispatcher* gEventDispatcher = nullptr;

namespace {
constexpr i32 kListReserve = 10;
EventSendHook gSendHook = nullptr;

bool ValidId(i32 id) { return u32(id) < u32(kGameEventCount); }
}  // namespace

cEventDispatcher::cEventDispatcher() {
  for (List& list : lists_) list.Reserve(kListReserve);
}

cEventDispatcher::~cEventDispatcher() {
  for (List& list : lists_) list = List();
}

cEventDispatcher::List& cEventDispatcher::GetList(i32 id) {
  if (!ValidId(id)) return BadIndexElement<List>();
  return lists_[id];
}

void cEventDispatcher::Subscribe(i32 id, Game::cObserver* observer) {
  if (observer == nullptr || !ValidId(id)) return;
  lists_[id].Append(observer);
}

void cEventDispatcher::Unsubscribe(Game::cObserver* observer) {
  if (observer == nullptr) return;
  for (List& list : lists_) {
    const i32 index = list.IndexOf(observer);
    if (index < 0) continue;
    // The depth counts sends of any id, so a slot is blanked even in a list that is not being
    // walked.
    if (sendDepth_ > 0) {
      list.At(index) = nullptr;
      holes_ = true;
    } else {
      list.RemoveAt(index);
    }
  }
}

void cEventDispatcher::Send(const cGameEvent& event) {
  if (DebugSwitchOn(DebugSwitch::Game_Log_On_Playback)) GameLogPrintf("[Event] %d", event.id);
  // The hook runs before the id check, so it also sees events with a bad id.
  if (gSendHook != nullptr) gSendHook(event);
  if (!ValidId(event.id)) return;
  List& list = lists_[event.id];
  sendDepth_ += 1;
  // Count is read again on each pass, which lets an observer appended during the send be reached.
  for (i32 i = 0; i < list.Count(); ++i) {
    Game::cObserver* observer = list.At(i);
    if (observer != nullptr) observer->OnEvent(event);
  }
  sendDepth_ -= 1;
  if (sendDepth_ == 0 && holes_) Compact();
}

void cEventDispatcher::Compact() {
  for (List& list : lists_) {
    i32 index = list.IndexOf(nullptr);
    while (index >= 0) {
      list.RemoveAt(index);
      index = list.IndexOf(nullptr);
    }
  }
  holes_ = false;
}

void SetEventSendHook(EventSendHook hook) { gSendHook = hook; }

bool SendGameEvent(const cGameEvent& event) {
  if (gEventDispatcher == nullptr) return false;
  gEventDispatcher->Send(event);
  return true;
}
