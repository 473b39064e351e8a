#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/LoggerHelper.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f, nullptr, nullptr) {}

void Sequence::Place(float start, TweenPtr tween) {
    if (!tween || tween.get() == this) return;
    if (IsStarted()) {
        LoggerHelper::Warning("Sequence: tween added after the sequence started; ignored", false);
        return;
    }
    tween->m_nested = true;
    float length = tween->FullDuration();
    if (length < 0.0f) {
        LoggerHelper::Warning("Sequence: a tween that loops forever runs one cycle inside a sequence", false);
        tween->m_loops = 1;
        length = tween->FullDuration();
    }
    start = std::max(0.0f, start);
    m_items.push_back({start, std::move(tween)});
    SetDuration(std::max(duration(), start + length));
}

SequencePtr Sequence::Append(TweenPtr tween) {
    m_lastStart = duration();
    Place(m_lastStart, std::move(tween));
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    Place(m_lastStart, std::move(tween));
    return Self();
}

SequencePtr Sequence::Insert(float time, TweenPtr tween) {
    Place(time, std::move(tween));
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (seconds > 0.0f) SetDuration(duration() + seconds);
    return Self();
}

SequencePtr Sequence::AppendCallback(Callback fn) { return InsertCallback(duration(), std::move(fn)); }

SequencePtr Sequence::InsertCallback(float time, Callback fn) {
    auto call = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    call->OnComplete(std::move(fn));
    Place(time, std::move(call));
    return Self();
}

void Sequence::Rewind() {
    // Latest first, so where several tweens touch one value the earliest start value wins.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->tween->IsActive()) it->tween->Rewind();
    m_cycle = 0;
}

void Sequence::Apply(float eased, int cycle) {
    if (cycle != m_cycle) {
        // A frame that crosses into the next loop first plays out the rest of this one.
        PlayTo(duration(), true);
        if (!IsActive()) return;
        Rewind();
        m_cycle = cycle;
    }
    PlayTo(static_cast<double>(eased) * duration(), eased >= 1.0f);
}

void Sequence::PlayTo(double t, bool atEnd) {
    for (auto& item : m_items) {
        if (!IsActive()) return;  // a callback killed the sequence
        Tween& tw = *item.tween;
        if (!tw.IsActive() || tw.IsComplete()) continue;
        const double local = t - item.start;
        if (local < 0.0) continue;
        // At the very end, nudge so float rounding cannot leave a part a hair short of its end.
        tw.Goto(atEnd ? local + 1e-6 : local);
    }
}

}  // namespace engine
