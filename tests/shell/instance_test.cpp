/*
 * Checks that a name is held by one plat::SingleInstance at a time. The first acquire wins the
 * name and leaves a callback; a later acquire of the same name, in this process or a forked one,
 * gets Other and makes that callback run. The name stays taken until release, so the order of
 * calls within a test matters. The last tests look at the paths built from a name.
 */
#include "platform/instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {

// The process id keeps two test runs at the same time from taking each other's names.
std::string testName(const char* what) { return std::string("InstanceTest-") + what + "-" + std::to_string(getpid()); }

TEST(SingleInstance, SecondStartAsksTheFirstToShowItself) {
  std::atomic<int> shows{0};
  plat::SingleInstance first;
  std::string name = testName("pair");
  EXPECT_EQ(first.acquire(name, [&] { ++shows; }), plat::InstanceResult::First);
  EXPECT_TRUE(first.holdsLock());

  plat::SingleInstance second;
  EXPECT_EQ(second.acquire(name, [] {}), plat::InstanceResult::Other);
  EXPECT_FALSE(second.holdsLock());
  EXPECT_EQ(shows.load(), 1);  // answered before acquire returned

  // Another name is not affected.
  plat::SingleInstance other;
  EXPECT_EQ(other.acquire(testName("other"), [] {}), plat::InstanceResult::First);

  // Once the first ends, the name is free again.
  first.release();
  EXPECT_EQ(second.acquire(name, [] {}), plat::InstanceResult::First);
}

TEST(SingleInstance, SecondProcessIsTurnedAway) {
  std::atomic<int> shows{0};
  plat::SingleInstance first;
  std::string name = testName("process");
  ASSERT_EQ(first.acquire(name, [&] { ++shows; }), plat::InstanceResult::First);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    plat::SingleInstance second;
    // _exit skips the exit handlers and buffered output copied from the parent; 7 means turned
    // away, 1 any other result.
    _exit(second.acquire(name, [] {}) == plat::InstanceResult::Other ? 7 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(shows.load(), 1);
}

// A lock path planted as a link in a shared folder is not followed: nothing is created through it.
TEST(SingleInstance, LinkAtTheLockPathIsNotFollowed) {
  std::string name = testName("link");
  std::string lock = plat::instanceStem(name) + ".lock";
  std::string target = plat::instanceStem(name) + ".target";
  std::remove(target.c_str());
  ASSERT_EQ(symlink(target.c_str(), lock.c_str()), 0);
  plat::SingleInstance instance;
  EXPECT_EQ(instance.acquire(name, [] {}), plat::InstanceResult::First);
  // The start still goes ahead as First, but without a lock behind it.
  EXPECT_FALSE(instance.holdsLock());
  EXPECT_NE(access(target.c_str(), F_OK), 0);
  instance.release();
  std::remove(lock.c_str());
  std::remove(target.c_str());
}

TEST(SingleInstance, StemIsPerUserAndSafeForAnyName) {
  // The slash, space, dots and non-ASCII byte must not reach the file name; a slash left in would
  // also split it into a folder.
  std::string stem = plat::instanceStem("a/b c..\xE9");
  EXPECT_NE(stem.find("-" + std::to_string(getuid()) + "-"), std::string::npos);
  std::string file = stem.substr(stem.rfind('/') + 1);
  EXPECT_EQ(file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"), std::string::npos);
  EXPECT_NE(plat::instanceStem("a"), plat::instanceStem("A"));
  EXPECT_LT(plat::instanceStem(std::string(255, 'x')).size() + 5, 108u);
}

}  // namespace
