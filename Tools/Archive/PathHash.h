#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The 32-bit hash under which the game files archive entries: for each byte, the hash turns
// left by 7 bits and takes an exclusive or with the byte, where either delimiter counts as
// a space, "A" to "Z" count as lower case and bytes of 0x80 and more count as negative
// (sign-extended) values. Only ASCII letters are folded.
class PathHash {
public:
    static std::uint32_t Of(std::string_view path);

    // Another path with the same hash, for testing that lookups walk past a record with the
    // right hash but the wrong name. It keeps the folder and the extension of `path` and
    // makes up a file name of nine characters from "a"-"z", "0"-"9" and "_". None when no
    // such name exists (not seen in practice: thousands of the 1.9 million candidate names
    // fit, and the search stops at the first).
    static std::optional<std::string> FindCollision(std::string_view path);
};
