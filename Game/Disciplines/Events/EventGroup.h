#pragma once

// A fixed list of event indices: the three events of a career stage or the four slots of a
// tournament, where -1 stands for an empty slot.
template <unsigned int N>
struct EventGroup {
    static constexpr unsigned int EVENT_COUNT = N;
    int eventIndex[N] = {};
};
