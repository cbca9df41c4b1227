// Writes the page's icons, drawn by the game's own painter (art::appIcon), as PNG files: a
// program of the web build that the build runs under Node.js, with the machine's files in
// reach, so that the web build needs no native compiler besides Emscripten.
//   node lanerun_icons.js OUTDIR

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <string>

#include "art/icon.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lanerun_icons OUTDIR\n");
    return 2;
  }
  // The manifest's two sizes, and the one a phone's home screen asks the page for.
  for (int side : {192, 512, 180}) {
    eng::PictureImage img = art::appIcon(side);
    std::string path =
        std::string(argv[1]) + (side == 180 ? "/apple-touch-icon.png" : "/icon-" + std::to_string(side) + ".png");
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
      std::fprintf(stderr, "lanerun_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
