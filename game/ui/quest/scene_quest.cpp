/*
 * Plays scripted conversations between two figures that slide in from the sides. LoadScene creates
 * the children and prepares the slide, Update moves timed steps on, and OnCommand moves the spoken
 * ones on when a text widget reports. The school and shaman scenes share one talk script,
 * parameterised by step numbers, which ends by revealing windows one by one; the snake scene has
 * its own longer script. SkipStep depends on the current step, so the numbers in Update, OnCommand
 * and SkipStep must agree.
 */
#include "game/ui/quest/scene_quest.h"

#include <cmath>

#include "engine/gr/grprim.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/util/app_text.h"
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/widgets/layout.h"
#include "game/ui/widgets/typing_text.h"

namespace QuestGui {

namespace {

constexpr i32 kScreenW = 1024, kScreenH = 768;

}  // namespace

void UIFigureScene::LoadScene(const char* file, const char* section, std::initializer_list<const char*> children,
                              std::initializer_list<const char*> revealed, const char* leftFigure,
                              const char* rightFigure) {
  UIWnd::LoadFromIni(file, section);
  for (const char* name : children) CreateLayoutChild(this, file, name, true);
  // Must follow the creation of the children. The order of this list is the order in which the
  // windows appear, and names not found are left out.
  for (const char* name : revealed)
    if (UIWnd* w = FindChildByName(this, name)) reveal.windows.push_back(w);
  left_ = leftFigure;
  right_ = rightFigure;
  UIWnd* l = FindChildByName(this, leftFigure);
  UIWnd* r = FindChildByName(this, rightFigure);
  if (l == nullptr || r == nullptr) return;
  // Each figure starts one width outside its place. A left one at 200, 150 wide, runs from 50 to
  // 200; a right one at 600 of the same width runs from 750 to 600. The clip then spans 200 to
  // 750, so both start out of sight and emerge from its edges.
  StartRamp(leftRamp, kSlideMs, f32(l->x - l->xs), f32(l->x));
  StartRamp(rightRamp, kSlideMs, f32(r->x + r->xs), f32(r->x));
  clip[0] = l->x;
  clip[1] = l->y;
  clip[2] = r->x + r->xs;
  clip[3] = r->y + r->ys;
}

bool UIFigureScene::Slide(i32 dt) {
  leftRamp.Advance(dt);
  // Both slides have the same length, so the right one's end is reported for the pair.
  const bool ended = rightRamp.Advance(dt);
  if (UIWnd* l = FindChildByName(this, left_)) l->x = i16(std::lround(leftRamp.current));
  if (UIWnd* r = FindChildByName(this, right_)) r->x = i16(std::lround(rightRamp.current));
  return ended;
}

void UIFigureScene::Show(const char* name) {
  if (UIWnd* w = FindChildByName(this, name)) w->SetHidden(false);
}

void UIFigureScene::Restart(const char* name) {
  if (UIWnd* w = FindChildByName(this, name)) w->Reset();
}

bool UIFigureScene::Named(const UIWnd* sender, const char* name) const {
  return sender != nullptr && CompareNoCase(sender->GetSectionName(), name) == 0;
}

void UIFigureScene::Hide(const char* name) {
  if (UIWnd* w = FindChildByName(this, name)) w->SetHidden(true);
}

void UIFigureScene::FinishTexts(const char* first, const char* second) {
  auto* t1 = dynamic_cast<Core::UITypingText*>(FindChildByName(this, first));
  auto* t2 = dynamic_cast<Core::UITypingText*>(FindChildByName(this, second));
  // Both must be typing texts; if either is missing or of another type, neither is touched.
  if (t1 == nullptr || t2 == nullptr) return;
  t1->ShowAll();
  t2->ShowAll();
}

int UIFigureScene::UpdateTalk(int dt, const cTalkSteps& steps) {
  if (step == 0 && Slide(dt)) {
    Show("Cloud1");
    Restart("Text1");
    // Between here and the reveal nothing is timed: the step changes when a text reports through
    // ReportTalk.
    step = 1;
  } else if (step != 0 && step == steps.reveal && reveal.Step(dt)) {
    step = steps.done;
  }
  return UIWnd::Update(dt);
}

void UIFigureScene::ReportTalk(const UIWnd* sender, const cTalkSteps& steps) {
  if (Named(sender, "Text1")) {
    Restart("Text2");
    Show("Cloud2");
    // A negative value keeps the step as it is. The school stays at 1 while "Text2" types and then
    // goes to 2 and 3; the shaman scene goes 1, 2, 3, 4.
    if (steps.afterText1 >= 0) step = steps.afterText1;
  } else if (Named(sender, "Text2")) {
    reveal.Start(kRevealMs);
    step = steps.reveal;
  }
}

int UIFigureScene::Draw() {
  if (IsHidden()) return 0;
  if (!Sliding()) return UIWnd::Draw();
  grSetClip(nullptr, clip[0], clip[1], clip[2], clip[3]);
  UIWnd::Draw();
  // Back to the whole screen, or whatever is drawn next would be cut to the scene's rectangle.
  grSetClip(nullptr, 0, 0, kScreenW, kScreenH);
  return 0;
}

}  // namespace QuestGui

