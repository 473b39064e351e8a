#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and callbacks laid out on one timeline and driven as a single tween. Build it fully
// before its first frame; the tweens put in it are no longer driven on their own.
// Loops restart the whole timeline (yoyo is not offered for sequences).
class Sequence : public Tween {
public:
    Sequence();

    // After everything so far.
    SequencePtr Append(TweenPtr tween);
    // At the same time as the last appended or joined tween.
    SequencePtr Join(TweenPtr tween);
    // At `time` seconds from the sequence's start.
    SequencePtr Insert(float time, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Callback fn);
    SequencePtr InsertCallback(float time, Callback fn);

    size_t size() const { return m_items.size(); }

protected:
    void Apply(float eased, int cycle) override;
    void Rewind() override;

private:
    struct Item {
        float start;
        TweenPtr tween;
    };
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void Place(float start, TweenPtr tween);
    void PlayTo(double t, bool atEnd);

    std::vector<Item> m_items;
    float m_lastStart = 0.0f;
    int m_cycle = 0;
};

}  // namespace engine
