#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map that hands its entries back in insertion order: table rows come out in document order, and
// the lists written from stored records keep the order in which entries were first added.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using key_type = K;
    using mapped_type = V;

    // False, and nothing changed, when the key is already present.
    bool Add(const K& key, V value) {
        if (m_index.count(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    // The value of `key`, added empty when missing.
    V& operator[](const K& key) {
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_entries[it->second].second;
        Add(key, V{});
        return m_entries.back().second;
    }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    const Entry& at(size_t i) const { return m_entries.at(i); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t, Hash> m_index;
};

}  // namespace game
