#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>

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

}  // namespace
