#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The hash of the sound's name tables: names are looked up from a plain char pointer without
// making a string, so that playing a sound by name allocates nothing.
struct SoundNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A table from name to Value, looked up with std::string_view.
template <typename Value>
using SoundNameTable = std::unordered_map<std::string, Value, SoundNameHash, std::equal_to<>>;
