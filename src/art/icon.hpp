#pragma once
// The game's icon, for where the game is installed (a phone's home screen, a desktop's menu):
// a street running to the horizon under the title's "C!", full bleed on the page's night
// purple, with everything that matters inside the middle four fifths, so that a launcher
// may cut it to a circle or a rounded square.

#include "platform/core/assets.hpp"

namespace art {

// The icon side x side pixels, straight alpha, opaque.
eng::PictureImage appIcon(int side);
// The same cut to a rounded tile with a pixel or so of margin, as a desktop's menu shows icons
// as they are (the icon theme's sizes, 16 to 512).
eng::PictureImage desktopIcon(int side);

}  // namespace art