namespace QuestGui {

namespace {

constexpr cTalkSteps kSchoolSteps{-1, 2, 3};
constexpr cTalkSteps kShamanSteps{2, 3, 4};

}  // namespace

void UISchool::LoadFromIni(const char* file, const char* section) {
  LoadScene(file, section,
            {"Text1", "Text2", "Cloud1", "Cloud2", "Man", "Shaman", "GrainText1", "GrainText2", "Grain", "GrainPad"},
            {"GrainPad", "Grain", "GrainText1", "GrainText2"}, "Man", "Shaman");
}

int UISchool::Update(int dt) { return UpdateTalk(dt, kSchoolSteps); }

int UISchool::OnCommand(UIWnd* sender) {
  ReportTalk(sender, kSchoolSteps);
  return UIWnd::OnCommand(sender);
}

void UISchool::SkipStep() {
  // The slide itself cannot be skipped.
  if (step == 0) return;
  if (FindChildByName(this, "Cloud1") != nullptr && FindChildByName(this, "Cloud2") != nullptr) {
    Show("Cloud1");
    Show("Cloud2");
  }
  // The step and the reveal index stay, so a reveal that runs on merely unhides windows already
  // visible.
  reveal.ShowAll();
  FinishTexts();
}

void UIShamanQuest1::LoadFromIni(const char* file, const char* section) {
  LoadScene(file, section,
            {"Milk", "Plus", "Honey", "Equal", "Text1", "Text2", "Cloud1", "Cloud2", "Man1", "Man2", "Bridge", "Goal"},
            {"Milk", "Plus", "Honey", "Equal", "Bridge", "Goal"}, "Man1", "Man2");
}

int UIShamanQuest1::Update(int dt) { return UpdateTalk(dt, kShamanSteps); }

int UIShamanQuest1::OnCommand(UIWnd* sender) {
  ReportTalk(sender, kShamanSteps);
  return UIWnd::OnCommand(sender);
}

void UIShamanQuest1::SkipStep() {
  if (step == 0) return;
  reveal.ShowAll();
  FinishTexts();
  // The done step of kShamanSteps: a reveal in progress is no longer advanced.
  step = 4;
}

}  // namespace QuestGui

