/*
 * Stores raw pointers in a std::map and keeps one reference for each entry, so an object under two
 * keys is held twice. Null is refused on insert, so a null from at() means the key is absent.
 * Removal unlinks an entry before releasing its object, since release may run a destructor that
 * uses this map.
 */
#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

// A map from key (int or std::string) to object that holds a reference to each value: inserting retains,
// replacing, erasing, clearing and destroying release. Keys iterate in order, so walks are deterministic.
template <class K, class V> class RefMap {
public:
    using const_iterator = typename std::map<K, V*>::const_iterator;

    RefMap() = default;
    RefMap(const RefMap& other) : items_(other.items_) {
        for (auto& entry : items_) {
            entry.second->retain();
        }
    }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            // The copy takes its references before the old contents are released with it, so an
            // object present in both maps survives.
            RefMap copy(other);
            items_.swap(copy.items_);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const K& key, V* object) {
        if (!object) {
            return;
        }
        // Retain comes before the old value's release: putting an object under the key it already
        // has takes its count from 1 to 2 and back to 1, never to 0.
        object->retain();
        auto it = items_.find(key);
        if (it != items_.end()) {
            V* old = it->second;
            it->second = object;
            old->release();
            return;
        }
        items_.emplace(key, object);
    }
    // Returns whether the key was there.
    bool erase(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) {
            return false;
        }
        V* old = it->second;
        items_.erase(it);
        old->release();
        return true;
    }
    void clear() {
        std::map<K, V*> old;
        old.swap(items_);
        for (auto& entry : old) {
            entry.second->release();
        }
    }

    V* at(const K& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return items_.count(key) > 0; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::vector<K> keys() const {
        std::vector<K> result;
        for (auto& entry : items_) {
            result.push_back(entry.first);
        }
        return result;
    }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::map<K, V*> items_;
};

} // namespace engine
