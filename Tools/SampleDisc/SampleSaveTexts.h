#pragma once
#include <string>
#include <utility>
#include <vector>

// The sample disc's texts of the profile save: the save banner's title and comment and the
// save and load error popups, in the five languages of the text database.
class SampleSaveTexts {
public:
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
