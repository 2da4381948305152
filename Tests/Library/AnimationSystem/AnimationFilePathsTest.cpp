#include "Library/Graphics/Granny/GrannyAssetLoader.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AnimationFilePaths = AnimationTestSetup;

struct LibraryPathCase {
    const char* what;
    const char* fileName;
    bool ownScene;  // the library loads into a scene of its own, else into the runtime's (null)
    float duration;
};

// A library's animations load by the same rules as every other animation: from the platform
// folder's file only (the fixture keeps only the common folder's copy of "Common.gr2"), and a
// null scene stands for the runtime's own instead of loading nothing.
TEST_F(AnimationFilePaths, LibraryAnimationsLoadByThePlatformRulesIntoTheGivenOrTheRuntimesScene) {
    Put("common/Animations/Common.gr2", Write(AnimationOnly("Common")));
    const LibraryPathCase cases[] = {
        {"platform file, own scene", "<CP>/Animations/Idle.gr2", true, 1.0f},
        {"platform file, null scene", "<CP>/Animations/Move.gr2", false, 1.0f},
        {"common file only", "<CP>/Animations/Common.gr2", true, 0.0f},
    };
    for (const LibraryPathCase& c : cases) {
        Put("common/Characters/Libraries/Paths.xml",
            Text(std::string(R"(<AnimationLibrary><Animation name="A" fileName=")") + c.fileName +
                 R"(" speed="1"/></AnimationLibrary>)"));
        GrannyScene own;
        AnimationLibrary library("Paths");
        ASSERT_TRUE(library.Load("<CP>/Characters/Libraries/Paths.xml", c.ownScene ? &own : nullptr)) << c.what;
        Animation* animation = library.GetSequence<Animation>("A");
        ASSERT_NE(animation, nullptr) << c.what;
        EXPECT_FLOAT_EQ(animation->GetTotalTime(), c.duration) << c.what;
        const String platformPath = GrannyAssetLoader::PlatformPath(c.fileName);
        GrannyScene* expected = c.ownScene ? static_cast<GrannyScene*>(&own) : granny;
        EXPECT_EQ(expected->GetLoadedGrannyFile(platformPath.c_str()) != nullptr, c.duration > 0.0f) << c.what;
    }
}

}  // namespace
