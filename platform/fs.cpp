/*
 * Finds files whatever the letter case of their names, replaces whole files through a temporary
 * one, and answers questions about folders and paths. fsOpenFile goes through fsResolvePath, which
 * walks the path component by component only when the exact path does not exist, and then searches
 * cached folder listings. The cache is shared between threads and used only under g_listingLock.
 * fsReplaceFile follows links but takes the spelling of its path as given, so a name in another
 * letter case must be resolved first.
 */
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace plat {
namespace {

struct Listing {
  dev_t device = 0;     // the folder read (a relative name may mean another folder later)
  ino_t inode = 0;
  timespec changed{};   // the folder's modification time when read
  std::time_t readAt = 0;
  std::vector<std::string> names;
};

constexpr int kMaxLinkHops = 40;

std::atomic<std::uint64_t> g_replaced{0};
std::mutex g_listingLock;
// listingOf returns pointers into this map, so they may be used only while g_listingLock is held.
std::map<std::string, Listing> g_listings;

bool exists(const std::string& path) {
  // lstat looks at the link itself, so a link whose target is missing still counts as existing and
  // keeps its name.
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The listing of folder, read again when the folder's change time moved. Null when unreadable.
const Listing* listingOf(const std::string& folder, bool fresh) {
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  auto found = g_listings.find(folder);
  if (!fresh && found != g_listings.end() && found->second.device == info.st_dev &&
      found->second.inode == info.st_ino && sameTime(found->second.changed, info.st_mtim))
    return &found->second;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return nullptr;
  Listing listing;
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  // This time was taken before the folder was read. A change during the reading therefore leaves
  // an older time here, and the next lookup reads the folder again.
  listing.changed = info.st_mtim;
  listing.readAt = std::time(nullptr);
  while (dirent* entry = ::readdir(dir)) listing.names.emplace_back(entry->d_name);
  ::closedir(dir);
  // readdir returns names in no fixed order. Sorting makes the choice repeatable when entries
  // differ only in case: "README" is found before "Readme".
  std::sort(listing.names.begin(), listing.names.end());
  return &(g_listings[folder] = std::move(listing));
}

std::string findNoCase(const Listing& listing, const std::string& name) {
  for (const auto& entry : listing.names)
    if (equalNoCase(entry, name)) return entry;
  return {};
}

// The entry of folder equal to name ignoring case; empty when none. A listing read within a
// second of the folder's last change may predate a change of the same clock tick: a miss in
// it reads the folder again.
std::string matchInFolder(const std::string& folder, const std::string& name) {
  std::lock_guard<std::mutex> guard(g_listingLock);
  const std::string& where = folder.empty() ? std::string(".") : folder;
  const Listing* listing = listingOf(where, false);
  if (!listing) return {};
  std::string match = findNoCase(*listing, name);
  // For a folder changed at second 100, a miss in a listing read at 101 is checked again, while
  // one read at 102 is accepted. Files that are really absent thus cost a second reading only for
  // fresh changes.
  if (match.empty() && listing->readAt <= listing->changed.tv_sec + 1) {
    listing = listingOf(where, true);
    if (listing) match = findNoCase(*listing, name);
  }
  return match;
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string resolveByComponents(const std::string& path) {
  // A leading slash is kept as the root, and the walk starts behind it; a relative path starts
  // from an empty string.
  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t start = resolved.size();
  bool matching = true;  // once a component is missing, the rest stays as written
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    // Empty parts come from doubled or trailing slashes and are dropped, so "a//b/" becomes "a/b".
    if (!part.empty()) {
      std::string candidate = join(resolved, part);
      // With only "data" on disk, "Data/New/A.txt" becomes "data/New/A.txt": the first part is
      // matched, "New" is missing, and from there on the spelling stays as given because no folder
      // is left to search.
      if (matching && part != "." && part != ".." && !exists(candidate)) {
        std::string match = matchInFolder(resolved, part);
        if (match.empty()) matching = false;
        else candidate = join(resolved, match);
      }
      resolved = candidate;
    }
    start = end + 1;
  }
  return resolved;
}

bool writeAll(int fd, const void* data, std::size_t size) {
  auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return "/tmp";
}

}  // namespace

std::string fsResolvePath(const char* name) {
  if (!name || !*name) return {};
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  // An exact match wins over other spellings and avoids the listings altogether.
  if (exists(path)) return path;
  return resolveByComponents(path);
}

std::FILE* fsOpenFile(const char* name, const char* mode) {
  if (!name || !*name || !mode) return nullptr;
  std::FILE* stream = std::fopen(fsResolvePath(name).c_str(), mode);
  struct stat info;
  // On Linux, fopen can open a folder for reading and only later reads fail, so the open stream is
  // checked here.
  if (stream && ::fstat(::fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

std::string fsFollowLinks(const std::string& path) {
  std::string current = path;
  // A loop of links ends here; the rename then fails with the system's own cause.
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    // One byte more than the reported length, so that a completely filled buffer reveals a target
    // that did not fit. Some links, such as those in /proc, report length 0; PATH_MAX is used for
    // them.
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(n));
    if (target.empty() || target[0] == '/') {
      current = target;
    } else {
      // A relative target counts from the link's own folder: "/a/b/link" pointing to "../c" gives
      // "/a/b/../c".
      std::size_t slash = current.rfind('/');
      current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
  }
  return current;
}

bool fsReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* problem) {
  auto fail = [problem](const char* cause) {
    if (problem) *problem = cause;
    return false;
  };
  if (path.empty()) return fail("no file name");
  if (size > 0 && !data) return fail("no data");
  const std::string file = fsFollowLinks(path);
  std::size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  // The temporary file is placed in the same folder because rename cannot cross file systems. For
  // "dir/save.dat" the pattern is "dir/.save.dat.XXXXXX", whose last six characters mkstemp fills
  // in.
  std::string temporary = folder + "." + base + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(std::strerror(errno));
  // mkstemp creates the file readable by its owner only, so the mode of the file being replaced is
  // carried over, or 0644 is set for a new one.
  struct stat info;
  ::fchmod(fd, ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644);
  int error = 0;
  // The data must be on disk before the rename; otherwise a power loss could leave the new name on
  // incomplete contents.
  if (!writeAll(fd, data, size) || ::fsync(fd) != 0) error = errno ? errno : EIO;
  if (::close(fd) != 0 && !error) error = errno;
  // Other processes see either the old file or the complete new one. After an earlier error this
  // step is skipped, and the old file stays untouched.
  if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return fail(std::strerror(error));
  }
  g_replaced.fetch_add(1, std::memory_order_relaxed);
  return true;
}

std::uint64_t fsReplacedFiles() { return g_replaced.load(std::memory_order_relaxed); }

bool fsMakeFolders(const std::string& path) {
  if (path.empty()) return false;
  // The search starts at index 1 to pass over a leading slash: "/a/b/c" creates "/a", then "/a/b",
  // then the whole path. Failures of mkdir are ignored, as existing folders cause them too; the
  // final stat decides.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0755);
  ::mkdir(path.c_str(), 0755);
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string fsUserDataFolder() {
  std::string folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') folder = xdg;
  else folder = homeFolder() + "/.local/share";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string fsReadableFileProblem(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "file not found" : std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // Reading one byte reveals empty files and errors that a successful open does not show.
  char byte = 0;
  ssize_t n = ::read(fd, &byte, 1);
  // Saved at once, because close may change errno.
  int error = errno;
  ::close(fd);
  if (n < 0) return std::strerror(error);
  if (n == 0) return "file is empty";
  return {};
}

std::string fsAbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::string folder(PATH_MAX, '\0');
  if (!::getcwd(folder.data(), folder.size())) return path;
  // Cuts the buffer to the actual path; otherwise join would append the name after the padding
  // zeros.
  folder.resize(std::strlen(folder.c_str()));
  return join(folder, path);
}

void fsForgetListings() {
  std::lock_guard<std::mutex> guard(g_listingLock);
  g_listings.clear();
}

}  // namespace plat
