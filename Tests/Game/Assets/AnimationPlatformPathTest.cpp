#include "Game/Assets/AssetManager.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

namespace {

using AnimationPlatformPathTest = GrannyFileSetup;

// Models fall back to the common folder; animations are read from the platform folder only, so
// an animation that exists in the common folder alone is not loaded at all.
TEST_F(AnimationPlatformPathTest, AnAnimationOnlyInTheCommonFolderIsNotLoaded) {
    Put("common/Animations/Lean.gr2", Write(AnimationOnly("Lean")));
    Put("wii/Animations/Wave.gr2", Write(AnimationOnly("Wave")));
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"<CP>/Animations/Lean.gr2", false}, {"<CP>/Animations/Wave.gr2", true}};
    for (const auto& c : cases) {
        const int files = granny->GetFileCount();
        EXPECT_EQ(AssetManager::LoadGrannyAnimation(c.name, nullptr, nullptr) != nullptr, c.loads) << c.name;
        EXPECT_EQ(granny->GetFileCount(), files + (c.loads ? 1 : 0)) << c.name;
    }
}

}  // namespace
