/*
 * Keeps raw pointers in insertion order and takes one reference for each slot, so an object added
 * twice is released twice. Null is refused by pushBack() and insert(), which lets at(), front()
 * and back() use null for "no such element". Elements leave the vector before they are released,
 * so code run by a destructor sees the list already without them.
 */
#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A list of objects that holds a reference to each element: inserting retains, erasing releases.
template <class T> class RefVector {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    // Ownership moves with the pointers and no count changes; clearing the source makes sure that
    // its destructor has nothing left to release.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The old pointers are kept aside, still holding their references, until the new ones
            // are retained. Releasing first could destroy an object that is in both lists, say one
            // with a count of 1.
            std::vector<T*> old = items_;
            items_ = other.items_;
            retainAll();
            for (T* item : old) {
                item->release();
            }
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) {
            return;
        }
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        // An index equal to size() appends; anything larger is ignored and takes no reference.
        // With 3 items, index 3 is accepted and index 4 is not.
        if (!item || index > items_.size()) {
            return;
        }
        item->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void erase(size_t index) {
        if (index >= items_.size()) {
            return;
        }
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Erases the first occurrence; false when absent.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return false;
        }
        items_.erase(it);
        item->release();
        return true;
    }
    void clear() {
        // Releasing may run destructors that look at this list, so it is emptied first.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) {
            item->release();
        }
    }

    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    bool contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    // Finds the first occurrence; -1 when absent.
    long indexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void retainAll() {
        for (T* item : items_) {
            item->retain();
        }
    }
    std::vector<T*> items_;
};

} // namespace engine
