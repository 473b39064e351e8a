#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

// A value that every world holds its own copy of: declared once (usually as a class-level field,
// the way the game names its managers and events), it reads and writes the copy of the current
// world. Each world's copy starts as the initial value given here and goes with the world. Outside
// any world there is one more copy, for code that runs before the first world exists.
//
// Handles and delegates get the interface of the type they hold, so `static inline
// WorldLocal<Delegate1Args<int>> onNewTurn;` is added to, removed from and raised as before.
template <class T>
class WorldLocalSlot {
public:
    WorldLocalSlot() : m_initial(), m_outside() {}
    explicit WorldLocalSlot(T initial) : m_initial(initial), m_outside(std::move(initial)) {}
    WorldLocalSlot(const WorldLocalSlot&) = delete;
    WorldLocalSlot& operator=(const WorldLocalSlot&) = delete;

    // The current world's copy.
    T& Value() const {
        World* w = World::Current();
        if (!w) return m_outside;
        if (w->serial() == m_cachedSerial) return *m_cached;
        auto* slot = static_cast<Slot*>(w->FindLocal(this));
        if (!slot) slot = static_cast<Slot*>(w->AddLocal(this, std::make_unique<Slot>(m_initial)));
        m_cachedSerial = w->serial();
        m_cached = &slot->value;
        return slot->value;
    }
    // The copy of a given world.
    T& In(World& w) const {
        WorldScope scope(w);
        return Value();
    }

private:
    struct Slot : World::LocalSlot {
        explicit Slot(const T& v) : value(v) {}
        T value;
    };
    T m_initial;
    mutable T m_outside;
    // The last world looked up (by serial, so a freed world never matches).
    mutable uint64_t m_cachedSerial = 0;
    mutable T* m_cached = nullptr;
};

template <class T>
class WorldLocal : public WorldLocalSlot<T> {
public:
    using WorldLocalSlot<T>::WorldLocalSlot;
    using WorldLocalSlot<T>::Value;

    T& Get() const { return Value(); }
    T& operator*() const { return Value(); }
    T* operator->() const { return &Value(); }
    operator T&() const { return Value(); }
    template <class V>
    WorldLocal& operator=(V&& v) {
        Value() = std::forward<V>(v);
        return *this;
    }
    explicit operator bool() const
        requires std::constructible_from<bool, T&>
    {
        return static_cast<bool>(Value());
    }
    template <class... A>
    decltype(auto) operator()(A&&... a) const
        requires std::invocable<T&, A...>
    {
        return std::invoke(Value(), std::forward<A>(a)...);
    }
};

// A manager's instance per world: reads like the Handle it holds.
template <class U>
class WorldLocal<Handle<U>> : public WorldLocalSlot<Handle<U>> {
public:
    using WorldLocalSlot<Handle<U>>::Value;

    U* Get() const { return Value().Get(); }
    U* operator->() const { return Get(); }
    U& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator U*() const { return Get(); }
    WorldLocal& operator=(U* target) {
        Value() = Handle<U>(target);
        return *this;
    }
    void Reset() { Value().Reset(); }
    bool operator==(const U* p) const { return Get() == p; }
};

// An event per world: subscribers of one world never hear another world's battle.
template <class... Args>
class WorldLocal<Delegate<Args...>> : public WorldLocalSlot<Delegate<Args...>> {
public:
    using D = Delegate<Args...>;
    using WorldLocalSlot<D>::Value;

    D& Get() const { return Value(); }
    template <class C, class R>
    void Add(C* obj, R (C::*method)(Args...)) {
        Value().Add(obj, method);
    }
    template <class C, class R>
    void Remove(C* obj, R (C::*method)(Args...)) {
        Value().Remove(obj, method);
    }
    void Add(const void* key, typename D::Fn fn) { Value().Add(key, std::move(fn)); }
    void Remove(const void* key) { Value().Remove(key); }
    void AddKeyed(DelegateKey key, typename D::Fn fn) { Value().AddKeyed(key, std::move(fn)); }
    void Remove(const DelegateKey& key) { Value().Remove(key); }
    void Clear() { Value().Clear(); }
    bool Empty() const { return Value().Empty(); }
    size_t Count() const { return Value().Count(); }
    void Invoke(Args... args) { Value().Invoke(args...); }
    void operator()(Args... args) { Value().Invoke(args...); }
};

}  // namespace engine
