/*
 * Wraps a vector of raw pointers so that each stored pointer, repeats included, accounts for one
 * reference. Null is refused on the way in, so a null from at(), front() or back() means there is
 * no such element. Removal takes a pointer out of the vector before releasing it, because release
 * may run a destructor that comes back to this list.
 */
#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A list of objects that holds a reference to each: inserting retains, erasing, clearing and destroying
// release. T derives from Ref.
template <class T> class RefList {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefList() = default;
    RefList(const RefList& other) : items_(other.items_) { retainAll(); }
    // The references travel with the pointers, so no count changes. The source is emptied so that
    // its destructor can't release them a second time.
    RefList(RefList&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RefList& operator=(const RefList& other) {
        if (this != &other) {
            // The copy retains the new objects first; the old ones are released when it goes out
            // of scope after the swap. An object in both lists therefore never drops to zero.
            RefList copy(other);
            swap(copy);
        }
        return *this;
    }
    RefList& operator=(RefList&& other) noexcept {
        if (this != &other) {
            clear();
            // clear() has left items_ empty, so the other list receives an empty vector.
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RefList() { clear(); }

    void pushBack(T* object) {
        if (!object) {
            return;
        }
        object->retain();
        items_.push_back(object);
    }
    void insert(size_t index, T* object) {
        if (!object) {
            return;
        }
        object->retain();
        // An index past the end appends: with 3 items, insert(10, x) puts x at index 3.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), object);
    }
    void erase(size_t index) {
        if (index >= items_.size()) {
            return;
        }
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Erases the first occurrence; returns whether it was there.
    bool eraseObject(const T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) {
            return false;
        }
        T* found = *it;
        items_.erase(it);
        found->release();
        return true;
    }
    void popBack() {
        // Without this test, size() - 1 on an empty list would wrap round to a huge index.
        if (!items_.empty()) {
            erase(items_.size() - 1);
        }
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) {
            object->release();
        }
    }

    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    // Index of the first occurrence, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(items_.begin(), items_.end(), object);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    const std::vector<T*>& data() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    void swap(RefList& other) { items_.swap(other.items_); }

private:
    void retainAll() {
        for (T* object : items_) {
            object->retain();
        }
    }
    std::vector<T*> items_;
};

} // namespace engine
