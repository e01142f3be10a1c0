#pragma once

#include "platform/physics/NxTypes.h"

#include <vector>

// Growable array that appends at the end; a thin wrapper so game code keeps one spelling.
template <class T> class NxArray {
public:
    NxArray() { }

    void pushBack(const T& v) { items.push_back(v); }
    void popBack() { items.pop_back(); }
    void clear() { items.clear(); }
    void reserve(NxU32 n) { items.reserve(n); }
    void resize(NxU32 n, const T& v = T()) { items.resize(n, v); }
    // Removes entry i, keeping the order of the rest.
    void erase(NxU32 i) { items.erase(items.begin() + i); }

    NxU32 size() const { return static_cast<NxU32>(items.size()); }
    bool isEmpty() const { return items.empty(); }
    T& operator[](NxU32 i) { return items[i]; }
    const T& operator[](NxU32 i) const { return items[i]; }
    T& back() { return items.back(); }
    const T& back() const { return items.back(); }
    T* begin() { return items.data(); }
    T* end() { return items.data() + items.size(); }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + items.size(); }

private:
    std::vector<T> items;
};
