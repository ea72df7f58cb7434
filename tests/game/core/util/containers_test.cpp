/*
 * Checks the storage rules of the small containers: when they grow, what removal returns, and what
 * happens on a bad index or a full buffer. cGrowArray starts without a block and doubles,
 * cSmallVector begins with inline storage and moves to the heap, and cFixedArray and cFixedString
 * have a fixed size. An index out of range yields a default element that can be written without
 * changing the contents. Appending an element of the container to itself must work even when the
 * append replaces the block.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/util/fixed_array.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/small_vector.h"

namespace {

TEST(GrowArray, CapacityDoubles) {
  cGrowArray<u32> a;
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Data(), nullptr);
  // Capacity after the append of the same index: it doubles when the block is full, so the fifth
  // append goes from 4 to 8 and the ninth from 8 to 16.
  const i32 capacities[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (u32 i = 0; i < 9; ++i) {
    a.Append(i * 10);
    EXPECT_EQ(a.Capacity(), capacities[i]) << "after " << i + 1;
  }
  EXPECT_EQ(a.Count(), 9);
  // Asking for less than the present capacity does not shrink the block.
  a.Reserve(3);
  EXPECT_EQ(a.Capacity(), 16);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(a.At(i32(i)), i * 10);
}

TEST(GrowArray, RemoveKeepsOrderAndRejectsBadIndexes) {
  cGrowArray<u32> a;
  for (u32 v : {5u, 6u, 7u, 8u}) a.Append(v);
  // RemoveAt returns the index it removed, or -1 when the index is out of range; Count() is
  // already one past the last element.
  EXPECT_EQ(a.RemoveAt(a.Count()), -1);
  EXPECT_EQ(a.RemoveAt(-1), -1);
  EXPECT_EQ(a.RemoveAt(1), 1);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.At(0), 5u);
  EXPECT_EQ(a.At(1), 7u);
  EXPECT_EQ(a.At(2), 8u);
  EXPECT_EQ(a.IndexOf(8u), 2);
  EXPECT_EQ(a.IndexOf(6u), -1);
}

TEST(GrowArray, BadIndexWritesDoNotLeak) {
  cGrowArray<u32> a;
  // The write goes to a spare element, which is back to 0 at the next bad access. Neither a later
  // caller nor element 0 sees the 99 or the 42.
  a.At(5) = 99;
  EXPECT_EQ(a.At(5), 0u);
  a.Append(1);
  a.At(-1) = 42;
  EXPECT_EQ(a.At(1), 0u);
  EXPECT_EQ(a.At(0), 1u);
}

TEST(GrowArray, AppendingOneOfItsOwnElementsWhileGrowing) {
  // The block is replaced while the value still refers into it.
  cGrowArray<std::string> a;
  // Forty characters exceed the short-string buffers of the common libraries, so the text sits in
  // its own heap block and a stale reference would show.
  a.Append(std::string(40, 'x'));
  // Both self-appends hit a full block, at capacity 1 and then 2.
  a.Append(a.At(0));
  a.Append(a.At(1));
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.At(1), std::string(40, 'x'));
  EXPECT_EQ(a.At(2), std::string(40, 'x'));
  cSmallVector<std::string, 2> v;
  v.Append(std::string(40, 'y'));
  // With N = 2 the second append leaves the inline storage, and the fifth outgrows a heap block of
  // 4; both take their value from the storage being replaced.
  v.Append(v.At(0));
  v.Append(v.At(1));
  v.Append(v.At(2));
  v.Append(v.At(3));
  ASSERT_EQ(v.Count(), 5);
  EXPECT_EQ(v.At(4), std::string(40, 'y'));
}

TEST(GrowArray, AssignPointerArrayAndCopies) {
  int items[3] = {1, 2, 3};
  cGrowArray<int*> a;
  // This entry must be gone afterwards: the assignment replaces the contents, so the count is 3
  // and not 4.
  a.Append(nullptr);
  const int* const source[3] = {&items[0], &items[1], &items[2]};
  AssignPointerArray(a, const_cast<int* const*>(source), 3);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.At(2), &items[2]);
  // The copy has its own block, so clearing a's first pointer does not reach b.
  cGrowArray<int*> b = a;
  a.At(0) = nullptr;
  EXPECT_EQ(b.At(0), &items[0]);
  cGrowArray<int*> c = std::move(b);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(b.Count(), 0);
}

TEST(SmallVector, MovesToTheHeapAtTheNthElement) {
  cSmallVector<u32, 5> v;
  for (u32 i = 0; i < 4; ++i) v.Append(i);
  EXPECT_FALSE(v.OnHeap());
  EXPECT_EQ(v.HeapCapacity(), 0);
  // The move comes with the fifth element, not the sixth: inline storage holds at most N - 1
  // elements. The first heap block has 2 * N = 10 places and doubles after that.
  v.Append(4);
  EXPECT_TRUE(v.OnHeap());
  EXPECT_EQ(v.HeapCapacity(), 10);
  for (u32 i = 5; i < 10; ++i) v.Append(i);
  EXPECT_EQ(v.HeapCapacity(), 10);
  v.Append(10);
  EXPECT_EQ(v.HeapCapacity(), 20);
  ASSERT_EQ(v.Count(), 11);
  for (u32 i = 0; i < 11; ++i) EXPECT_EQ(v.At(i32(i)), i);
}

TEST(SmallVector, NeverMovesBackAndRemoves) {
  cSmallVector<u32, 3> v;
  for (u32 i = 0; i < 3; ++i) v.Append(i);
  EXPECT_TRUE(v.OnHeap());
  EXPECT_EQ(v.RemoveAt(0), 0);
  EXPECT_EQ(v.RemoveAt(0), 0);
  // One element would fit inline again, but the vector stays on the heap.
  EXPECT_TRUE(v.OnHeap());
  EXPECT_EQ(v.Count(), 1);
  EXPECT_EQ(v.At(0), 2u);
  cSmallVector<u32, 5> w;
  w.Append(7);
  w.Append(8);
  EXPECT_EQ(w.RemoveAt(2), -1);
  EXPECT_EQ(w.RemoveAt(0), 0);
  EXPECT_EQ(w.At(0), 8u);
  EXPECT_EQ(w.IndexOf(8u), 0);
}

TEST(SmallVector, BadIndexesYieldAResetDefault) {
  cSmallVector<u32, 5> v;
  v.At(0) = 5;
  EXPECT_EQ(v.At(0), 0u);
  EXPECT_EQ(v.Count(), 0);
  for (u32 i = 0; i < 6; ++i) v.Append(i);
  // Index 6 equals the count. The heap block has room there, but the check goes by the count.
  v.At(6) = 9;
  EXPECT_EQ(v.At(-1), 0u);
}

TEST(FixedArray, UnsignedBoundCheck) {
  cFixedArray<i32, 12> a;
  a.At(11) = 3;
  EXPECT_EQ(a.At(11), 3);
  a.At(12) = 4;
  EXPECT_EQ(a.At(12), 0);
  // u32(-1) is 4294967295, so a negative index turns into a huge one and fails the same upper
  // bound as 12.
  a.At(u32(-1)) = 5;
  EXPECT_EQ(a.At(u32(-1)), 0);
}

TEST(FixedString, AppendsAndCutsAtTheBuffer) {
  cFixedString<12> s;
  s.AppendFormat("%s-%d", "key", 42);
  EXPECT_STREQ(s.Text(), "key-42");
  EXPECT_EQ(s.Length(), 6);
  // Twelve bytes hold 11 characters and the NUL. 6 + 10 characters would be 16, so the text is cut
  // after "_CASE".
  s.AppendFormat("%s", "_CASE_LONG");
  EXPECT_STREQ(s.Text(), "key-42_CASE");
  EXPECT_EQ(s.Length(), 11);
  s.AppendFormat("more");
  // The length is that of the stored text, not of the text that was asked for.
  EXPECT_EQ(s.Length(), 11);
  s.Clear();
  EXPECT_EQ(s.Length(), 0);
  EXPECT_STREQ(s.Text(), "");
  // Plain appends cut the same way.
  struct Case {
    const char* first;
    const char* second;
    const char* text;
  } cases[] = {{"key", "-42", "key-42"}, {"key-42", "_CASE_LONG", "key-42_CASE"}, {"eleven char", "s", "eleven char"},
               {"", nullptr, ""},        {"twelve chars", "", "twelve char"}};
  // The cases cover a cut in the second append and in the first ("twelve chars" has 12
  // characters), an exactly full buffer, and a null text, which adds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cFixedString<12> t;
    t.Append(c.first);
    t.Append(c.second);
    EXPECT_STREQ(t.Text(), c.text);
    EXPECT_EQ(t.Length(), i32(std::strlen(c.text)));
  }
}

}  // namespace
