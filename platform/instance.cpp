/*
 * Decides by a file lock whether this process is the first under a name, and lets a later start
 * reach the first over a local socket. acquire() takes the lock, binds the socket and starts a
 * thread in serve(); a process that finds the lock held sends a request instead. release() joins
 * that thread before it closes what the thread uses. A failed lock or socket still gives First, so
 * the program runs anyway.
 */
#include "platform/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShowReply[] = "ok\n";
constexpr int kConnectTries = 50;
constexpr int kConnectPauseMs = 20;
constexpr int kReplyTimeoutMs = 2000;

std::string runtimeFolder() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  // A folder of 40 or more characters is passed over, as the stem and suffix must still fit in
  // sun_path.
  if (dir && *dir && stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && std::strlen(dir) < 40) return dir;
  return "/tmp";
}

bool fillAddress(const std::string& path, sockaddr_un* address) {
  // An equal size is refused too, because the terminating zero needs a byte.
  if (path.size() >= sizeof address->sun_path) return false;
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool waitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // A hang-up also makes poll() return above 0, so callers still check what read() gives.
  return poll(&p, 1, timeoutMs) > 0;
}

// Asks the running program to show itself; true when it answered.
bool askToShow(const std::string& socketPath) {
  sockaddr_un address;
  if (!fillAddress(socketPath, &address)) return false;
  // 50 tries with pauses of 20 ms give the other process about a second to start listening. Once
  // connected there is no second try.
  for (int attempt = 0; attempt < kConnectTries; ++attempt) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      bool answered = false;
      if (write(fd, kShowRequest, sizeof kShowRequest - 1) == static_cast<ssize_t>(sizeof kShowRequest - 1) &&
          waitReadable(fd, kReplyTimeoutMs)) {
        char reply[8] = {};
        answered = read(fd, reply, sizeof reply - 1) > 0;
      }
      close(fd);
      return answered;
    }
    close(fd);
    // The running program may hold the lock but not listen yet.
    usleep(kConnectPauseMs * 1000);
  }
  return false;
}

enum class LockResult { Taken, Held, Failed };

// Locks the file at path, never through a link (the folder may be shared). The holder removes
// the file when it ends, so a lock taken on a file that is no longer the one at path does not
// count: then try again.
LockResult takeLock(const std::string& path, int* out) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return LockResult::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // errno is read before close() can change it.
      bool held = errno == EWOULDBLOCK;
      close(fd);
      return held ? LockResult::Held : LockResult::Failed;
    }
    struct stat opened {}, named {};
    // Without this check two processes could both hold a lock, one on the removed file and one on
    // a new file of the same name.
    if (fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      *out = fd;
      return LockResult::Taken;
    }
    close(fd);
  }
  return LockResult::Failed;
}

}  // namespace

// The tail hashes the whole name, so names that look alike once shortened stay apart: "a b" and
// "a_b" both read a_b but end differently.
std::string instanceStem(const std::string& name) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  std::string readable;
  for (unsigned char c : name) {
    hash = (hash ^ c) * 1099511628211ull;
    if (readable.size() < 32) readable += std::isalnum(c) ? static_cast<char>(c) : '_';
  }
  char tail[40];
  std::snprintf(tail, sizeof tail, "-%016llx", static_cast<unsigned long long>(hash));
  return runtimeFolder() + "/hv-" + std::to_string(getuid()) + "-" + readable + tail;
}

InstanceResult SingleInstance::acquire(const std::string& name, std::function<void()> onShow) {
  release();
  std::string stem = instanceStem(name);
  lockPath_ = stem + ".lock";
  LockResult locked = takeLock(lockPath_, &lockFd_);
  if (locked == LockResult::Held) {
    askToShow(stem + ".sock");
    // Other is returned even when no answer came, since the lock alone decides.
    return InstanceResult::Other;
  }
  if (locked == LockResult::Failed) return InstanceResult::First;
  onShow_ = std::move(onShow);
  sockaddr_un address;
  socketPath_ = stem + ".sock";
  if (!fillAddress(socketPath_, &address) || pipe2(stopPipe_, O_CLOEXEC) != 0) return InstanceResult::First;
  // bind() fails on an existing path. Only the lock holder comes this far.
  unlink(socketPath_.c_str());  // left by a program that ended without cleaning up
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 4) != 0) {
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
    return InstanceResult::First;
  }
  // Started last, so that serve() finds the descriptors and onShow_ already set.
  server_ = std::thread([this] { serve(); });
  return InstanceResult::First;
}

void SingleInstance::serve() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stop is looked at before clients, so release() does not wait for requests still queued.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    char request[16] = {};
    if (waitReadable(client, kReplyTimeoutMs) && read(client, request, sizeof request - 1) > 0 &&
        std::strncmp(request, kShowRequest, sizeof kShowRequest - 1) == 0) {
      // Runs before the reply, so the asker's timeout covers it too. It must not call release(),
      // which joins this very thread.
      if (onShow_) onShow_();
      ssize_t written = write(client, kShowReply, sizeof kShowReply - 1);
      (void)written;
    }
    close(client);
  }
}

void SingleInstance::release() {
  if (server_.joinable()) {
    char stop = 1;
    ssize_t written = write(stopPipe_[1], &stop, 1);
    (void)written;
    server_.join();
  }
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  listenFd_ = -1;
  for (int& fd : stopPipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (lockFd_ >= 0) {
    // The name goes while the lock is still held; after close() another process could lock this
    // file and then lose it to the unlink.
    unlink(lockPath_.c_str());
    close(lockFd_);
  }
  lockFd_ = -1;
  onShow_ = nullptr;
}

}  // namespace plat
