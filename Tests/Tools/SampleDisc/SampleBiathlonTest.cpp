#include "Tools/SampleDisc/SampleBiathlon.h"

#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The course is lit: the discipline's light, as the state makes it before its settings are
// read, comes from above with an ambient that keeps the skier's shaded side from going black.
TEST(SampleBiathlon, TheCoursesSunShinesFromAboveAndTheSnowsGlareLightsTheShade) {
    Light light;
    Cast cast(String("Biathlon"), String(""), Cast::GROUP_GAMESTATE);
    cast.AddMember(&light, "Light", false, false);
    const std::string text = SampleBiathlon::Settings();
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    EXPECT_TRUE(light.enabled);
    EXPECT_EQ(light.type, Light::LIGHTTYPE_DIRECTIONAL);
    EXPECT_LT(light.direction.y, -0.5f);
    // Not straight down: faces and flanks catch the sun too.
    EXPECT_GT(light.direction.x * light.direction.x + light.direction.z * light.direction.z, 0.1f);
    for (const float shade : {light.ambient.red, light.ambient.green, light.ambient.blue}) {
        EXPECT_GT(shade, 0.4f);
    }
    EXPECT_GT(light.diffuse.red + light.diffuse.green + light.diffuse.blue,
              light.ambient.red + light.ambient.green + light.ambient.blue);
}

}  // namespace
