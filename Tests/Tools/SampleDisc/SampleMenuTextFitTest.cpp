#include "Game/Disciplines/Curling/CurlingDistanceText.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/StatisticScreen/StatisticOverlay.h"
#include "Game/Main.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuBackButton.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuSwitch.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextDisplay.h"
#include "Tests/Tools/SampleDisc/SampleDiscFontsTest.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tests/Tools/SampleDisc/SampleMenuTag.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using SampleMenuTextFit = SampleDiscFontsTest;

// Where a text lies when the item draws it into a box of the given size, from the box's
// corner: laid out by the text display with the item's font, scale, alignment and offset,
// as the item draws it on a screen of the design size.
FRect TextFitArea(const MenuText& item, const char* shown, float width, float height) {
    TextDisplay* const display = TextDisplay::Instance();
    display->PushStyle();
    display->SetFont(item.fontName.c_str());
    display->fontStyle.scaleX = item.fontScale.x;
    display->fontStyle.scaleY = item.fontScale.y;
    display->minLineHeight = item.minLineHeight;
    display->horizontalAlignment = static_cast<TextDisplay::Alignment>(item.textHAlign);
    display->verticalBlockAlignment = static_cast<TextDisplay::Alignment>(item.textVAlign);
    display->displayRect = FRect(item.textOffset.x, item.textOffset.y, width, height);
    const FRect area = display->GetTextArea(shown);
    display->minLineHeight = 0.0f;
    display->PopStyle();
    return area;
}

// The part of a text that lies outside the room it has in its box of the given size, in design
// units; 0 when it fits. Half a unit is rounding.
float TextFitOverrun(const MenuText& item, const char* shown, float width, float height, const FRect& room) {
    const FRect area = TextFitArea(item, shown, width, height);
    const float outside[] = {room.x - area.x, area.x + area.width - room.x - room.width, room.y - area.y,
                             area.y + area.height - room.y - room.height};
    float worst = 0.0f;
    for (const float by : outside) {
        worst = by > worst ? by : worst;
    }
    return worst > 0.5f ? worst : 0.0f;
}

// A text that may fill its whole box.
float TextFitOverrun(const MenuText& item, const char* shown, float width, float height) {
    return TextFitOverrun(item, shown, width, height, FRect(0.0f, 0.0f, width, height));
}

// Whether a texel of the back button's picture is ink (the border or the arrow, both in the
// theme's dark) or lies outside the tile, rather than the light face a caption may lie on.
bool TextFitInk(const SampleTextures::Picture& picture, std::uint32_t x, std::uint32_t y) {
    const Texel texel = TexelAt(picture, x, y);
    return texel.a < 128 || texel.Brightness() < 3 * 160;
}

// The room a back button's caption really has in a button of the given size: right of the arrow
// and inside the border, as the theme's picture draws them. The text keeps clear of the arrow by
// about a third of its own height, so that the two read as a sign and a word, and off the border
// by a little.
FRect BackButtonTextRoom(float width, float height) {
    constexpr float ARROW_GAP = 6.0f;
    constexpr float EDGE_GAP = 2.0f;
    const auto sheet = std::find_if(std::begin(SampleMenuTheme::SHEETS), std::end(SampleMenuTheme::SHEETS),
                                    [](const SampleMenuTheme::Sheet& s) { return s.look == SampleMenuTheme::Look::BACK; });
    const SampleTextures::Picture picture = SampleMenuTheme::Draw(*sheet, SampleMenuTheme::THEMES[0]);
    const SampleMenuTheme::Frame& frame = sheet->normal;
    const std::uint32_t middleX = frame.x + frame.width * 3 / 4;
    const std::uint32_t middleY = frame.y + frame.height / 2;
    // The arrow's right end: the ink nearest the middle, left of it, on any row between the
    // top and bottom quarter.
    std::uint32_t arrowEnd = frame.x;
    for (std::uint32_t y = frame.y + frame.height / 4; y < frame.y + frame.height * 3 / 4; ++y) {
        for (std::uint32_t x = frame.x + frame.width / 2; x > frame.x; --x) {
            if (TextFitInk(picture, x, y)) {
                arrowEnd = std::max(arrowEnd, x);
                break;
            }
        }
    }
    std::uint32_t right = frame.x + frame.width - 1;
    while (right > middleX && TextFitInk(picture, right, middleY)) {
        --right;
    }
    std::uint32_t top = frame.y;
    while (top < middleY && TextFitInk(picture, middleX, top)) {
        ++top;
    }
    std::uint32_t bottom = frame.y + frame.height - 1;
    while (bottom > middleY && TextFitInk(picture, middleX, bottom)) {
        --bottom;
    }
    const float perX = width / static_cast<float>(frame.width);
    const float perY = height / static_cast<float>(frame.height);
    const float left = static_cast<float>(arrowEnd + 1 - frame.x) * perX + ARROW_GAP;
    const float upper = static_cast<float>(top - frame.y) * perY + EDGE_GAP;
    return FRect(left, upper, static_cast<float>(right + 1 - frame.x) * perX - EDGE_GAP - left,
                 static_cast<float>(bottom + 1 - frame.y) * perY - EDGE_GAP - upper);
}

