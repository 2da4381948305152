/*
 * Checks that the SC queries report English, 16:9, interlaced and a ready status by default, and
 * that each host settings record passed to SCSetHostSettings is answered back, with unknown values
 * mapped to fixed fallbacks. Teardown reinstalls a default-constructed host record, so no case
 * leaves its settings to the next.
 */
#include "Console/sc/SC.h"

#include <gtest/gtest.h>

namespace {

class SCTest : public testing::Test {
protected:
    void TearDown() override { SCSetHostSettings(SCHostSettings()); }
};

TEST_F(SCTest, DefaultsAreEnglishWideInterlacedAndReady) {
    EXPECT_EQ(SCGetLanguage(), SC_LANG_ENGLISH);
    EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_16x9);
    EXPECT_EQ(SCGetProgressiveMode(), 0);
    EXPECT_EQ(SCCheckStatus(), SC_STATUS_READY);
}

struct SettingsCase {
    SCHostSettings set;
    u8 language;
    u8 aspect;
    u8 progressive;
};

// Inherits the fixture so that each parameterised case gets the same teardown reset.
class SCSettingsTest : public SCTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SCSettingsTest, AnswersTheHostRecord) {
    SCSetHostSettings(GetParam().set);
    EXPECT_EQ(SCGetLanguage(), GetParam().language);
    EXPECT_EQ(SCGetAspectRatio(), GetParam().aspect);
    EXPECT_EQ(SCGetProgressiveMode(), GetParam().progressive);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SCSettingsTest,
    testing::Values(SettingsCase{{SC_LANG_DUTCH, SC_ASPECT_RATIO_4x3, 1}, SC_LANG_DUTCH, SC_ASPECT_RATIO_4x3, 1},
                    SettingsCase{{SC_LANG_GERMAN, SC_ASPECT_RATIO_16x9, 0}, SC_LANG_GERMAN, SC_ASPECT_RATIO_16x9, 0},
                    // Unknown values fall back to English, 4:3 and progressive on.
                    SettingsCase{{0, 7, 2}, SC_LANG_ENGLISH, SC_ASPECT_RATIO_4x3, 1},
                    SettingsCase{{7, 2, 0}, SC_LANG_ENGLISH, SC_ASPECT_RATIO_4x3, 0}));

}  // namespace
