/*
 * Checks the statistic overlay against the overlay fixture's menus. Once built, it is hidden and
 * its exit button is captioned with a default text, which SetButtonLabel replaces. Show brings its
 * menu and background up or down and clears any input pause either way. Destroying the overlay
 * unloads the menu.
 */
#include "Game/Disciplines/StatisticScreen/StatisticOverlay.h"

#include "Library/Menu/MenuButton.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StatisticScreen : public OverlayTestSetup {
protected:
    static std::string Label(const StatisticOverlay& overlay) {
        // Reads the exit item as a menu button to get at its caption.
        const MenuButton* const button = dynamic_cast<const MenuButton*>(overlay.menu->GetItem(StatisticOverlay::EXIT_BUTTON));
        // The caption's own text: the menu file's caption refers to the text by its id.
        return button->GetCaption()->text.c_str();
    }
};

TEST_F(StatisticScreen, ItWaitsHiddenWithTheDefaultExitLabel) {
    // The label is the discipline state's text; a disc without it gets one here.
    if (Text(StatisticOverlay::DEFAULT_LABEL_TEXT).empty()) {
        const std::string label = TextDatabaseWriter::Write({{StatisticOverlay::DEFAULT_LABEL_TEXT, "Main menu"}});
        TextManager::Instance()->AddText(label.data(), label.size());
    }
    ASSERT_FALSE(Text(StatisticOverlay::DEFAULT_LABEL_TEXT).empty());
    StatisticOverlay overlay;
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_FALSE(Visible(overlay.menu, "Background"));
    EXPECT_EQ(Label(overlay), Text(StatisticOverlay::DEFAULT_LABEL_TEXT));
    overlay.SetButtonLabel(String("Next event"));
    EXPECT_EQ(Label(overlay), "Next event");
}

TEST_F(StatisticScreen, ShowingItTakesInputAgainAfterARestartFade) {
    StatisticOverlay overlay;
    overlay.Show(true);
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_TRUE(IsUp(StatisticOverlay::MENU_NAME));
    EXPECT_TRUE(Visible(overlay.menu, "Background"));
    overlay.PauseInputs(true);
    EXPECT_TRUE(overlay.menu->pauseInputs);
    overlay.Show(false);
    EXPECT_FALSE(overlay.IsShown());
    // Hiding clears a pause set while shown, and showing again clears one set while hidden, so the
    // overlay takes input again once it is up.
    EXPECT_FALSE(overlay.menu->pauseInputs);
    overlay.PauseInputs(true);
    overlay.Show(true);
    EXPECT_FALSE(overlay.menu->pauseInputs);
}

TEST_F(StatisticScreen, ItsDestructionUnloadsTheMenu) {
    {
        // The overlay lives only in this inner scope, so the check after it sees the menu once the
        // overlay is destroyed.
        const StatisticOverlay overlay;
        EXPECT_TRUE(menus->IsMenuLoaded(StatisticOverlay::MENU_NAME, false));
    }
    EXPECT_FALSE(menus->IsMenuLoaded(StatisticOverlay::MENU_NAME, false));
}

}  // namespace
