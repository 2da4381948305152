#pragma once
#include <string>

// Some objects read values from their settings text that they never keep (a particle system's
// texture and colours only feed its Create), so writing the object prints the neutral values.
// This sets one key's value inside a named section of a written settings text.
class SampleSectionText {
public:
    // The first line of "key" after the section "[type] "name"" gets value (the text after the
    // key on that line). False, text unchanged, when the section or the key is not there.
    static bool Set(std::string& text, const std::string& type, const std::string& name, const std::string& key,
                    const std::string& value);
    // A value as the settings texts print floats, and four of them.
    static std::string Number(float value);
    static std::string Quad(float a, float b, float c, float d);
};
