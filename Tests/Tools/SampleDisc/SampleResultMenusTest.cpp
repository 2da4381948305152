/*
 * Checks the result screens' texts, medal icons and legibility. The screens' own text lists are
 * matched against the database of every language, and the medals are probed at a corner and at the
 * centre. For legibility, each panel tag in four screens' XML is found by regular expression, and
 * its face colour is taken from the drawn blue-theme picture and tinted. That colour is then
 * compared with the colour of every text inside the panel by luminance contrast.
 */
#include "Tools/SampleDisc/SampleResultMenus.h"

#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(SampleResultMenus, EveryTextOfTheResultScreensIsInTheDatabaseOnceInEachLanguage) {
    std::map<int, std::set<std::string>> wordings;
    // There are five languages, numbered 0 to 4.
    for (int language = 0; language < 5; ++language) {
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            ++counts[id];
        }
        for (const auto& [id, text] : SampleResultMenus::Texts(language)) {
            // counts is built from the whole database first, so a screen id that is missing counts
            // 0 and a duplicated one counts 2.
            EXPECT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
            wordings[id].insert(text);
        }
    }
    // The screens' own texts are translated, not copied.
    for (int id : {SampleResultMenus::HIGHSCORE_TITLE, SampleResultMenus::RANKING_TITLE,
                   SampleResultMenus::TUTORIAL_PAGE_FIRST, SampleResultMenus::CUTSCENE_SKIP}) {
        // Five distinct wordings across five languages mean that no two languages share a text for
        // these ids.
        EXPECT_EQ(wordings[id].size(), 5u) << id;
    }
}

TEST(SampleResultMenus, TheMedalsAreRoundIconsOfThreeColours) {
    std::set<int> reds;
    for (int medal = 0; medal < 3; ++medal) {
        const SampleTextures::Picture picture = SampleResultMenus::Medal(medal);
        ASSERT_EQ(picture.width, 64u);
        // A corner stays clear; the centre is the metal.
        EXPECT_EQ(picture.rgba[3], 0);
        // This is the texel at column 32, row 36 of the 64-wide picture, at four bytes per texel.
        const std::size_t centre = (36 * 64 + 32) * 4;
        EXPECT_EQ(picture.rgba[centre + 3], 255);
        reds.insert(picture.rgba[centre]);
    }
    // Three distinct red values at the centre tell the three medals apart.
    EXPECT_EQ(reds.size(), 3u);
}

void ResultMenusColour(const std::string& text, double (&rgb)[3]) {
    std::smatch parts;
    // Takes the first three comma-joined integers of the attribute: for "10,20,30,255" it reads
    // 10, 20 and 30 and ignores the rest.
    const std::regex numbers("([0-9]+),([0-9]+),([0-9]+)");
    ASSERT_TRUE(std::regex_search(text, parts, numbers)) << text;
    for (int c = 0; c < 3; ++c) {
        rgb[c] = std::stod(parts[c + 1]);
    }
}

// Every text that lies on a result screen's panel reads against it: the panel's face (the
// theme's panel picture tinted by the panel's colour) and the text's colour stand apart as
// legibility guides ask of body text. The closing screen's white title stood on the light panel.
TEST(SampleResultMenus, TheTextsOnEveryPanelStandOutFromIt) {
    const SampleMenuTheme::Picture panel = SampleMenuTheme::Draw(SampleMenuTheme::SHEETS[6], "blue");
    const SampleMenuTheme::Picture wide = SampleMenuTheme::Draw(SampleMenuTheme::SHEETS[7], "blue");
    // Captures the texture path and the colour from the opening tag of a MenuImage named Panel;
    // the [^>/]* part keeps self-closing tags out.
    const std::regex panelTag("<MenuImage name=\"Panel\"[^>]*Texture1=\"([^\"]*)\"[^>]*Color=\"([^\"]*)\"[^>/]*>");
    const std::regex textColour("<MenuText [^>]*TextColor=\"([^\"]*)\"");
    int panels = 0;
    for (const std::string& xml : {SampleResultMenus::HighscoreMenuXml(), SampleResultMenus::RankingMenuXml(),
                                   SampleResultMenus::StatisticMenuXml(), SampleResultMenus::TutorialMenuXml()}) {
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), panelTag); it != std::sregex_iterator(); ++it) {
            ++panels;
            const std::size_t start = std::size_t(it->position(0) + it->length(0));
            // A panel's texts are the part of the XML between its opening tag and the next closing
            // MenuImage tag.
            const std::string inside = xml.substr(start, xml.find("</MenuImage>", start) - start);
            const SampleMenuTheme::Picture& picture = (*it)[1].str().find("panel_wide") != std::string::npos ? wide : panel;
            const Texel face = TexelAt(picture, picture.width / 2, picture.height / 2);
            double tint[3];
            ResultMenusColour((*it)[2].str(), tint);
            // The tint scales each face channel by tint / 255, so a face channel of 240 under a
            // tint of 128 becomes about 120.5.
            const double tinted[3] = {face.r * tint[0] / 255.0, face.g * tint[1] / 255.0, face.b * tint[2] / 255.0};
            const double background = RelativeLuminance(tinted[0], tinted[1], tinted[2]);
            int texts = 0;
            for (auto text = std::sregex_iterator(inside.begin(), inside.end(), textColour); text != std::sregex_iterator();
                 ++text) {
                ++texts;
                double ink[3];
                ResultMenusColour((*text)[1].str(), ink);
                const double lit = RelativeLuminance(ink[0], ink[1], ink[2]);
                // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05. A
                // luminance of 0 against 0.2 gives 0.25 / 0.05 = 5 and passes, while 1 against 0.2
                // gives 1.05 / 0.25 = 4.2 and fails.
                const double contrast = (std::max(lit, background) + 0.05) / (std::min(lit, background) + 0.05);
                EXPECT_GE(contrast, 4.5) << (*text)[0].str();
            }
            EXPECT_GT(texts, 0);
        }
    }
    // Panels are counted across all four screens together, and finding fewer than three fails the
    // test.
    EXPECT_GE(panels, 3);
}

}  // namespace