// One menu element with a caption: its class, the item read from its keys and the text in it.
struct TextFitElement {
    std::string tag;
    std::string name;
    std::unique_ptr<MenuItem> item;
    MenuText* text = nullptr;
};

// The item of a text-bearing start tag, read from its keys as the menu loader reads them;
// null for any other element.
TextFitElement TextFitRead(const std::string& tag) {
    static const std::regex nameOf("^<([A-Za-z]+)");
    std::smatch name;
    std::regex_search(tag, name, nameOf);
    TextFitElement element;
    element.tag = name[1].str();
    std::smatch itemName;
    if (std::regex_search(tag, itemName, std::regex("\\sname=\"([^\"]*)\""))) {
        element.name = itemName[1].str();
    }
    MenuCaptionedImage* captioned = nullptr;
    if (element.tag == "MenuText") {
        element.item = std::make_unique<MenuText>();
    } else if (element.tag == "MenuButton") {
        element.item = std::unique_ptr<MenuItem>(captioned = new MenuButton());
    } else if (element.tag == "MenuBackButton") {
        element.item = std::unique_ptr<MenuItem>(captioned = new MenuBackButton());
    } else if (element.tag == "MenuSwitch") {
        element.item = std::unique_ptr<MenuItem>(captioned = new MenuSwitch());
    } else {
        return element;
    }
    ReadMenuTag(*element.item, tag);
    element.text = captioned != nullptr ? captioned->GetCaption() : static_cast<MenuText*>(element.item.get());
    return element;
}

std::string TextFitFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every text of every screen of the disc, in each of the five languages, lies inside the box
// it is drawn in: a longer translation must not run over the button's edge or the next item,
// nor a back button's caption onto its arrow.
// Texts the game fills in while it runs (menu variables) are measured where the game fills
// them.
TEST_F(SampleMenuTextFit, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
    static const std::regex startTags("<Menu[A-Za-z]*\\s[^>]*>");
    int measured = 0;
    Menu expanding;
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        for (const auto& entry : std::filesystem::directory_iterator(Screens())) {
            const std::string document = TextFitFile(entry.path());
            for (auto it = std::sregex_iterator(document.begin(), document.end(), startTags);
                 it != std::sregex_iterator(); ++it) {
                const TextFitElement element = TextFitRead(it->str());
                if (element.text == nullptr) {
                    continue;
                }
                // The database's texts by number, as the screen's menu fills them in.
                element.text->SetMenu(&expanding);
                const String shown = element.text->GetDisplayText();
                element.text->SetMenu(nullptr);
                if (shown.IsEmpty() || shown.Find('%', 0) >= 0) {
                    continue;
                }
                ++measured;
                const FRect& box = element.item->rect.rect;
                // A back button's caption shares the button with its arrow.
                const FRect room = element.tag == "MenuBackButton" ? BackButtonTextRoom(box.width, box.height)
                                                                   : FRect(0.0f, 0.0f, box.width, box.height);
                EXPECT_EQ(TextFitOverrun(*element.text, shown.c_str(), box.width, box.height, room), 0.0f)
                    << SampleTexts::LANGUAGES[language] << ": " << entry.path().filename().string() << " "
                    << element.name << " \"" << shown.c_str() << "\" in " << room.width << " x " << room.height
                    << " from " << room.x << ", " << room.y;
            }
        }
    }
    EXPECT_GT(measured, 5 * 200);
}

