/*
 * Collects each discipline's tutorial in All, turns one tutorial into numbered texts for one
 * language in Texts, and writes one menu per screen in Write. Texts puts the title first, then
 * each screen's pages in order, with ids counted up from the screen's firstPage. Write stops at
 * the first screen whose menu cannot be written.
 */
#include "Tools/SampleDisc/SampleTutorials.h"

#include "Tools/SampleDisc/SampleBiathlonTutorial.h"
#include "Tools/SampleDisc/SampleBobsledTutorial.h"
#include "Tools/SampleDisc/SampleCurlingTutorial.h"
#include "Tools/SampleDisc/SampleFreeStyleTutorial.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleSlopeTutorial.h"

#include <algorithm>
#include <cstddef>

std::vector<std::vector<const char*>> SampleTutorials::ByLanguage(const Wordings& title,
                                                                  std::span<const Wordings> pages) {
    // One list per language of the title: title at index 0, then the table's wordings in order, so
    // wording n of the table lands at index n + 1.
    std::vector<std::vector<const char*>> languages(title.size());
    for (std::size_t language = 0; language < title.size(); ++language) {
        languages[language].push_back(title[language]);
        for (const Wordings& page : pages) {
            languages[language].push_back(page[language]);
        }
    }
    return languages;
}

std::vector<SampleTutorials::Tutorial> SampleTutorials::All() {
    return {SampleCurlingTutorial::Tutorial(),       SampleBobsledTutorial::Tutorial(),
            SampleBiathlonTutorial::Tutorial(),      SampleSlopeTutorial::Skiing(),
            SampleSlopeTutorial::Snowboarding(),     SampleSlopeTutorial::Sledding(),
            SampleSlopeTutorial::TubeRace(),         SampleFreeStyleTutorial::Skiing(),
            SampleFreeStyleTutorial::Snowboarding()};
}

std::vector<std::pair<int, std::string>> SampleTutorials::Texts(const Tutorial& tutorial, int language) {
    if (tutorial.languages.empty()) {
        return {};
    }
    // A language past the last is clamped to the last; a negative one converts to a huge unsigned
    // value and is clamped to the last as well.
    const auto& wordings = tutorial.languages[std::clamp<std::size_t>(language, 0, tutorial.languages.size() - 1)];
    std::vector<std::pair<int, std::string>> texts{{tutorial.title, wordings.front()}};
    for (const Screen& screen : tutorial.screens) {
        int id = screen.firstPage;
        for (const int page : screen.pages) {
            // With firstPage 500 and pages {3, 1}, wordings 3 and 1 get ids 500 and 501; at()
            // throws std::out_of_range for a page beyond the language's wordings.
            texts.emplace_back(id++, wordings.at(page));
        }
    }
    return texts;
}

std::vector<std::pair<int, std::string>> SampleTutorials::Texts(int language) {
    std::vector<std::pair<int, std::string>> texts;
    for (const Tutorial& tutorial : All()) {
        std::ranges::copy(Texts(tutorial, language), std::back_inserter(texts));
    }
    return texts;
}

bool SampleTutorials::Write(const std::filesystem::path& root, std::string& error) {
    for (const Tutorial& tutorial : All()) {
        for (const Screen& screen : tutorial.screens) {
            // The menu is told the title's id, its first page id and how many pages follow.
            const std::string xml = SampleResultMenus::TutorialMenuXml(screen.menu, tutorial.title, screen.firstPage,
                                                                       static_cast<int>(screen.pages.size()));
            if (!SampleMenuXml::WriteScreen(root, screen.menu, xml, error)) {
                return false;
            }
        }
    }
    return true;
}
