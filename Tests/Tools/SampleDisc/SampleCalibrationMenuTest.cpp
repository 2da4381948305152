#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tests/Tools/SampleDisc/SampleMenuTag.h"
#include "Tools/SampleDisc/SampleCalibrationMenu.h"
#include "Tools/SampleDisc/SampleMenuXml.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The first start tag of the document with that class and name; empty when there is none.
std::string CalibrationMenuTag(const std::string& document, const std::string& className, const std::string& name) {
    std::smatch found;
    const std::regex tag("<" + className + "\\s[^>]*name=\"" + name + "\"[^>]*>");
    return std::regex_search(document, found, tag) ? found.str() : std::string();
}

// The board's connect box opens over the options: the screen under it is dimmed, the box is
// laid on an opaque backing, and it stands below the options' title bar instead of over it.
TEST(SampleCalibrationMenu, TheBoxDimsTheScreenAndStandsBelowItsTitleBar) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(folder.Path(), error)) << error;
    const std::string box = SampleCalibrationMenu::MenuXml();
    const std::string options =
        TempFolder::ReadFile(folder.Path() / SampleMenuXml::SCREENS_FOLDER / "OptionsMenu.xml");

    const std::string dimTag = CalibrationMenuTag(box, "MenuOverlay", "Dim");
    ASSERT_FALSE(dimTag.empty());
    EXPECT_LT(box.find(dimTag), box.find("name=\"RatioKeeper\""));
    // Stretched over the whole screen.
    EXPECT_NE(dimTag.find("Size=\"0,0,1024,576\""), std::string::npos) << dimTag;
    EXPECT_NE(dimTag.find("Width=\"2\" Height=\"2\""), std::string::npos) << dimTag;

    MenuImage backing;
    const std::string backingTag = CalibrationMenuTag(box, "MenuImage", "Backing");
    ASSERT_FALSE(backingTag.empty());
    ReadMenuTag(backing, backingTag);
    EXPECT_EQ(backing.color.alpha, 1.0f);

    MenuItem group;
    MenuImage title;
    const std::string groupTag = CalibrationMenuTag(box, "MenuGroup", "RatioKeeper");
    const std::string titleTag = CalibrationMenuTag(options, "MenuImage", "Title");
    ASSERT_FALSE(groupTag.empty());
    ASSERT_FALSE(titleTag.empty());
    ReadMenuTag(group, groupTag);
    ReadMenuTag(title, titleTag);
    EXPECT_GE(group.rect.rect.y, title.rect.rect.y + title.rect.rect.height);
}

}  // namespace