// The highscore screen's title names the event the table belongs to: each competition's
// name with its stage, as the table writes it over the screen, fits the title's box.
TEST_F(SampleMenuTextFit, TheHighscoreTitleFitsEveryEventsName) {
    const std::string document = TextFitFile(Screens() / (std::string(Highscore::MENU_NAME) + ".xml"));
    std::smatch found;
    ASSERT_TRUE(std::regex_search(document, found, std::regex("<MenuText\\s[^>]*name=\"EventName\"[^>]*>")));
    const TextFitElement element = TextFitRead(found.str());
    ASSERT_NE(element.text, nullptr);
    const FRect& box = element.item->rect.rect;
    // The title is written inside its dark band.
    ASSERT_TRUE(std::regex_search(document, found, std::regex("<MenuImage\\s[^>]*name=\"TitleBackground\"[^>]*>")));
    MenuImage band;
    ReadMenuTag(band, found.str());
    const FRect title = element.item->alignment.Apply(box);
    const FRect dark = band.alignment.Apply(band.rect.rect);
    EXPECT_GE(title.x, dark.x);
    EXPECT_GE(title.y, dark.y);
    EXPECT_LE(title.x + title.width, dark.x + dark.width);
    EXPECT_LE(title.y + title.height, dark.y + dark.height);
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        for (int competition = 0; competition < NO_COMPETITION; ++competition) {
            const auto type = static_cast<CompetitionType>(competition);
            for (int number = 1; number <= DisciplineEvent::GetTotalCompetitionEventCount(type); ++number) {
                const DisciplineEvent event(DisciplineEvent::DiscplineOfCompetition(type), type, number, "");
                const String name = event.GetCompetitionAndStage(number - 1, false);
                EXPECT_EQ(TextFitOverrun(*element.text, name.c_str(), box.width, box.height), 0.0f)
                    << SampleTexts::LANGUAGES[language] << ": \"" << name.c_str() << "\" in " << box.width;
            }
        }
    }
}

// The texts a race's screens are given while they run, in place of the one written into the
// screen (the only one the test above measures): the results' button names where the game mode
// goes next, the pause menu's exit names the tournament in a tournament, and the medal times'
// title says points in a points event. Each fits the item it goes into, in every language.
TEST_F(SampleMenuTextFit, TheTextsARaceScreenIsGivenWhileItRunsFitTheirItems) {
    struct Given {
        const char* menu;
        const char* item;
        std::vector<int> texts;
    };
    const Given given[] = {
        {StatisticOverlay::MENU_NAME,
         "ExitToMenuButton",
         {DisciplineState::TEXT_LABEL_OTHER_MODES, DisciplineState::TEXT_LABEL_STAGE_FINISHED,
          DisciplineState::TEXT_LABEL_QUICKPLAY, DisciplineState::TEXT_LABEL_STAGE_GOES_ON}},
        {DisciplineState::PAUSE_MENU,
         "ExitToMenuButtonMp",
         {DisciplineState::TEXT_EXIT_TO_MENU_QUICKPLAY, DisciplineState::TEXT_EXIT_TO_MENU_TOURNAMENT}},
        {DisciplineState::BEST_TIMES_MENU,
         "Title",
         {DisciplineState::TEXT_BEST_TIMES_HEADER, DisciplineState::TEXT_BEST_POINTS_HEADER}},
    };
    for (const Given& g : given) {
        const std::string document = TextFitFile(Screens() / (std::string(g.menu) + ".xml"));
        std::smatch found;
        ASSERT_TRUE(std::regex_search(document, found,
                                      std::regex(std::string("<Menu[A-Za-z]*\\s[^>]*name=\"") + g.item + "\"[^>]*>")))
            << g.menu << " has no " << g.item;
        const TextFitElement element = TextFitRead(found.str());
        ASSERT_NE(element.text, nullptr) << g.menu << " " << g.item;
        const FRect& box = element.item->rect.rect;
        for (int language = 0; language < 5; ++language) {
            UseLanguage(language);
            for (const int id : g.texts) {
                const char* const shown = TextManager::Instance()->GetText(id, 0);
                EXPECT_EQ(TextFitOverrun(*element.text, shown, box.width, box.height), 0.0f)
                    << SampleTexts::LANGUAGES[language] << ": " << g.menu << " " << g.item << " \"" << shown << "\" in "
                    << box.width << " x " << box.height;
            }
        }
    }
}

