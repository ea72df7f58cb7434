#pragma once
// The scripted scenes: two figures slide in from the sides (clipped to the space between them),
// speech clouds open and typing texts tell the dialogue, then the goods asked for appear one by
// one. The school (quest types 8, 13, 14) and the shaman's bridge (types 3 and 5).
#include <initializer_list>

#include "game/ui/quest/quest_ramp.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/quest/reveal_sequence.h"

namespace QuestGui {

// The steps of the slide-then-talk scenes (the school, the shaman): the slide (step 0) opens
// "Cloud1" and starts "Text1" (step 1); "Text1"'s report starts "Text2", opens "Cloud2" and sets
// afterText1 (none: -1); "Text2"'s report starts the reveal at 300 ms intervals (step reveal),
// whose end sets step done.
struct cTalkSteps {
  i32 afterText1;
  i32 reveal;
  i32 done;
};

class UIFigureScene : public UIQuestContent {
public:
  static constexpr i32 kSlideMs = 750;
  static constexpr i32 kRevealMs = 300;

  // Clipped to the figures' space while they slide.
  int Draw() override;

  i32 step = 0;
  cFloatRamp leftRamp = FinishedRamp(), rightRamp = FinishedRamp();
  i32 clip[4] = {0, 0, 1024, 768};  // left, top, right, bottom
  cRevealSequence reveal;

protected:
  int UpdateTalk(int dt, const cTalkSteps& steps);
  void ReportTalk(const UIWnd* sender, const cTalkSteps& steps);

  // The window keys, the children in order, the reveal list and, with both figures, the slide-in.
  void LoadScene(const char* file, const char* section, std::initializer_list<const char*> children,
                 std::initializer_list<const char*> revealed, const char* leftFigure, const char* rightFigure);
  // Step 0: both ramps advance and the figures follow; true when the right ramp ends.
  bool Slide(i32 dt);
  // Each text finished when both exist.
  void FinishTexts(const char* first = "Text1", const char* second = "Text2");
  // Shows or hides a child (when it exists).
  void Show(const char* name);
  void Hide(const char* name);
  // Restarts a typing text (when it exists).
  void Restart(const char* name);
  bool Named(const UIWnd* sender, const char* name) const;
  // The steps drawn inside the clip rectangle.
  virtual bool Sliding() const { return step == 0; }

  const char* left_ = "";
  const char* right_ = "";
};

class UISchool : public UIFigureScene {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  void SkipStep() override;
};

class UIShamanQuest1 : public UIFigureScene {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  void SkipStep() override;
};

// The man meets a talking snake, which slips into the grass and leaves its place to the shaman.
// The right figure's ramp is the snake's x.
class UISnakeQuest : public UIFigureScene {
public:
  static constexpr i32 kTalkMs = 250;
  static constexpr i32 kGrassMs = 500;
  static constexpr i32 kGrassDx = 110, kGrassDy = 70;
  static constexpr f32 kGrassScale = 0.4f;
  static constexpr i32 kShamanInset = 40;
  static constexpr i32 kClipMargin = 5;

  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  void SkipStep() override;

  cFloatRamp snakeY = FinishedRamp(), shamanRamp = FinishedRamp(), scaleRamp = FinishedRamp();
  cTimerCounter talk;

protected:
  bool Sliding() const override { return step == 0 || step == 4; }

private:
  bool figures_ = false;
  // Step 1: the snake's two pictures change places each period.
  void Talk(i32 dt);
  // Step 3: the snake moves into the grass, shrinking; true when it is there.
  bool IntoGrass(i32 dt);
  void StartShaman();
};

}  // namespace QuestGui
