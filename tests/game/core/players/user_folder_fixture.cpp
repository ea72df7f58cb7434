/*
 * Gives each test its own user folder inside a temporary directory. The ini cache is cleared
 * before the test, after it and before each file is written, so values cached from an earlier file
 * are not taken for the new one's.
 */
#include "tests/game/core/players/user_folder_fixture.h"

#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"

namespace playertest {

void UserFolderTest::SetUp() {
  home_ = std::make_unique<testsupport::TempDir>();
  iniFreeAll();
  sysUseUserFolder(home_->file("user").c_str());
}

void UserFolderTest::TearDown() {
  iniFreeAll();
  home_.reset();
}

std::string UserFolderTest::userFile(const char* name) const { return std::string(sysUserFolder()) + "/" + name; }

void UserFolderTest::writeUserFile(const char* name, const std::string& text) const {
  iniFreeAll();
  std::string path = userFile(name);
  // Binary mode writes the text byte for byte, line ends included.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

std::string UserFolderTest::readUserFile(const char* name) const { return testsupport::readFile(userFile(name)); }

}  // namespace playertest
