#pragma once
// Runs a check in a forked child whose working folder is a given folder, for code that reads
// content by relative path or keeps what it read for the rest of the process.
#include <string>

namespace testsupport {

// The text the body returns ("" when everything held); a child that dies or cannot change
// folder reports that instead.
std::string childReport(const std::string& folder, std::string (*body)());

}  // namespace testsupport
