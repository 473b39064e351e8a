#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

namespace detail {
// One listener of a HookList or StepChain. Shared, so a run that took a copy of the list still
// sees a removal made while it runs.
template <class Fn>
struct HookEntry {
    const void* key;
    int order;
    uint64_t seq;
    Fn fn;
    bool removed = false;
};

// Keyed listeners kept sorted by order, then by when they were added.
template <class Fn>
class OrderedHooks {
public:
    using Entry = HookEntry<Fn>;

    // A key holds one listener: adding under a key already present replaces that listener.
    void Add(const void* key, int order, Fn fn) {
        Remove(key);
        auto e = std::make_shared<Entry>(Entry{key, order, m_nextSeq++, std::move(fn)});
        auto at = std::upper_bound(m_entries.begin(), m_entries.end(), e, [](const auto& a, const auto& b) {
            return a->order < b->order || (a->order == b->order && a->seq < b->seq);
        });
        m_entries.insert(at, std::move(e));
    }
    void Remove(const void* key) {
        for (auto& e : m_entries)
            if (e->key == key) e->removed = true;
        std::erase_if(m_entries, [](const auto& e) { return e->removed; });
    }
    void Clear() {
        for (auto& e : m_entries) e->removed = true;
        m_entries.clear();
    }
    bool Empty() const { return m_entries.empty(); }
    size_t Count() const { return m_entries.size(); }
    bool Has(const void* key) const {
        return std::any_of(m_entries.begin(), m_entries.end(), [key](const auto& e) { return e->key == key; });
    }
    // The listeners as they stand now, in order.
    std::vector<std::shared_ptr<Entry>> Snapshot() const { return m_entries; }

private:
    std::vector<std::shared_ptr<Entry>> m_entries;
    uint64_t m_nextSeq = 0;
};
}  // namespace detail

// A hook that several systems listen to, called in a defined order: lower `order` first, equal
// orders in the order they were added. Each listener is removed by the key it was added under.
// Listeners added while the hook runs wait for its next run; listeners removed while it runs are
// skipped if not reached yet.
template <class... Args>
class HookList {
public:
    using Fn = std::function<void(Args...)>;

    void Add(const void* key, int order, Fn fn) { m_hooks.Add(key, order, std::move(fn)); }
    void Remove(const void* key) { m_hooks.Remove(key); }
    void Clear() { m_hooks.Clear(); }
    bool Empty() const { return m_hooks.Empty(); }
    size_t Count() const { return m_hooks.Count(); }
    bool Has(const void* key) const { return m_hooks.Has(key); }

    void Invoke(Args... args) {
        for (const auto& e : m_hooks.Snapshot())
            if (!e->removed) e->fn(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    // True when someone listens.
    explicit operator bool() const { return !Empty(); }

private:
    detail::OrderedHooks<Fn> m_hooks;
};

// Steps that run one after another, in the order of HookList: each step does its part and then
// calls `next` to hand on, at once or later (when an advert ends, when a window is closed). After
// the last step the run's own `done` is called. A step that never calls `next` ends the run there;
// calling `next` more than once has no further effect. A step removed before its turn is skipped.
template <class... Args>
class StepChain {
public:
    using Next = std::function<void()>;
    using Step = std::function<void(Args..., Next next)>;

    void Add(const void* key, int order, Step step) { m_steps.Add(key, order, std::move(step)); }
    void Remove(const void* key) { m_steps.Remove(key); }
    void Clear() { m_steps.Clear(); }
    bool Empty() const { return m_steps.Empty(); }
    size_t Count() const { return m_steps.Count(); }
    bool Has(const void* key) const { return m_steps.Has(key); }

    void Run(Args... args, Next done) {
        auto run = std::make_shared<RunState>(RunState{m_steps.Snapshot(), std::tuple<std::decay_t<Args>...>(args...), std::move(done)});
        Advance(run, 0);
    }

private:
    using Entry = typename detail::OrderedHooks<Step>::Entry;
    struct RunState {
        std::vector<std::shared_ptr<Entry>> steps;
        std::tuple<std::decay_t<Args>...> args;
        Next done;
    };
    static void Advance(const std::shared_ptr<RunState>& run, size_t i) {
        while (i < run->steps.size() && run->steps[i]->removed) ++i;
        if (i == run->steps.size()) {
            if (run->done) run->done();
            return;
        }
        auto called = std::make_shared<bool>(false);
        Next next = [run, i, called] {
            if (*called) return;
            *called = true;
            Advance(run, i + 1);
        };
        std::shared_ptr<Entry> step = run->steps[i];
        std::apply([&](auto&... a) { step->fn(a..., next); }, run->args);
    }

    detail::OrderedHooks<Step> m_steps;
};

}  // namespace engine