namespace QuestGui {

namespace {

i16 Rounded(f32 v) { return i16(std::lround(v)); }

}  // namespace

void UISnakeQuest::LoadFromIni(const char* file, const char* section) {
  LoadScene(file, section,
            {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "SnakeCloud", "ManCloud", "Shaman", "ManMarvel",
             "Man", "Snake", "Snake2", "SnakeGrass"},
            {}, "Man", "Snake");
  // Remembered so that Update can use both figures without checking them. The clip is widened only
  // when LoadScene has set it, which needs both figures too.
  figures_ = FindChildByName(this, left_) != nullptr && FindChildByName(this, right_) != nullptr;
  if (figures_) clip[2] += kClipMargin;
  talk.Set(kTimerFinished, true);
}

// Swaps "Snake" and "Snake2" at the end of each period, so that one is visible while the other is
// hidden. It does nothing unless both exist.
void UISnakeQuest::Talk(i32 dt) {
  UIWnd* snake = FindChildByName(this, "Snake");
  UIWnd* other = FindChildByName(this, "Snake2");
  if (snake == nullptr || other == nullptr || !talk.Update(dt)) return;
  const bool snakeShown = !snake->IsHidden();
  snake->SetHidden(snakeShown);
  other->SetHidden(!snakeShown);
  talk.Rewind();
}

// Reuses rightRamp, free once the slide has ended, for the snake's x. The three ramps share
// kGrassMs, so the scale's end closes the whole move.
bool UISnakeQuest::IntoGrass(i32 dt) {
  if (auto* snake = dynamic_cast<UIWndSprite*>(FindChildByName(this, "Snake"))) {
    snake->x = Rounded(rightRamp.current);
    snake->y = Rounded(snakeY.current);
    // Computed from xs, which stays unchanged, so the scale does not compound from one update to
    // the next.
    snake->xsSpr = Rounded(f32(snake->xs) * scaleRamp.current);
    snake->ysSpr = Rounded(f32(snake->ys) * scaleRamp.current);
  }
  rightRamp.Advance(dt);
  snakeY.Advance(dt);
  return scaleRamp.Advance(dt);
}

// The shaman starts his width less kShamanInset to the right of his place.
void UISnakeQuest::StartShaman() {
  UIWnd* shaman = FindChildByName(this, "Shaman");
  if (shaman == nullptr) return;
  const i32 from = shaman->x + shaman->xs - kShamanInset;
  StartRamp(shamanRamp, kSlideMs, f32(from), f32(shaman->x));
  shaman->x = i16(from);
}

// Steps 2, 5 and 6 have no case because they wait for a text to report in OnCommand.
int UISnakeQuest::Update(int dt) {
  switch (step) {
    case 0:
      if (!figures_) break;
      FindChildByName(this, left_)->x = Rounded(leftRamp.current);
      FindChildByName(this, right_)->x = Rounded(rightRamp.current);
      leftRamp.Advance(dt);
      if (rightRamp.Advance(dt)) {
        Show("SnakeCloud");
        Restart("Text1");
        talk.period = kTalkMs;
        talk.Rewind();
        step = 1;
      }
      break;
    case 1: Talk(dt); break;
    case 3:
      if (IntoGrass(dt)) {
        Hide("Snake");
        StartShaman();
        step = 4;
      }
      break;
    case 4:
      if (UIWnd* shaman = FindChildByName(this, "Shaman")) {
        shaman->SetHidden(false);
        shaman->x = Rounded(shamanRamp.current);
        if (shamanRamp.Advance(dt)) {
          Show("SnakeCloud");
          Restart("Text3");
          Hide("Text2");
          step = 5;
        }
      }
      break;
    default: break;
  }
  return UIWnd::Update(dt);
}

int UISnakeQuest::OnCommand(UIWnd* sender) {
  if (Named(sender, "Text1")) {
    Hide("Man");
    // Talk may have left either picture showing; "Snake" has to be the visible one because
    // IntoGrass moves it.
    Show("Snake");
    Hide("Snake2");
    Show("ManMarvel");
    Restart("Text2");
    Show("ManCloud");
    step = 2;
  } else if (Named(sender, "Text2")) {
    if (UIWnd* snake = FindChildByName(this, "Snake")) {
      StartRamp(rightRamp, kGrassMs, f32(snake->x), f32(snake->x + kGrassDx));
      StartRamp(snakeY, kGrassMs, f32(snake->y), f32(snake->y + kGrassDy));
    }
    StartRamp(scaleRamp, kGrassMs, 1.0f, kGrassScale);
    Hide("SnakeCloud");
    Hide("Text1");
    step = 3;
  } else if (Named(sender, "Text3")) {
    Hide("Text3");
    // The step stays 5, so a skip still covers "Text3" and "Text4" as a pair; step 6 does the same
    // for the last two.
    Restart("Text4");
  } else if (Named(sender, "Text4")) {
    Hide("Text4");
    Restart("Text5");
    step = 6;
  } else if (Named(sender, "Text5")) {
    Hide("Text5");
    Restart("Text6");
  }
  return UIWnd::OnCommand(sender);
}

// Only typing can be hurried: the slide, the move into the grass and the shaman's entrance run
// their full time.
void UISnakeQuest::SkipStep() {
  switch (step) {
    case 1:
    case 2: FinishTexts("Text1", "Text2"); break;
    case 5: FinishTexts("Text3", "Text4"); break;
    case 6: FinishTexts("Text5", "Text6"); break;
    default: break;
  }
}

}  // namespace QuestGui
