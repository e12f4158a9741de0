// interfacegen: draws the interface images (and their ".anim" side files) into a folder.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "Icons.h"
#include "InterfaceSet.h"

int main(int argc, char** argv) {
  CLI::App cli{
      "interfacegen: writes every interface image the program and the sample interface use, the same bytes "
      "every run."};
  std::string folder;
  std::string icon;
  // The folder is a required positional argument; parsing fails without it.
  cli.add_option("OUTPUT_DIR", folder, "Folder to write into (created if needed)")->required();
  cli.add_option("--icon", icon, "Also write the program's desktop icon to this PNG file");
  CLI11_PARSE(cli, argc, argv);
  std::string error;
  // The icon is written only if the set succeeded and --icon was given. Either failure prints the
  // message and exits with 1.
  if (!WriteInterfaceSet(folder, error) || (!icon.empty() && !WritePng(icon, AppIcon(), error))) {
    std::fprintf(stderr, "interfacegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
