#include "Library/Text/TextWords.h"

#include <cstdlib>

std::vector<std::string> TextWords::Split(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* c = text != nullptr ? text : ""; ; ++c) {
        if (*c == ' ' || *c == '\t' || *c == 0) {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
            if (*c == 0) {
                break;
            }
        } else {
            word += *c;
        }
    }
    return words;
}

std::vector<float> TextWords::Numbers(const std::vector<std::string>& words) {
    std::vector<float> numbers;
    for (size_t i = 1; i < words.size(); ++i) {
        char* end = nullptr;
        const float value = std::strtof(words[i].c_str(), &end);
        if (end == words[i].c_str()) {
            break;
        }
        numbers.push_back(value);
    }
    return numbers;
}

std::string TextWords::First(const char* text) {
    const char* c = text != nullptr ? text : "";
    while (*c == ' ' || *c == '\t') {
        ++c;
    }
    const char* end = c;
    while (*end != 0 && *end != ' ' && *end != '\t') {
        ++end;
    }
    return std::string(c, end);
}
