/*
 * Feeds menu XML to MenuLoader through an in-memory file, or to the manager through a test disc,
 * and checks the menu tree, effects, logics and Debug reports it produces. Each test reads the
 * error or warning count before loading and compares it after, so the reports a load makes are
 * counted exactly. The fixture registers the test effect classes and maps the "<CP>" shortcut to
 * "common" for each test. The last test relies on that mapping when the manager finds a screen
 * written under common/Menu/Screens.
 */
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuLoader.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <string>
#include <vector>

namespace {

using menutest::GroupEffect;
using menutest::MenuTest;
using menutest::RecordingLogic;

// Adds the effect classes and path shortcut that loads need to MenuTest, plus a FileTestDisc whose
// files the manager reads.
class MenuLoaderTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        menutest::RegisterTestEffects();
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    }
    void TearDown() override {
        MenuTest::TearDown();
        // Removed after the base teardown, so each test starts with only the mapping its own SetUp
        // made.
        FileSystem::Instance()->RemoveShortcut("<CP>");
    }

    // The menu read from the text as its file.
    static Menu* Load(const char* name, const std::string& xml) {
        // The bytes must outlive the MemFile that reads them, so they stay in this frame until
        // LoadMenu has returned.
        std::vector<unsigned char> bytes(xml.begin(), xml.end());
        MemFile file;
        file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
        MenuLoader loader;
        return loader.LoadMenu(name, &file);
    }

    // Keeps the order GetAllEffects gives, so a comparison checks order as well as membership.
    static std::vector<std::string> EffectNames(const Menu* menu) {
        std::vector<std::string> names;
        for (const MenuEffect* effect : menu->GetAllEffects()) {
            names.push_back(effect->GetName());
        }
        return names;
    }

    FileTestDisc disc;
};

// Covers nested items, an effect inside an item, a group holding an effect, menu attributes and a
// logic that receives the OnLoaded string.
const char* const SCREEN = R"(<root>
  <Menu name="Main" Fullscreen="true" MenuLogics="RecordingLogic" OnLoaded="Loaded" Hide="Group">
    <MenuItem name="Panel" dynamic="true" Size="100,50,200,100">
      <MenuItem name="Button" dynamic="true" Selectable="true" ZLayer="3" OnConfirmed="Hello there"/>
      <TestTimedEffect name="Glow" dynamic="true"/>
    </MenuItem>
    <TestEffectGroup name="Group" dynamic="true">
      <TestTimedEffect name="Inner" dynamic="true"/>
    </TestEffectGroup>
  </Menu>
</root>)";

TEST_F(MenuLoaderTest, AFileLoadsIntoItsTreeWithItsEffects) {
    Menu* const menu = Load("Main", SCREEN);
    ASSERT_NE(menu, nullptr);
    // Loading registers the menu with the manager but does not show it.
    EXPECT_TRUE(manager->IsMenuLoaded("Main", false));
    EXPECT_FALSE(manager->IsMenuVisible(menu));
    EXPECT_TRUE(menu->isFullScreen);
    EXPECT_STREQ(menu->hideEffect.c_str(), "Group");

    MenuItem* const panel = menu->GetItem("Panel");
    MenuItem* const button = menu->GetItem("Panel|Button");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetName(), "Main|Panel|Button");
    EXPECT_EQ(panel->GetParent(), menu->GetRootItem());
    EXPECT_EQ(button->GetParent(), panel);
    EXPECT_EQ(button->GetMenu(), menu);
    // Size is read as x, y, width, height: "100,50,200,100" gives a width of 200, and "1,2,3,4"
    // below gives a height of 4.
    EXPECT_FLOAT_EQ(panel->rect.rect.width, 200.0f);
    EXPECT_EQ(button->zLayer, 3);
    EXPECT_TRUE(button->GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_STREQ(button->GetEventMessage(MenuItem::ET_CONFIRMED).c_str(), "Hello there");

    // An effect inside an item is the menu's, named with the item's path; one inside a group
    // is the group's.
    EXPECT_EQ(EffectNames(menu), (std::vector<std::string>{"Main|Panel|Glow", "Main|Group"}));
    bool start = false;
    const GroupEffect* const group = dynamic_cast<const GroupEffect*>(menu->GetEffect("Group", start));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children.size(), 1u);
    EXPECT_STREQ(group->children[0]->GetName(), "Main|Group|Inner");

    // The loaded string went to the menu's own logics.
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"Loaded"}));
}

