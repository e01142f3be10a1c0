#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

// One counter for every StaticObject, whatever its type: the stamps order them all.
inline unsigned& staticObjectStampCounter()
{
    static unsigned counter = 0; // constant-initialised
    return counter;
}

// A process-wide object that is built at a moment we choose rather than whenever the
// linker happens to order its file's initialisers. The storage itself is constant-
// initialised (no constructor or destructor of its own runs), so every file can name the
// object safely at any time:
//  - construct() builds it and registers destroy with atexit, so objects are destroyed
//    in the reverse order of their construction, interleaved correctly with the other
//    exit-time destructors;
//  - get() builds it on first use if nobody did yet (unit tests that never run the
//    game's start-up still get a working object).
// The game's start-up sequence (shell/GameStatics.cpp) calls construct() on all of them
// in the one order the game relies on.
template <class T> class StaticObject {
public:
    using Destroy = void (*)();
    using Build = void (*)();

    // destroyFunction must call destroy() on this very object (atexit takes no argument).
    // buildFunction, when given, is what get() runs to build the object on first use (for
    // objects whose constructor needs arguments); it must call construct().
    constexpr explicit StaticObject(Destroy destroyFunction, Build buildFunction = nullptr) :
        destroyFunction(destroyFunction), buildFunction(buildFunction)
    {
    }
    StaticObject(const StaticObject&) = delete;
    StaticObject& operator=(const StaticObject&) = delete;

    // Builds the object unless it exists; returns true when this call built it.
    template <class... Args> bool construct(Args&&... args)
    {
        if (state != State::Empty)
            return false;
        ::new (static_cast<void*>(storage)) T(std::forward<Args>(args)...);
        state = State::Alive;
        constructionStamp = ++staticObjectStampCounter();
        std::atexit(destroyFunction);
        return true;
    }

    // After destroy() the object is gone for good; like any static, it must not be used
    // from exit-time code that runs later.
    T& get()
    {
        if (state == State::Empty) {
            if (buildFunction) {
                buildFunction();
            } else {
                if constexpr (std::is_default_constructible_v<T>)
                    construct();
                else
                    std::abort(); // such an object needs a build function
            }
        }
        return *object();
    }

    void destroy()
    {
        if (state != State::Alive)
            return;
        object()->~T();
        state = State::Destroyed;
        destructionStamp = ++staticObjectStampCounter();
    }

    bool isAlive() const { return state == State::Alive; }
    // Order of construction and destruction among all StaticObjects (0: not yet).
    unsigned getConstructionStamp() const { return constructionStamp; }
    unsigned getDestructionStamp() const { return destructionStamp; }

private:
    enum class State { Empty, Alive, Destroyed };

    T* object() { return std::launder(reinterpret_cast<T*>(storage)); }

    alignas(T) unsigned char storage[sizeof(T)] = {};
    State state = State::Empty;
    unsigned constructionStamp = 0;
    unsigned destructionStamp = 0;
    Destroy destroyFunction;
    Build buildFunction;
};
