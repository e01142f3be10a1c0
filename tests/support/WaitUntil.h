#pragma once

#include <chrono>
#include <thread>

// Polls condition until it holds or the deadline passes; true when it held. Stands in for a
// fixed sleep before an assertion: a busy machine only takes longer, and the test still fails
// when the condition never comes.
template <typename Condition>
bool waitUntil(Condition condition,
               std::chrono::steady_clock::duration deadline = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
