/*
 * Prepares every frame style hidden at load, then reveals one of them together with a content
 * window handed in by the caller. SetContent starts the dismiss time, Update runs it down, and
 * OnKeyDown consults it before letting a key close the window. Both ways of closing meet in
 * CloseAndReport, which hides the parts, retires the content and only then tells the parent. Parts
 * are looked up by section name instead of being kept as pointers, so LoadFromIni must run before
 * SetContent for a frame to appear.
 */
#include "game/ui/interface/quest_wnd.h"

#include <new>
#include <vector>

#include "engine/snd/snd.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/widgets/layout.h"
#include "game/ui/widgets/wnd_mouse_test.h"

namespace Interface {

namespace {

constexpr const char* kContent = "Content";

struct Style {
  const char* back;
  std::vector<const char*> backPieces;
  const char* frame;
  std::vector<const char*> framePieces;
};

// The index is not checked here; callers keep it within 0 to kStyleCount - 1. The back and frame
// names are given to the two container windows, while the piece names are sections read from the
// layout file.
const Style& StyleAt(i32 i) {
  static const Style kStyles[UIQuestWnd::kStyleCount] = {
      {"Back1",
       {"Back", "Back2"},
       "Frame1",
       {"Close", "Up", "Down", "Up2", "Down2", "Left", "LeftUp", "LeftDown", "Right", "RightUp", "RightDown"}},
      {"Back2",
       {"DialogBack"},
       "Frame2",
       {"DialogClose", "DialogDown", "DialogDown2", "DialogDown3", "DialogDown4", "DialogDown5", "DialogUp",
        "DialogUp2", "DialogUp3", "DialogUp4", "DialogUp5", "DialogLeft", "DialogLeft2", "DialogLeft3", "DialogLeft4",
        "DialogRight", "DialogRight2", "DialogRight3", "DialogRight4", "DialogLeftDown", "DialogLeftUp",
        "DialogRightDown", "DialogRightUp"}},
      {"Back3",
       {"DialogBack2"},
       "Frame3",
       {"DialogClose2", "2DialogDown", "2DialogUp", "2DialogLeft", "2DialogLeft2", "2DialogRight", "2DialogRight2",
        "2DialogLeftDown", "2DialogLeftUp", "2DialogRightDown", "2DialogRightUp"}},
  };
  return kStyles[i];
}

bool IsCloseButton(const UIWnd* sender) {
  if (sender == nullptr) return false;
  for (const char* name : {"Close", "DialogClose", "DialogClose2"})
    if (CompareNoCase(sender->GetSectionName(), name) == 0) return true;
  return false;
}

// The shown children, in order.
std::vector<UIWnd*> ShownChildren(const UIWnd& window) {
  // A copy of the pointers, so a handler that hides or detaches children does not disturb the
  // caller's loop.
  std::vector<UIWnd*> shown;
  for (int i = 0; i < window.ChildCount(); ++i)
    if (UIWnd* c = window.Child(i); c != nullptr && !c->IsHidden()) shown.push_back(c);
  return shown;
}

}  // namespace

UIQuestWnd::UIQuestWnd() {
  dismissTimer.Set(kTimerFinished, true);
  dismissTimer.period = 0;
}

void UIQuestWnd::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (i32 s = 0; s < kStyleCount; ++s) {
    const Style& style = StyleAt(s);
    auto* back = new (std::nothrow) UIWndSprite;
    auto* frame = new (std::nothrow) Core::UIWndWithMouseTest;
    for (UIWnd* part : {static_cast<UIWnd*>(back), static_cast<UIWnd*>(frame)}) {
      if (part == nullptr) continue;
      part->SetSectionName(part == back ? style.back : style.frame);
      // The size is copied from the window, so the window's own keys have to be read before this
      // loop.
      part->xs = xs;
      part->ys = ys;
      part->SetHidden(true);
      if (part == back) part->state = kUIIgnore;
      // A part that is not accepted still belongs to this function and is deleted; its pieces are
      // created only after it has joined the window.
      if (UIWnd::AddChild(part) == nullptr) {
        delete part;
        continue;
      }
      for (const char* piece : part == back ? style.backPieces : style.framePieces)
        CreateLayoutChild(part, file, piece, false);
    }
  }
  SetSectionName("QuestWnd");
}

