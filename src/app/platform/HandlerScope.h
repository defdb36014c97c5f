#pragma once

// Marks a handler of a user's action at work (runHandler holds one). Work
// that must never run inside another handler, such as following the game's
// files as they change, waits until no scope is open.
class HandlerScope
{
public:
    HandlerScope() { ++s_depth; }
    ~HandlerScope() { --s_depth; }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

    static bool active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};