// The on-screen keyboard is built while the game runs, from the layout lines and key captions
// of the language: every key, the wide special keys among them, holds its caption in both
// shift states, in every language.
TEST_F(SampleMenuTextFit, EveryKeyOfTheKeyboardHoldsItsCaptionInEveryLanguage) {
    const std::string document = TextFitFile(Screens() / (std::string(SampleKeyboard::NAME_ENTRY_MENU) + ".xml"));
    std::smatch found;
    ASSERT_TRUE(std::regex_search(document, found,
                                  std::regex(std::string("<") + MenuKeyboard::CLASS_NAME + "\\s[^>]*>")));
    int special = 0;
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        // Reading the item builds its keys from the database's texts.
        MenuKeyboard keyboard;
        ReadMenuTag(keyboard, found.str());
        ASSERT_FALSE(keyboard.GetKeys().empty()) << SampleTexts::LANGUAGES[language];
        for (const MenuKeyboard::Key& key : keyboard.GetKeys()) {
            special += key.keyType != MenuKeyboard::KEY_TYPE_TEXT ? 1 : 0;
            const MenuText& caption = *key.button->GetCaption();
            const FRect& box = key.button->rect.rect;
            for (const String& shown : key.txt) {
                EXPECT_EQ(TextFitOverrun(caption, shown.c_str(), box.width, box.height), 0.0f)
                    << SampleTexts::LANGUAGES[language] << ": key \"" << shown.c_str() << "\" in " << box.width
                    << " x " << box.height;
            }
        }
    }
    EXPECT_EQ(special, 5 * (MenuKeyboard::KEY_TYPE_COUNT - 1));
}

// The credit lines are given to the scrolling lines while the credits run: each fits the line
// it is written into, in every language.
TEST_F(SampleMenuTextFit, EveryCreditLineFitsItsScrollingLineInEveryLanguage) {
    const std::string document = TextFitFile(Screens() / "CreditsMenu.xml");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(document, found, std::regex("<MenuText\\s[^>]*name=\"MenuText0\"[^>]*>")));
    const TextFitElement line = TextFitRead(found.str());
    ASSERT_NE(line.text, nullptr);
    const FRect& box = line.item->rect.rect;
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        TextManager* const texts = TextManager::Instance();
        int lines = 0;
        for (int id = SampleFrontEndScreens::FIRST_CREDIT_LINE; texts->HasText(id, 0); ++id, ++lines) {
            const char* const shown = texts->GetText(id, 0);
            EXPECT_EQ(TextFitOverrun(*line.text, shown, box.width, box.height), 0.0f)
                << SampleTexts::LANGUAGES[language] << ": credit line " << lines << " \"" << shown << "\" in "
                << box.width << " x " << box.height;
        }
        EXPECT_GT(lines, 10) << SampleTexts::LANGUAGES[language];
    }
}

using SampleCurlingHud = SampleDiscFontsTest;

// The text element of that name in the written curling HUD, read as the menu loader reads it.
TextFitElement CurlingHudText(const std::filesystem::path& screens, const char* name) {
    const std::string document = TextFitFile(screens / (std::string(SampleDisciplineHudMenus::CURLING_MENU) + ".xml"));
    std::smatch found;
    if (!std::regex_search(document, found, std::regex(std::string("<MenuText\\s[^>]*name=\"") + name + "\"[^>]*>"))) {
        ADD_FAILURE() << "no " << name << " in the curling HUD";
        return {};
    }
    return TextFitRead(found.str());
}

// The distance to the house's centre is counted down every frame while the stone slides over
// the pale ice and past the other stones: it is drawn in the HUD's outlined font (light with a
// dark ring), which reads over both, not in the menus' plain one.
TEST_F(SampleCurlingHud, TheDistanceIsDrawnInTheHudsOutlinedFont) {
    const TextFitElement distance = CurlingHudText(Screens(), "DistanceText");
    ASSERT_NE(distance.text, nullptr);
    EXPECT_STREQ(distance.text->fontName.c_str(), Main::HUD_FONTS[0].name);
}

