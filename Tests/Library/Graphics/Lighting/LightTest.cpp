#include "Library/Graphics/Lighting/Light.h"
#include "Tests/Library/Graphics/KeySerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Has(const std::vector<std::string>& log, const char* key) {
    return std::find(log.begin(), log.end(), key) != log.end();
}

TEST(Light, ADirectionReadFromSettingsIsMadeUnitLength) {
    Light light;
    KeySerializer reader(false);
    reader.vectors["Direction"] = Vector3(0.0f, -2.0f, 0.0f);
    light.Serialize(&reader, "Sun");
    EXPECT_FLOAT_EQ(light.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(light.direction.y, -1.0f);
    EXPECT_FLOAT_EQ(light.direction.z, 0.0f);
}

TEST(Light, AWrittenDirectionKeepsItsLength) {
    Light light;
    light.direction = Vector3(0.0f, 0.0f, 3.0f);
    KeySerializer writer(true);
    light.Serialize(&writer, "Sun");
    EXPECT_FLOAT_EQ(writer.vectors["Direction"].z, 3.0f);
    EXPECT_FLOAT_EQ(light.direction.z, 3.0f);
}

// The attenuation belongs to lights with a position, the cone to spots only; the type is
// read before them, so the file's own type decides.
TEST(Light, EachTypeReadsItsOwnKeys) {
    struct Case {
        Light::LightType type;
        bool attenuation;
        bool cone;
    };
    const Case cases[] = {
        {Light::LIGHTTYPE_DIRECTIONAL, false, false},
        {Light::LIGHTTYPE_POINT, true, false},
        {Light::LIGHTTYPE_SPOT, true, true},
    };
    for (const Case& c : cases) {
        Light light;
        KeySerializer reader(false);
        reader.ints["Type"] = c.type;
        reader.vectors["Attenuation"] = Vector3(0.5f, 0.25f, 0.125f);
        reader.floats["OuterAngle"] = 0.75f;
        light.Serialize(&reader, "Lamp");
        EXPECT_EQ(light.type, c.type);
        EXPECT_EQ(Has(reader.log, "Attenuation"), c.attenuation) << c.type;
        EXPECT_EQ(light.attenuation.x, c.attenuation ? 0.5f : 1.0f) << c.type;
        EXPECT_EQ(Has(reader.log, "OuterAngle"), c.cone) << c.type;
        EXPECT_EQ(Has(reader.log, "FallOff"), c.cone) << c.type;
        EXPECT_EQ(light.outerAngle, c.cone ? 0.75f : Math::PI * 0.5f) << c.type;
    }
}

TEST(Light, KeysOfASpotInFileOrder) {
    Light light;
    light.SetType(Light::LIGHTTYPE_SPOT);
    KeySerializer writer(true);
    light.Serialize(&writer, "Spot");
    const std::vector<std::string> expected = {"[Light",    "Enabled",    "?Type",      "Type",       "Position",
                                               "Direction", "Ambient",    "Diffuse",    "Specular",   "Range",
                                               "Attenuation", "OuterAngle", "InnerAngle", "FallOff", "]"};
    EXPECT_EQ(writer.log, expected);
}

}  // namespace
