#pragma once

namespace engine {

// Ease curves: map linear progress 0..1 to eased progress (OutBack overshoots past 1).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
