/*
 * Calls KeepFreedHeap, parses the arguments into options, then either prints the parser's text and
 * exits with its status or runs headless.
 */
#include <cstdio>

#include "headless/Runner.h"
#include "headless/RunnerArguments.h"
#include "platform/HeapPolicy.h"

int main(int argc, char** argv) {
  KeepFreedHeap();
  THeadlessOptions options;
  TRunnerCommand command = ParseRunnerArguments(argc, argv, options);
  if (!command.run) {
    std::fprintf(command.status == 0 ? stdout : stderr, "%s\n", command.text.c_str());
    return command.status;
  }
  return RunHeadless(options);
}
