/*
 * Checks in a child process that CheckProfileVersion keeps a profile at version 0 and discards one
 * at version 2. The child moves its working directory and XDG_DATA_HOME to a temporary folder, so
 * neither change reaches the test process. Its exit status carries the result back, and the parent
 * first makes sure that the child ended normally.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/sys/user.h"
#include "game/core/players/profile_version.h"
#include "support/temp_dir.h"

namespace {

// 0 when every check held; otherwise the number of the first failed check.
int CheckVersionsInChild(void* folder) {
  const char* path = static_cast<const char*>(folder);
  if (chdir(path) != 0) return 1;
  setenv("XDG_DATA_HOME", path, 1);
  sysCreateUserFolder();
  if (CheckProfileVersion("") || CheckProfileVersion(nullptr)) return 2;
  // Version 0 keeps the profile.
  profSelectPlayer("Ann");
  profSetInt("Ann", "score", 5);
  if (!CheckProfileVersion("Ann")) return 3;
  i32 score = -1;
  profGetInt("Ann", "score", &score, 0, 100, -1);
  if (score != 5) return 4;
  // Any other version discards it and leaves version 0.
  profSetInt("Ann", "version", 2);
  // The result is true here as well, although the score is gone: false came back for the empty and
  // the null name, not for a discarded profile.
  if (!CheckProfileVersion("Ann")) return 5;
  score = -1;
  profGetInt("Ann", "score", &score, 0, 100, -1);
  if (score != -1) return 6;
  i32 version = -1;
  profGetInt("Ann", "version", &version, -1048575, 1048575, -1);
  return version == 0 ? 0 : 7;
}

TEST(ProfileVersion, OtherVersionsDiscardTheProfile) {
  testsupport::TempDir folder;
  const int status = testsupport::runInChild(CheckVersionsInChild, const_cast<char*>(folder.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
