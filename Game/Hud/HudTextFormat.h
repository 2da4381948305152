#pragma once
#include <cstddef>

// Fills the HUD's texts from the text database, whose texts are data: a text is never handed
// to printf as a format. Both write into the caller's buffer, cut to its size, and allocate
// nothing, so an element can refresh its text every frame.
class HudTextFormat {
public:
    // The text with the first occurrence of token (ignoring case) replaced.
    static void ReplaceFirstNoCase(const char* text, const char* token, const char* replacement, char* out,
                                   size_t size);
    // The text with its integer conversions ("%d", "%i" with flags, width and precision, as
    // "%02d") filled from values in order and "%%" as a percent sign. A conversion of any
    // other kind, or one past the last value, is left as written and makes the answer false.
    static bool FormatIntegers(const char* text, const int* values, int count, char* out, size_t size);
};
