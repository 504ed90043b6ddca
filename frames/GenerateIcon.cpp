// Build step: draws the application icon and writes, into the given directory, icon.bin (the
// images the program carries) and one PNG for each size of the desktop's icon theme,
// icon-16.png to icon-256.png, each drawn at its own size.
#include <iostream>
#include <string>

#include "frames/FileWriting.h"
#include "frames/IconBytes.h"
#include "frames/IconRenderer.h"
#include "frames/PngEncoder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_generate OUTPUT_DIRECTORY\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    for (int size : frames::kThemeIconSizes) {
      const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
      if (!frames::WriteFile("icon_generate", path, frames::EncodePng(frames::DrawIcon(size)))) return 1;
    }
    if (!frames::WriteFile("icon_generate", dir + "/icon.bin", frames::PackIcon(frames::RenderIcon()))) return 1;
  } catch (const std::exception& e) {
    std::cerr << "icon_generate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
