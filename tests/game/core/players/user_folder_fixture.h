#pragma once
// Tests of the player files: a fresh user folder in a temporary folder per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace playertest {

class UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of a file in the user folder.
  std::string userFile(const char* name) const;
  // Replaces a user file on disk and drops the cached copies of every ini file.
  void writeUserFile(const char* name, const std::string& text) const;
  std::string readUserFile(const char* name) const;

  std::unique_ptr<testsupport::TempDir> home_;
};

}  // namespace playertest
