#pragma once

// Base of every service: Instance() makes the one object on first use (always on the main
// thread, so nothing locks) and the runtime destroys it at exit, in reverse order of making.
template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* Instance() {
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
