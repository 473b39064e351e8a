#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Identity of a handler: the subscriber and which of its member functions, so the same pair can be
// removed again (the C# `+=` / `-=` idiom). Free handlers use an explicit key object instead.
struct DelegateKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> fn{};
    bool operator==(const DelegateKey& o) const { return owner == o.owner && fn == o.fn; }

    template <class C, class M>
    static DelegateKey Of(const C* obj, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        DelegateKey k;
        k.owner = obj;
        std::memcpy(k.fn.data(), &method, sizeof(M));
        return k;
    }
    static DelegateKey Of(const void* key) {
        DelegateKey k;
        k.owner = key;
        return k;
    }
};

// Multicast callback. Handlers added during a dispatch are not called by that dispatch; handlers
// removed during a dispatch are not called if they have not been reached yet.
template <class... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    template <class C, class R>
    void Add(C* obj, R (C::*method)(Args...)) {
        AddKeyed(DelegateKey::Of(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
    }
    template <class C, class R>
    void Remove(C* obj, R (C::*method)(Args...)) {
        Remove(DelegateKey::Of(obj, method));
    }
    // A handler that is removed by its key (any address that identifies the subscriber).
    void Add(const void* key, Fn fn) { AddKeyed(DelegateKey::Of(key), std::move(fn)); }
    void Remove(const void* key) { Remove(DelegateKey::Of(key)); }

    void AddKeyed(DelegateKey key, Fn fn) { m_entries.push_back({key, std::move(fn), false}); }
    void Remove(const DelegateKey& key) {
        // Like C#: removes the last matching subscription only.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (!it->removed && it->key == key) {
                it->removed = true;
                break;
            }
        }
        if (m_depth == 0) Compact();
    }
    void Clear() {
        for (auto& e : m_entries) e.removed = true;
        if (m_depth == 0) Compact();
    }
    bool Empty() const {
        return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; });
    }
    size_t Count() const {
        return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; });
    }

    void Invoke(Args... args) {
        ++m_depth;
        const size_t n = m_entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_entries[i].removed) continue;
            Fn fn = m_entries[i].fn;  // the vector may grow while the handler runs
            fn(args...);
        }
        if (--m_depth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        DelegateKey key;
        Fn fn;
        bool removed;
    };
    void Compact() {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                        m_entries.end());
    }
    std::vector<Entry> m_entries;
    int m_depth = 0;
};

using Delegate0Args = Delegate<>;
template <class T>
using Delegate1Args = Delegate<T>;

}  // namespace engine
