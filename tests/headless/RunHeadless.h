#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// Runs the built headless runner with these arguments and keeps its exit status and
// everything it printed, standard error included.
struct HeadlessResult {
  int status;
  std::string output;
};

inline HeadlessResult RunHeadless(const std::string& arguments) {
  std::string command = std::string(ZQ_TEST_BIN_DIR) + "/zqgpu-headless " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  int status = pclose(pipe.release());
  return {WEXITSTATUS(status), output};
}
