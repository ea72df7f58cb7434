#pragma once
// One running program per user and name: a lock file named after the name, and a local socket
// over which a later start asks the running one to show itself.
#include <functional>
#include <string>
#include <thread>

namespace plat {

enum class InstanceResult {
  First,  // this process runs the name (or no lock could be made: run anyway)
  Other,  // another process runs it and was asked to show itself
};

class SingleInstance {
public:
  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance() { release(); }

  // onShow runs on a thread of this object whenever a later start asks.
  InstanceResult acquire(const std::string& name, std::function<void()> onShow);
  void release();
  bool holdsLock() const { return lockFd_ >= 0; }

private:
  void serve();

  int lockFd_ = -1;
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string lockPath_;
  std::string socketPath_;
  std::function<void()> onShow_;
  std::thread server_;
};

// The folder and file stem of a name's lock and socket (per user).
std::string instanceStem(const std::string& name);

}  // namespace plat
