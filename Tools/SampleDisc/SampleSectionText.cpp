/*
 * Edits one value of written settings text in place by plain string search, and prints floats as
 * that text expects.
 */
#include "Tools/SampleDisc/SampleSectionText.h"

#include <cstdio>

bool SampleSectionText::Set(std::string& text, const std::string& type, const std::string& name,
                            const std::string& key, const std::string& value) {
    const std::size_t section = text.find("[" + type + "] \"" + name + "\"\n");
    if (section == std::string::npos) {
        return false;
    }
    // The key stands at the start of a line, after its indent.
    const std::size_t at = text.find(" \"" + key + "\" ", section);
    if (at == std::string::npos) {
        return false;
    }
    // Skips space, quote, key, quote and space, which is key.size() + 4 characters; for "Count"
    // the value starts 9 past at.
    const std::size_t from = at + key.size() + 4;
    const std::size_t end = text.find('\n', from);
    text.replace(from, (end == std::string::npos ? text.size() : end) - from, value);
    return true;
}

std::string SampleSectionText::Number(float value) {
    char buffer[32];
    // %f prints six decimals, so 0.5 becomes 0.500000.
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    return buffer;
}

std::string SampleSectionText::Quad(float a, float b, float c, float d) {
    return Number(a) + " " + Number(b) + " " + Number(c) + " " + Number(d);
}
