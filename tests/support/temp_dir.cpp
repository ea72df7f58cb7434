/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction, with
 * helpers that write, read and encode test files. Paths are made by plain joining, so what a test
 * writes it can read back by the same relative name. The forking helper lets code crash or exit
 * while the test process lives on.
 */
#include "support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const char* defaultParent() {
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

}  // namespace

TempDir::TempDir() : TempDir(defaultParent()) {}

TempDir::TempDir(const char* parent) {
  std::string pattern = std::string(parent) + "/hvtest.XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
  // this call.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& relative) const { return path_ + "/" + relative; }

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
  std::string full = file(relative);
  fs::create_directories(fs::path(full).parent_path());
  std::ofstream(full, std::ios::binary) << bytes;
  return full;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fileExistsOnDisk(const std::string& path) { return fs::exists(path); }

std::string utf16File(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

std::u16string widen(const char* text) {
  std::u16string out;
  // The unsigned char step prevents sign extension: byte 0xE9 becomes U+00E9, not U+FFE9.
  for (; text && *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

int runInChild(int (*body)(void*), void* argument) {
  pid_t child = fork();
  if (child == 0) _exit(body(argument));
  // If fork fails, -1 is returned, which WIFEXITED does not take for a normal exit.
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  return status;
}

}  // namespace testsupport
