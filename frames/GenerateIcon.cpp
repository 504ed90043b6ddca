// Build step: draws the application icon and writes, into the given directory, icon.bin (the
// images as the program carries them) and one PNG an image for the desktop:
// icon-32x32-2.png, icon-32x32-16.png and icon-16x16-16.png (side, then grey levels).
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
    const frames::IconSet icon = frames::RenderIcon();
    for (std::size_t i = 0; i < icon.size(); ++i) {
      const frames::IconFormat& format = frames::kIconFormats[i];
      const std::string side = std::to_string(format.size);
      const std::string name = "/icon-" + side + "x" + side + "-" + std::to_string(format.levels) + ".png";
      if (!frames::WriteFile("icon_generate", dir + name, frames::EncodePng(icon[i]))) return 1;
    }
    if (!frames::WriteFile("icon_generate", dir + "/icon.bin", frames::PackIcon(icon))) return 1;
  } catch (const std::exception& e) {
    std::cerr << "icon_generate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
