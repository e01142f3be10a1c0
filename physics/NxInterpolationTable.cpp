#include "physics/NxInterpolationTable.h"

#include <algorithm>
#include <iterator>

NxInterpolationTable::NxInterpolationTable() : minKey(0.0f), maxKey(0.0f) { }

void NxInterpolationTable::insert(float key, float value)
{
    if (entries.empty()) {
        minKey = key;
        maxKey = key;
    } else {
        minKey = std::min(minKey, key);
        maxKey = std::max(maxKey, key);
    }
    entries[key] = value;
}

float NxInterpolationTable::getValue(float x) const
{
    // An empty table has no value; the motor description refuses an empty curve, so
    // only a caller's slip lands here. Answer 0 rather than read past the map.
    if (entries.empty())
        return 0.0f;
    if (x < minKey)
        return entries.begin()->second;
    if (x > maxKey)
        return entries.rbegin()->second;

    auto upper = entries.lower_bound(x);
    if (upper == entries.begin())
        return upper->second;
    // minKey/maxKey track the map's ends, so a key at or above x exists.
    if (upper == entries.end())
        return entries.rbegin()->second;
    auto lower = std::prev(upper);
    const float d1 = x - lower->first;
    const float d2 = upper->first - x;
    return (d2 * lower->second + d1 * upper->second) / (d1 + d2);
}

unsigned NxInterpolationTable::getSize() const
{
    return static_cast<unsigned>(entries.size());
}

float NxInterpolationTable::getValueAtIndex(int i) const
{
    // Outside the table there is no point to read.
    if (i < 0 || static_cast<unsigned>(i) >= entries.size())
        return 0.0f;
    auto it = entries.begin();
    std::advance(it, i);
    return it->second;
}
