/*
 * Overwrites the current clock in place, time scale and step lengths included.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() { *s_state = TimeState{}; }

}  // namespace engine