// Platforms 0 and 2 stay. Platform 1 is dropped silently with its child. Platforms 7 and -1 are
// each reported once and dropped with their children, so the error count rises by exactly two.
TEST_F(MenuLoaderTest, OnlyItemsForEveryPlatformOrTheWiiStay) {
    const int errors = Debug::Instance()->GetErrorCount();
    Menu* const menu = Load("Platforms", R"(<Menu name="Platforms">
      <MenuItem name="Pc1" dynamic="true" Platform="1"><MenuItem name="Inside" dynamic="true"/></MenuItem>
      <MenuItem name="Pc2" dynamic="true" Platform="1"/>
      <MenuItem name="All" dynamic="true" Platform="0"/>
      <MenuItem name="Wii" dynamic="true" Platform="2"/>
      <MenuItem name="Odd" dynamic="true" Platform="7"><MenuItem name="OddInside" dynamic="true"/></MenuItem>
      <MenuItem name="Below" dynamic="true" Platform="-1"/>
    </Menu>)");
    // Lists only the root's direct children; the nested items are looked up by name afterwards.
    std::vector<std::string> names;
    for (unsigned int i = 0; i < menu->GetRootItem()->GetChildCount(); ++i) {
        names.push_back(menu->GetRootItem()->GetChild(i)->GetName());
    }
    // A platform outside the table is none of ours: its items are reported and dropped with
    // their children, as the other console's are (without a report).
    EXPECT_EQ(names, (std::vector<std::string>{"Platforms|All", "Platforms|Wii"}));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
    EXPECT_EQ(menu->GetItem("Inside"), nullptr);
    EXPECT_EQ(menu->GetItem("OddInside"), nullptr);
}

// The file ends inside an attribute name. The complete first item still loads with its size
// (height 4), and the menu stays registered.
TEST_F(MenuLoaderTest, ADamagedFileIsReportedAndLoadsWhatItCan) {
    const int errors = Debug::Instance()->GetErrorCount();
    Menu* const menu = Load("Broken", R"(<Menu name="Broken">
      <MenuItem name="Whole" dynamic="true" Size="1,2,3,4"/>
      <MenuItem name="Cut" dynamic="true" Si)");
    EXPECT_GT(Debug::Instance()->GetErrorCount(), errors);
    EXPECT_TRUE(manager->IsMenuLoaded("Broken", false));
    ASSERT_NE(menu->GetItem("Whole"), nullptr);
    EXPECT_FLOAT_EQ(menu->GetItem("Whole")->rect.rect.height, 4.0f);
}

// A file emptied, overwritten at its start or holding another screen gives no menu of its name:
// that is reported, and the screen still loads (without items) so that the game goes on.
TEST_F(MenuLoaderTest, AFileWithoutItsMenuIsReportedAndTheScreenStillLoads) {
    const std::string whole = R"(<root>
      <Menu name="Lost">
        <MenuItem name="Inner" dynamic="true"/>
      </Menu>
    </root>)";
    std::string overwritten = whole;
    // Bit-inverts each byte before the first "<MenuItem", so the root and Menu opening tags are
    // unreadable while the item and the closing tags are unchanged.
    for (std::size_t i = 0; i < whole.find("<MenuItem"); ++i) {
        overwritten[i] = static_cast<char>(~static_cast<unsigned char>(overwritten[i]));
    }
    // errors is the least rise in the error count that each file must cause; the whole file must
    // cause none.
    const struct {
        const char* name;
        std::string xml;
        int errors;
    } files[] = {
        {"whole", whole, 0},
        {"empty", "", 1},
        {"start overwritten", overwritten, 1},
        {"another screen", R"(<root><Menu name="Other"/></root>)", 1},
    };
    for (const auto& file : files) {
        // Unloaded first so each file is really read, since a second load of a loaded menu returns
        // it without reading (see the last test).
        manager->UnloadMenu("Lost", false);
        const int errors = Debug::Instance()->GetErrorCount();
        Load("Lost", file.xml);
        // This check is >= because a damaged file may cause further reports; only the case that
        // expects zero errors is checked exactly.
        EXPECT_GE(Debug::Instance()->GetErrorCount(), errors + file.errors) << file.name;
        if (file.errors == 0) {
            EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors) << file.name;
        }
        EXPECT_TRUE(manager->IsMenuLoaded("Lost", false)) << file.name;
    }
}

