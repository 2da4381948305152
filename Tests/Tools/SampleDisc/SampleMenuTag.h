#pragma once
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

// Reads a menu item's keys from one start tag of a written menu file, as the menu loader
// reads the element's attributes.
inline void ReadMenuTag(Object& item, const std::string& tag) {
    static const std::regex keys("([A-Za-z0-9_]+)=\"([^\"]*)\"");
    std::vector<std::pair<std::string, std::string>> values;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), keys); it != std::sregex_iterator(); ++it) {
        values.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    std::vector<std::pair<const char*, const char*>> attributes;
    for (const auto& [key, value] : values) {
        attributes.emplace_back(key.c_str(), value.c_str());
    }
    menutest::ReadKeys(item, attributes);
}
