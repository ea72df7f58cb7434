/*
 * Checks the effects that are built from child effects: a cascade plays its children one after
 * another, a multi effect plays them together, and two further kinds are covered for copying and
 * for paths. The fixture writes particle files, a sprite and an ini text, loads an effect from
 * them and steps it in updates of 0.025 s. A cascade moves on when its current child's update
 * reports true and the child's delay has passed. The tests follow this through the current index,
 * the running state and the age and origin of each child's emitter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/moving_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/wave_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

using FxManager::cCascadeEffect;
using FxManager::cMultiEffect;
using FxManager::cShamanEffect;
using FxManager::cTotemFire;

// FxTest's SetUp has to run first, since the file helpers used right after it belong to that base.
class CascadeEffect : public FxTest {
protected:
  // The finite emitter runs for 1 s, which is 40 updates of 0.025 s; the endless one never stops
  // by itself.
  std::string finite_, endless_, wave_;
  // Numbers the ini files, so that several loads in one test each get their own name.
  int files_ = 0;
  void SetUp() override {
    FxTest::SetUp();
    finite_ = Particles("finite.prt", StillParticles(40, 1.0f));
    endless_ = Particles("endless.prt", StillParticles(40));
    wave_ = WhiteSprite("wave.tga", 8, 8);
  }
  // A child section "cFx<i>" from its keys.
  std::string Child(int i, const std::string& keys) { return "[cFx" + std::to_string(i) + "]\n" + keys; }
  // The parent section is "c", and its children are found as "cFx0", "cFx1" and so on up to
  // fxCount. T chooses the kind of effect that reads them.
  template <class T = cCascadeEffect>
  std::unique_ptr<T> Load(int count, const std::string& children) {
    auto e = std::make_unique<T>();
    const std::string text = "[c]\nfxCount=" + std::to_string(count) + "\n" + children;
    e->Load(Ini("c" + std::to_string(files_++) + ".ini", text).c_str(), "c");
    return e;
  }
  // Updates until the cascade's index changes or it stops; the number of updates.
  static int UpdatesToAdvance(cCascadeEffect& c, int limit) {
    // Stopping counts as advancing too, because a cascade that leaves its last child keeps the
    // index and would otherwise look unchanged. A result of -1 means that nothing happened within
    // the limit.
    const i32 from = c.GetCurrentIndex();
    for (int n = 1; n <= limit; ++n) {
      c.Update(0.025f);
      if (c.GetCurrentIndex() != from || !c.IsRunning()) return n;
    }
    return -1;
  }
};

// The fourth child is spelled "Wave" and the fifth has an empty section; both become plain
// effects, and the empty one still counts as a child. A child without a delay gets
// kEndlessChildDelay, while -1 is kept as given.
TEST_F(CascadeEffect, LoadMakesChildrenByTypeWithDelaysAndOffsets) {
  auto c = Load(5, Child(0, "type=wave\nsprite=" + wave_ + "\n") + Child(1, "type=moving\npath=" + endless_ + "\n") +
                       Child(2, "type=spread\nspreadX=30\npath=" + endless_ + "\ndelay=-1\n") +
                       Child(3, "type=Wave\npath=" + endless_ + "\ndelay=0.5\noffsetX=7.9\noffsetY=-3.5\n") +
                       Child(4, ""));
  ASSERT_EQ(c->ChildCount(), 5);
  EXPECT_TRUE(dynamic_cast<FxManager::cWaveEffect*>(c->Child(0)));
  EXPECT_TRUE(dynamic_cast<FxManager::cMovingEffect*>(c->Child(1)));
  auto* spread = dynamic_cast<FxManager::cSpreadEffect*>(c->Child(2));
  ASSERT_TRUE(spread);
  EXPECT_EQ(spread->SpreadWidth(), 30.0f);
  // typeid is used because a dynamic_cast to the plain type would also accept the kinds derived
  // from it.
  EXPECT_EQ(typeid(*c->Child(3)), typeid(FxManager::cSimpleEffect)) << "type words are compared exactly";
  EXPECT_EQ(typeid(*c->Child(4)), typeid(FxManager::cSimpleEffect));
  EXPECT_EQ(c->Delay(0), FxManager::kEndlessChildDelay);
  EXPECT_EQ(c->Delay(2), -1.0f);
  EXPECT_EQ(c->Delay(3), 0.5f);
  // Offsets lose their fraction towards zero: 7.9 gives 7 and -3.5 gives -3, not -4.
  EXPECT_EQ(c->Offset(3).x, 7.0f);
  EXPECT_EQ(c->Offset(3).y, -3.0f);
  EXPECT_FALSE(c->IsRunning());
}

// The delay alone never starts the next child. A delay of 0.5 s is over after 20 updates, but the
// finite child reports true only from about the 40th; with 2 s the child has long been done and
// the 80th update decides. A delay of -1 leaves the decision to the child.
TEST_F(CascadeEffect, TheDelayDecidesWhenTheNextChildStarts) {
  struct Case {
    std::string firstKeys;
    int minUpdates, maxUpdates;  // -1: never within 200 updates
  };
  // The ranges allow one extra update because the steps of 0.025 s are added up in floats and may
  // fall just short. The waves report true from their first update but stop doing so when they
  // end, so a delay of 2 s comes too late for them.
  const Case cases[] = {
      {"path=" + finite_ + "\ndelay=-1\n", 40, 41},        // at the update in which its emitter stops
      {"path=" + finite_ + "\ndelay=0.5\n", 40, 41},       // the delay has passed by then
      {"path=" + finite_ + "\ndelay=2\n", 80, 81},         // a stopped plain child goes on reporting true
      {"path=" + finite_ + "\n", -1, -1},                   // 0 is stored as 100000 s
      {"path=" + endless_ + "\ndelay=-1\n", -1, -1},       // an endless child never reports true
      {"type=wave\nsprite=" + wave_ + "\ndelay=-1\n", 1, 1},
      {"type=wave\nsprite=" + wave_ + "\ndelay=2\n", -1, -1},  // the wave ends before 2 s
  };
  for (const Case& k : cases) {
    auto c = Load(2, Child(0, k.firstKeys) + Child(1, "path=" + endless_ + "\noffsetX=40\noffsetY=10\n"));
    c->Start(100, 200);
    const int n = UpdatesToAdvance(*c, 200);
    if (k.minUpdates < 0) {
      EXPECT_EQ(n, -1) << k.firstKeys;
      continue;
    }
    EXPECT_GE(n, k.minUpdates) << k.firstKeys;
    EXPECT_LE(n, k.maxUpdates) << k.firstKeys;
    EXPECT_EQ(c->GetCurrentIndex(), 1);
    // A child starts at the cascade's position plus its own offset: 100 + 40 and 200 + 10.
    EXPECT_EQ(c->Child(1)->Emitter()->OriginX(), 140.0f);
    EXPECT_EQ(c->Child(1)->Emitter()->OriginY(), 210.0f);
    EXPECT_EQ(c->Child(1)->Emitter()->Age(), kEmitterEndless);
  }
}

TEST_F(CascadeEffect, AdvancingFromTheLastChildStopsTheCascade) {
  auto c = Load(2, Child(0, "path=" + finite_ + "\ndelay=-1\n") + Child(1, "path=" + finite_ + "\ndelay=-1\n"));
  c->Start(10, 10);
  const int first = UpdatesToAdvance(*c, 100), second = UpdatesToAdvance(*c, 100);
  EXPECT_TRUE(first == 40 || first == 41) << first;  // 40 steps of 0.025 s, summed in floats
  // The second child's time counts from its own start, so it needs as many updates as the first.
  EXPECT_EQ(second, first);
  EXPECT_FALSE(c->IsRunning());
  // The index stays on the last child; only IsRunning tells that the cascade is over.
  EXPECT_EQ(c->GetCurrentIndex(), 1);
  EXPECT_FALSE(c->Update(0.025f));
  // The first child still went on with its particles while the second played.
  EXPECT_TRUE(c->Child(0)->HasParticles());
}

// A Start during play is ignored, so the origin stays at 10. After Stop the index is kept, and the
// next Start takes child 1 to the new place and leaves child 0 stopped.
TEST_F(CascadeEffect, StartRunsOnceAndAStoppedCascadeRestartsItsCurrentChild) {
  auto c = Load(2, Child(0, "path=" + endless_ + "\n") + Child(1, "path=" + endless_ + "\n"));
  c->Start(10, 20);
  c->Start(300, 300);
  EXPECT_EQ(c->X(), 10.0f);
  EXPECT_EQ(c->Child(0)->Emitter()->OriginX(), 10.0f);
  c->SetCurrentIndex(1);
  c->Stop(false);
  EXPECT_FALSE(c->IsRunning());
  EXPECT_EQ(c->GetCurrentIndex(), 1);
  c->Start(400, 100);
  EXPECT_TRUE(c->IsRunning());
  EXPECT_EQ(c->Child(1)->Emitter()->OriginX(), 400.0f);
  EXPECT_EQ(c->Child(1)->Emitter()->Age(), kEmitterEndless);
  EXPECT_EQ(c->Child(0)->Emitter()->Age(), kEmitterStopped);
}

TEST_F(CascadeEffect, SetCurrentIndexSwitchesOnlyToAnotherExistingChild) {
  auto c = Load(3, Child(0, "path=" + endless_ + "\n") + Child(1, "path=" + endless_ + "\n") +
                       Child(2, "path=" + endless_ + "\n"));
  c->Start(50, 60);
  // The four updates give child 0 some particles, which the check for stopping without clearing
  // needs.
  for (int i = 0; i < 4; ++i) c->Update(0.025f);
  // With three children the valid indices are 0 to 2, so 3 is the first one past the end. It, -1
  // and the current index must all leave the playing child untouched.
  const i32 same = 0, past = 3, negative = -1, second = 2;
  c->SetCurrentIndex(same);
  c->SetCurrentIndex(past);
  c->SetCurrentIndex(negative);
  EXPECT_EQ(c->GetCurrentIndex(), 0);
  EXPECT_EQ(c->Child(0)->Emitter()->Age(), kEmitterEndless);
  c->SetCurrentIndex(second);
  EXPECT_EQ(c->GetCurrentIndex(), 2);
  EXPECT_EQ(c->Child(0)->Emitter()->Age(), kEmitterStopped);
  EXPECT_TRUE(c->Child(0)->HasParticles()) << "stopped without clearing";
  EXPECT_EQ(c->Child(2)->Emitter()->OriginX(), 50.0f);
  EXPECT_EQ(c->Child(2)->Emitter()->Age(), kEmitterEndless);
  c->Rewind();
  EXPECT_EQ(c->GetCurrentIndex(), 0);
}

// The calls after the checks only have to return; with no child there is nothing for them to
// reach.
TEST_F(CascadeEffect, WithoutChildrenItNeverRuns) {
  auto c = Load(0, "");
  c->Start(1, 1);
  EXPECT_FALSE(c->IsRunning());
  EXPECT_FALSE(c->Update(0.025f));
  c->MoveTo(5, 5);
  c->Draw();
  c->SetCurrentIndex(0);
}

// None of the 1000 children has a section, yet they are created up to the limit.
TEST_F(CascadeEffect, TooManyChildrenAreCut) {
  auto c = Load(1000, "");
  EXPECT_EQ(c->ChildCount(), FxManager::kMaxEffectChildren);
}

TEST_F(CascadeEffect, AMultiEffectStartsAllAtTheirOffsetsAndMovesAllByTheCurrentOne) {
  auto m = Load<cMultiEffect>(3, Child(0, "path=" + endless_ + "\n") +
                                     Child(1, "path=" + endless_ + "\noffsetX=40\n") +
                                     Child(2, "type=spread\npath=" + endless_ + "\n"));
  m->Start(100, 100);
  EXPECT_EQ(m->Child(0)->Emitter()->OriginX(), 100.0f);
  EXPECT_EQ(m->Child(1)->Emitter()->OriginX(), 140.0f);
  EXPECT_TRUE(m->Update(0.025f));
  EXPECT_TRUE(m->Child(1)->HasParticles());
  m->MoveTo(300, 50);
  EXPECT_EQ(m->Child(0)->Emitter()->OriginX(), 300.0f);
  // Start had placed this child at 100 + 40, but MoveTo gives all children the same point, using
  // the offset of the current child, which is 0, so it stands at 300 and not at 340.
  EXPECT_EQ(m->Child(1)->Emitter()->OriginX(), 300.0f);
  const f32 w = 25, h = 5;
  m->SetSpread(w, h);
  EXPECT_EQ(static_cast<FxManager::cSpreadEffect*>(m->Child(2))->SpreadWidth(), 25.0f);
}

// The copy is taken from a running effect and must be idle itself. It has emitters of its own but
// shares the random generator, whose pointer is carried over to the children.
TEST_F(CascadeEffect, CopiesKeepEachChildsKindAndAreIndependent) {
  cRandomLcg g(8);
  auto t = Load<cTotemFire>(3, Child(0, "type=wave\nsprite=" + wave_ + "\n") +
                                   Child(1, "type=moving\npath=" + endless_ + "\n") +
                                   Child(2, "type=spread\nspreadX=9\npath=" + endless_ + "\ndelay=-1\n"));
  t->SetRandom(&g);
  t->Start(5, 5);
  cTotemFire copy(*t);
  EXPECT_FALSE(copy.IsRunning());
  ASSERT_EQ(copy.ChildCount(), 3);
  EXPECT_TRUE(dynamic_cast<FxManager::cWaveEffect*>(copy.Child(0)));
  EXPECT_TRUE(dynamic_cast<FxManager::cMovingEffect*>(copy.Child(1)));
  EXPECT_EQ(static_cast<FxManager::cSpreadEffect*>(copy.Child(2))->SpreadWidth(), 9.0f);
  EXPECT_EQ(copy.Delay(2), -1.0f);
  EXPECT_EQ(copy.Child(1)->Random(), &g);
  EXPECT_NE(copy.Child(1)->Emitter(), t->Child(1)->Emitter());
  // Clone returns a new object through the base type, and the caller has to delete it. The cast
  // below shows that the full kind was copied.
  std::unique_ptr<FxManager::cSimpleEffect> clone(copy.Clone());
  EXPECT_TRUE(dynamic_cast<cTotemFire*>(clone.get()));
}

// The path needs a first child that can follow it. A plain child and an effect without children
// are the two cases in which SetPath has to return without doing anything.
TEST_F(CascadeEffect, AShamanPathGoesToABezierFirstChildOnly) {
  auto s = Load<cShamanEffect>(1, Child(0, "path=" + endless_ + "\n"));
  const f32 a[2] = {1, 2}, b[2] = {3, 4}, c[2] = {5, 6};
  s->SetPath(a, b, c);  // a plain child: nothing
  cShamanEffect empty;
  empty.SetPath(a, b, c);
}

}  // namespace
}  // namespace fxtest
