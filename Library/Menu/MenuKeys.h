#pragma once

class Color;
class FRect;
class Serializer;
class String;
class Vector2;

// The menus' keys come from files on the disc. These read a key through the serializer and
// keep what they read within bounds: a number that is not finite or lies far outside any
// screen, an index outside its table or a text longer than any menu needs is reported and
// replaced (the value held before the read for numbers and indices, the text cut for texts),
// so that a damaged file can only make a menu look wrong, never break the passes. Writing
// passes the values through unchanged.
class MenuKeys {
public:
    // Far beyond any menu's layout, near enough that sums and products of such values stay
    // finite.
    static constexpr float MAX_COORDINATE = 1000000.0f;
    // Event strings chain several commands; nothing the menus send comes close to this.
    static constexpr unsigned int MAX_TEXT_LENGTH = 1024;

    static void Update(Serializer* serializer, const char* key, float* value);
    static void Update(Serializer* serializer, const char* key, FRect* value);
    static void Update(Serializer* serializer, const char* key, Vector2* value);
    static void Update(Serializer* serializer, const char* key, Color* value);
    static void Update(Serializer* serializer, const char* key, String& value);
    // An integer within [minimum, maximum].
    static void Update(Serializer* serializer, const char* key, int* value, int minimum, int maximum);

    // Whether the number is finite and within MAX_COORDINATE.
    static bool IsBounded(float value);
};
