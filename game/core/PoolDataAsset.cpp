/*
 * Builds the log text with one labelled value per line, in the order Describe visits the fields
 * and without a closing newline; default stream formatting prints 60.0f as 60.
 */
#include "game/core/PoolDataAsset.h"

#include <sstream>

namespace game {

std::string PoolDataAsset::ToString() const {
    std::ostringstream s;
    s << "Max impulse : " << MaxImpulse << "\nWhite ball angular drag : " << BallAngularDrag
      << "\nWhite ball drag : " << BallDrag << "\nBall bounciness : " << BallBounciness
      << "\nRail bounciness : " << RailBounciness << "\nHorizontal siding strength : " << HorizontalSidingStrength
      << "\nVertical siding strength : " << VerticalSidingStrength;
    return s.str();
}

}  // namespace game
