#include "Tools/SampleDisc/SampleTexts.h"

#include "Tools/FontMaker/SampleFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Each screen's texts are written by its own part of the builder; an id given by two parts
// would make the second a variant of the first, shown in its place at random. Only the
// showcase's greeting has variants on purpose.
TEST(SampleTexts, NoTwoPartsOfTheDiscGiveTheSameTextId) {
    for (int language = 0; language < 5; ++language) {
        std::map<int, std::string> seen;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            if (id == SampleTexts::SHOWCASE_GREETING) {
                continue;
            }
            const auto [at, added] = seen.emplace(id, text);
            EXPECT_TRUE(added) << "language " << language << " id " << id << ": \"" << at->second << "\" and \""
                               << text << "\"";
        }
    }
}

// The fonts hold a glyph for every letter and sign the texts use in every language; a letter
// without one is drawn as "?". A blank and a line break need none, nor the markup the text
// display reads: colour tags in <>, values in **, the keyboard's rows split by |.
TEST(SampleTexts, TheFontsHaveEveryLetterOfEveryLanguage) {
    const std::string drawn = SampleFonts::EuropeanSet() + " \n<>*|";
    std::map<unsigned char, std::string> missing;
    for (int language = 0; language < 5; ++language) {
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            for (const char c : text) {
                if (drawn.find(c) == std::string::npos) {
                    missing.emplace(static_cast<unsigned char>(c),
                                    "language " + std::to_string(language) + " id " + std::to_string(id));
                }
            }
        }
    }
    for (const auto& [c, where] : missing) {
        char code[8];
        std::snprintf(code, sizeof(code), "0x%02X", c);
        ADD_FAILURE() << code << " in " << where;
    }
}

}  // namespace
