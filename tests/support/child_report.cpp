/*
 * Runs a function in a forked child inside a chosen folder and brings its text back through a
 * pipe, so that the parent's working folder and memory stay untouched.
 */
#include "support/child_report.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A write to a pipe may take only part of the data, so the rest is sent in further rounds.
void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string childReport(const std::string& folder, std::string (*body)()) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    writeAll(fds[1], chdir(folder.c_str()) == 0 ? body() : "cannot enter " + folder);
    close(fds[1]);
    // Leaves without running the exit handlers and static destructors copied from the parent.
    _exit(0);
  }
  // While the parent holds a write end, read would never see the end of the data. Reading comes
  // before waitpid, as a child with a full pipe can't finish.
  close(fds[1]);
  std::string report;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  // If fork fails, this value stays and counts as an abnormal end.
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child ended abnormally";
  return report;
}

}  // namespace testsupport