// A throw's judgement and the distance, which the game writes into their boxes as the stone
// slides and stops, fit them in every language (the distance with two digits before the point).
TEST_F(SampleCurlingHud, TheJudgementsAndTheDistanceFitTheirBoxesInEveryLanguage) {
    const TextFitElement judgement = CurlingHudText(Screens(), "RedText");
    const TextFitElement distance = CurlingHudText(Screens(), "DistanceText");
    ASSERT_NE(judgement.text, nullptr);
    ASSERT_NE(distance.text, nullptr);
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        TextManager* const texts = TextManager::Instance();
        char far[128];
        CurlingDistanceText::Write(far, sizeof far, texts->GetText(SampleCurling::DISTANCE_TEXT, 0), 38.88f);
        const std::pair<const TextFitElement*, std::string> shown[] = {
            {&judgement, texts->GetText(SampleCurling::HOG_LINE, 0)},
            {&judgement, texts->GetText(SampleCurling::OUT_OF_PLAY, 0)},
            {&judgement, texts->GetText(SampleCurling::BORDER, 0)},
            {&distance, far}};
        for (const auto& [element, text] : shown) {
            const FRect& box = element->item->rect.rect;
            EXPECT_EQ(TextFitOverrun(*element->text, text.c_str(), box.width, box.height), 0.0f)
                << SampleTexts::LANGUAGES[language] << ": " << element->name << " \"" << text << "\" in " << box.width
                << " x " << box.height;
        }
    }
}

// The credits scroll white over skies whose lower part is white snow: each line is ringed by
// a dark outline, which reads on the snow as on the night sky.
TEST(SampleMenuCredits, EveryLineIsOutlinedInADarkColour) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(folder.Path(), error)) << error;
    const std::string document = TextFitFile(folder.Path() / SampleMenuXml::SCREENS_FOLDER / "CreditsMenu.xml");
    static const std::regex lines("<MenuText\\s[^>]*name=\"MenuText[0-9]+\"[^>]*>");
    int count = 0;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), lines); it != std::sregex_iterator(); ++it) {
        const TextFitElement line = TextFitRead(it->str());
        ASSERT_NE(line.text, nullptr);
        ++count;
        EXPECT_EQ(line.text->shadowType, MenuText::ST_OUTLINE) << line.name;
        EXPECT_GE(line.text->shadowDist, 1.5f) << line.name;
        const Color& ring = line.text->shadowColor;
        EXPECT_LT(ring.red + ring.green + ring.blue, 0.75f) << line.name;
    }
    EXPECT_EQ(count, 14);
}

// The credits under a language's headings are written in that language: but for the game's name
// at the top and the empty lines, no credit line of another language reads as the English one.
TEST(SampleMenuCredits, EachLanguageWritesItsOwnLines) {
    std::map<int, std::string> english;
    for (const auto& [id, text] : SampleFrontEndScreens::Texts(0)) {
        english[id] = text;
    }
    int compared = 0;
    for (int language = 1; language < 5; ++language) {
        for (const auto& [id, text] : SampleFrontEndScreens::Texts(language)) {
            if (id <= SampleFrontEndScreens::FIRST_CREDIT_LINE || text.find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            ++compared;
            EXPECT_NE(text, english[id]) << SampleTexts::LANGUAGES[language] << ": credit line "
                                         << id - SampleFrontEndScreens::FIRST_CREDIT_LINE;
        }
    }
    EXPECT_GT(compared, 4 * 8);
}

// A text drawn dark on a pale panel takes its highlight colour while the button it lies in is
// selected: that colour must be dark too, or the text turns white on the pale panel.
TEST(SampleMenuContrast, ADarkTextStaysDarkWhenItsButtonIsSelected) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(folder.Path(), error)) << error;
    static const std::regex tags("<(/?)(Menu[A-Za-z]*)[^>]*?(/?)>");
    int dark = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / SampleMenuXml::SCREENS_FOLDER)) {
        const std::string document = TextFitFile(entry.path());
        // The classes of the open elements around each tag.
        std::vector<std::string> open;
        for (auto it = std::sregex_iterator(document.begin(), document.end(), tags); it != std::sregex_iterator(); ++it) {
            const std::string className = (*it)[2].str();
            if ((*it)[1].length() > 0) {
                if (!open.empty()) {
                    open.pop_back();
                }
                continue;
            }
            const bool inButton = std::find(open.begin(), open.end(), "MenuButton") != open.end();
            if (className == "MenuText" && inButton) {
                const TextFitElement element = TextFitRead(it->str());
                const Color& normal = element.text->textColor;
                const Color& selected = element.text->highLightColor;
                if (normal.red + normal.green + normal.blue < 1.5f) {
                    ++dark;
                    EXPECT_LT(selected.red + selected.green + selected.blue, 1.5f)
                        << entry.path().filename().string() << " " << element.name;
                }
            }
            if ((*it)[3].length() == 0) {
                open.push_back(className);
            }
        }
    }
    EXPECT_GT(dark, 4);
}

}  // namespace
