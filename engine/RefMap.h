#pragma once

#include "engine/Ref.h"

#include <map>
#include <vector>

namespace engine {

// A map from key (int or std::string) to object that holds a reference to each value: inserting retains,
// replacing or erasing releases. Keys iterate in order, so walks are deterministic.
template <class K, class V> class RefMap {
public:
    using const_iterator = typename std::map<K, V*>::const_iterator;

    RefMap() = default;
    RefMap(const RefMap& other) : items_(other.items_) { retainAll(); }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            std::map<K, V*> old = items_;
            items_ = other.items_;
            retainAll();
            for (auto& entry : old) {
                entry.second->release();
            }
        }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const K& key, V* value) {
        if (!value) {
            return;
        }
        value->retain();
        auto it = items_.find(key);
        if (it != items_.end()) {
            V* old = it->second;
            it->second = value;
            old->release();
            return;
        }
        items_.emplace(key, value);
    }
    V* at(const K& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return items_.count(key) > 0; }
    // False when the key is absent.
    bool erase(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) {
            return false;
        }
        V* value = it->second;
        items_.erase(it);
        value->release();
        return true;
    }
    void clear() {
        std::map<K, V*> old;
        old.swap(items_);
        for (auto& entry : old) {
            entry.second->release();
        }
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        for (auto& entry : items_) {
            result.push_back(entry.first);
        }
        return result;
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void retainAll() {
        for (auto& entry : items_) {
            entry.second->retain();
        }
    }
    std::map<K, V*> items_;
};

} // namespace engine
