#pragma once
// The game's icon for the applications menu: the street at dusk running to the horizon, its
// three lanes, the sun going down behind it and a mango on the middle lane. Painted at each
// size it is asked for (16 to 512 pixels), not scaled from one, so the small ones stay sharp.

#include "platform/core/assets.hpp"

namespace art {

eng::PictureImage paintIcon(int size);

}  // namespace art