// The unknown class, the item under it and the nested Menu are each reported once; only Kept is
// placed.
TEST_F(MenuLoaderTest, ObjectsThatCannotBePlacedAreReportedAndDropped) {
    const int errors = Debug::Instance()->GetErrorCount();
    Menu* const menu = Load("Strays", R"(<Menu name="Strays">
      <NoSuchClass name="Lost" dynamic="true"><MenuItem name="Orphan" dynamic="true"/></NoSuchClass>
      <Menu name="Second" dynamic="true"/>
      <MenuItem name="Kept" dynamic="true"/>
    </Menu>)");
    // The unknown class, the orphan below it and the second menu.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 3);
    EXPECT_EQ(menu->GetItem("Orphan"), nullptr);
    EXPECT_NE(menu->GetItem("Kept"), nullptr);
    // The nested Menu is not registered with the manager either.
    EXPECT_EQ(manager->GetMenu("Second", false), nullptr);
}

TEST_F(MenuLoaderTest, ValuesOutOfBoundsAreReportedAndDefaulted) {
    // Longer than the loader allows, so the confirm text is cut to MenuKeys::MAX_TEXT_LENGTH.
    const std::string longText(3000, 'x');
    const int errors = Debug::Instance()->GetErrorCount();
    const int warnings = Debug::Instance()->GetWarningCount();
    Menu* const menu = Load("Bounds", std::string(R"(<Menu name="Bounds">
      <MenuItem name="A" dynamic="true" Size="nan,1,2,3" Angle="1e30" BorderColor="-2147483647,0,0,255" OnConfirmed=")") +
                                          longText + R"("/>
    </Menu>)");
    MenuItem* const item = menu->GetItem("A");
    ASSERT_NE(item, nullptr);
    // The angle, the colour and the text are out of bounds; the size that is no number is refused
    // as it is read, with a warning.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 3);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    // The refused Size leaves the defaults: x 10 and width 64, not the 2 the string gave.
    EXPECT_FLOAT_EQ(item->rect.rect.x, 10.0f);
    EXPECT_FLOAT_EQ(item->rect.rect.width, 64.0f);
    EXPECT_FLOAT_EQ(item->rect.angle, 0.0f);
    // The out-of-range colour falls back to a red of 1, and the angle of 1e30 falls back to 0.
    EXPECT_FLOAT_EQ(item->borderColor.red, 1.0f);
    EXPECT_EQ(item->GetEventMessage(MenuItem::ET_CONFIRMED).GetLength(), MenuKeys::MAX_TEXT_LENGTH);
}

// No file exists for Absent, yet the manager returns a registered, empty menu that can be shown.
TEST_F(MenuLoaderTest, AMissingFileGivesAnEmptyMenuAndASecondLoadReadsNothing) {
    Menu* const empty = manager->LoadMenu("Absent", false);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(manager->IsMenuLoaded("Absent", false));
    EXPECT_EQ(empty->GetRootItem()->GetChildCount(), 0u);
    EXPECT_EQ(manager->ShowMenu("Absent", 0, false), empty);

    disc.Write("common/Menu/Screens/OnDisc.xml", R"(<Menu name="OnDisc"><MenuItem name="A" dynamic="true"/></Menu>)");
    Menu* const menu = manager->LoadMenu("OnDisc", false);
    ASSERT_NE(menu->GetItem("A"), nullptr);
    disc.Write("common/Menu/Screens/OnDisc.xml",
               R"(<Menu name="OnDisc"><MenuItem name="A" dynamic="true"/><MenuItem name="B" dynamic="true"/></Menu>)");
    // The second load returns the menu already loaded without reading the rewritten file, so item
    // B never appears.
    EXPECT_EQ(manager->LoadMenu("OnDisc", false), menu);
    EXPECT_EQ(menu->GetItem("B"), nullptr);
}

}  // namespace
