#pragma once
// A fresh temporary folder per test, removed with everything in it afterwards.
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
  TempDir();
  // A folder under parent instead of $TMPDIR (e.g. "/tmp" for a short path).
  explicit TempDir(const char* parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string file(const std::string& relative) const;
  // Writes bytes to a file below the folder, creating the folders on the way; returns its path.
  std::string write(const std::string& relative, const std::string& bytes) const;

private:
  std::string path_;
};

std::string readFile(const std::string& path);
bool fileExistsOnDisk(const std::string& path);
// Little-endian UTF-16 bytes with the BOM of an ASCII text.
std::string utf16File(const std::string& ascii);
std::u16string widen(const char* text);

// The environment assignments that give a started program its own single-instance lock, so that
// programs started by tests running side by side never meet: a short runtime folder of its own.
class ProgramRuntime {
public:
  ProgramRuntime() : dir_("/tmp") {}
  std::string env() const { return "XDG_RUNTIME_DIR='" + dir_.path() + "' "; }
  const std::string& path() const { return dir_.path(); }

private:
  TempDir dir_;
};

// Runs body in a forked child; returns the child's wait status (body's result as exit code).
int runInChild(int (*body)(void*), void* argument);

}  // namespace testsupport
