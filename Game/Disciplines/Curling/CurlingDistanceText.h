#pragma once
#include <cstddef>

// The distance line shown while a stone slides: the text's "%distance%" replaced by the
// distance in metres, two places after the point. Written into the caller's buffer, as it is
// made again every frame of the slide and must take nothing from the heaps.
class CurlingDistanceText {
public:
    // Writes the line into out (size bytes, at least 1), cut to fit and always terminated; a text
    // without the field is written as it stands, a null one as the empty text.
    static void Write(char* out, std::size_t size, const char* format, float distance);
};
