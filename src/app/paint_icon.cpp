// lanerun-paint-icon: writes the game's icon (src/art/icon.cpp) as a desktop shows it, a PNG
// for the build to install at the icon theme's sizes. usage: lanerun-paint-icon SIZE FILE.png

#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "art/icon.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lanerun-paint-icon SIZE FILE.png\n");
    return 2;
  }
  char* end = nullptr;
  long size = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "lanerun-paint-icon: SIZE: expected a whole number from 16 to 1024, found \"%s\"\n", argv[1]);
    return 2;
  }
  eng::PictureImage img = art::desktopIcon(static_cast<int>(size));
  if (!stbi_write_png(argv[2], img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
    std::fprintf(stderr, "lanerun-paint-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