QuestGui::UIQuestContent* UIQuestWnd::Content() {
  // Null both when there is no such child and when the child of that name is of another type.
  return dynamic_cast<QuestGui::UIQuestContent*>(FindChildByName(this, kContent));
}

// Expects a closed window: an earlier style stays shown and an earlier content stays a child
// unless Close has run. A style outside the table shows the content without a frame.
void UIQuestWnd::SetContent(QuestGui::UIQuestContent* content, i32 style) {
  SetHidden(false);
  if (style >= 0 && style < kStyleCount) {
    if (UIWnd* frame = FindChildByName(this, StyleAt(style).frame)) frame->SetHidden(false);
    if (UIWnd* back = FindChildByName(this, StyleAt(style).back)) back->SetHidden(false);
  }
  if (content != nullptr) {
    content->SetSectionName(kContent);
    content->xs = xs;
    content->ys = ys;
    if (UIWnd::AddChild(content) == nullptr) delete content;
  }
  dismissTimer.period = kDismissMs;
  dismissTimer.Rewind();
  sndPlay("ShowQuest", 0);
}

void UIQuestWnd::Close() {
  SetHidden(true);
  for (i32 s = 0; s < kStyleCount; ++s) {
    for (const char* name : {StyleAt(s).frame, StyleAt(s).back})
      if (UIWnd* part = FindChildByName(this, name)) part->SetHidden(true);
  }
  // The content's own button may be reporting: it lives until the call under way returns.
  while (UIWnd* content = FindChildByName(this, kContent)) {
    // A child that cannot be detached would be found again forever, so the loop gives up on it.
    if (!DetachChild(content)) break;
    RetireWindow(content);
  }
}

void UIQuestWnd::CloseAndReport() {
  // Closing comes first, so a parent that shows the next content from its OnCommand does not have
  // it hidden again.
  Close();
  if (parent != nullptr) parent->OnCommand(this);
}

int UIQuestWnd::OnKeyDown(u32 key, u32 data) {
  // Taken before the window may close, because Close hides the styles and detaches the content,
  // and a later list would miss them.
  const std::vector<UIWnd*> shown = ShownChildren(*this);
  if (parent != nullptr && IsOpen() && dismissTimer.Has(kTimerFinished)) CloseAndReport();
  for (UIWnd* child : shown) child->OnKeyDown(key, data);
  return 0;
}

int UIQuestWnd::OnKeyUp(u32 key, u32 data) {
  // Count and child are read afresh on each turn, since a handler may close the window and detach
  // the content in the middle of the loop.
  for (int i = 0; i < ChildCount(); ++i)
    if (UIWnd* c = Child(i)) c->OnKeyUp(key, data);
  return 0;
}

int UIQuestWnd::OnMouseMove(u32 buttons, u32 position) {
  for (UIWnd* child : ShownChildren(*this)) child->OnMouseMove(buttons, position);
  return 0;
}

int UIQuestWnd::OnCommand(UIWnd* sender) {
  // The IsOpen test keeps a further command from a close button from reporting the same closing
  // twice.
  if (parent != nullptr && IsOpen() && IsCloseButton(sender)) CloseAndReport();
  return UIWnd::OnCommand(sender);
}

int UIQuestWnd::Update(int dt) {
  dismissTimer.Update(dt);
  return UIWnd::Update(dt);
}

int UIQuestWnd::Draw() {
  if (IsHidden()) return 0;
  // Drawn by name and not in child order: the content joins the window after the frames, yet must
  // lie between background and frame.
  for (i32 s = 0; s < kStyleCount; ++s)
    if (UIWnd* back = FindChildByName(this, StyleAt(s).back); back != nullptr && !back->IsHidden()) back->Draw();
  QuestGui::UIQuestContent* content = Content();
  if (content != nullptr) content->DrawContent();
  for (i32 s = 0; s < kStyleCount; ++s)
    if (UIWnd* frame = FindChildByName(this, StyleAt(s).frame); frame != nullptr && !frame->IsHidden()) frame->Draw();
  if (content != nullptr) content->DrawOverFrame();
  return 0;
}

}  // namespace Interface
