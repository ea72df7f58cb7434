// The instruction levels of the span kernels: each has its own kernels, the best one the
// processor runs is the default, and a level above it falls back to it.
#include <gtest/gtest.h>

#include <set>

#include "platform/gr/kernels.h"

namespace grtest {
namespace {

using plat::gr::SimdLevel;

constexpr SimdLevel kLevels[] = {SimdLevel::kScalar, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512};

TEST(SimdLevels, EachLevelHasItsOwnKernels) {
  std::set<plat::gr::SpanFn> general, aligned;
  std::set<plat::gr::TriangleFn> triangle;
  std::set<plat::gr::RectFn> rect;
  std::set<plat::gr::SplitRectFn> splitRect;
  std::set<plat::gr::BandFn> band;
  for (SimdLevel level : kLevels) {
    const plat::gr::Kernels& k = plat::gr::kernels(level);
    EXPECT_TRUE(general.insert(k.general).second) << static_cast<int>(level);
    EXPECT_TRUE(aligned.insert(k.aligned).second) << static_cast<int>(level);
    EXPECT_TRUE(triangle.insert(k.triangle).second) << static_cast<int>(level);
    EXPECT_TRUE(rect.insert(k.rect).second) << static_cast<int>(level);
    EXPECT_TRUE(splitRect.insert(k.splitRect).second) << static_cast<int>(level);
    EXPECT_TRUE(band.insert(k.band).second) << static_cast<int>(level);
  }
}

TEST(SimdLevels, TheBestLevelIsTheDefaultAndNoneAboveItIsTaken) {
  EXPECT_EQ(plat::gr::activeSimd(), plat::gr::detectSimd());
  EXPECT_GE(plat::gr::detectSimd(), SimdLevel::kSse2);
  for (SimdLevel level : kLevels) {
    plat::gr::setSimd(level);
    EXPECT_EQ(plat::gr::activeSimd(), level <= plat::gr::detectSimd() ? level : plat::gr::detectSimd());
  }
  plat::gr::setSimd(plat::gr::detectSimd());
}

}  // namespace
}  // namespace grtest
