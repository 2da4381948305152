/*
 * Reading and writing a light through a KeySerializer is checked here. Each test builds a fresh
 * Light and a serializer whose maps either supply values or capture them. The serializer's log
 * records the keys asked for, in order. Reading makes the direction unit length, while writing
 * keeps it as it is. The type read decides which attenuation and cone keys follow, and a type
 * outside the three adds one error and reads as directional.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Tests/Library/Graphics/KeySerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// True when the serializer's log holds the key. A read logs each key it asks for, whether or not
// the reader's maps hold a value for it, as FallOff shows.
bool Has(const std::vector<std::string>& log, const char* key) {
    return std::find(log.begin(), log.end(), key) != log.end();
}

// (0, -2, 0) has length 2, so dividing it out gives (0, -1, 0).
TEST(Light, ADirectionReadFromSettingsIsMadeUnitLength) {
    Light light;
    KeySerializer reader(false);
    reader.vectors["Direction"] = Vector3(0.0f, -2.0f, 0.0f);
    light.Serialize(&reader, "Sun");
    EXPECT_FLOAT_EQ(light.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(light.direction.y, -1.0f);
    EXPECT_FLOAT_EQ(light.direction.z, 0.0f);
}

// Writing changes neither the light's direction nor the value written: a length of 3 stays 3.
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
    // The key groups each type is expected to ask for.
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
        // Every case offers attenuation and an outer angle. Types that do not read them keep the
        // constructed attenuation x of 1 and outer angle of PI / 2.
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

// A type that is none of the three would read keys of no light: it is reported and the light
// is read as a directional one.
TEST(Light, AnUnknownTypeIsReportedAndReadAsDirectional) {
    // Values just below, just above and well past the three types; each read adds exactly one
    // error and reads no attenuation.
    for (const int unknown : {-1, 3, 4, 1000}) {
        Light light;
        KeySerializer reader(false);
        reader.ints["Type"] = unknown;
        const int errors = Debug::Instance()->GetErrorCount();
        light.Serialize(&reader, "Lamp");
        EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1) << unknown;
        EXPECT_EQ(light.type, Light::LIGHTTYPE_DIRECTIONAL) << unknown;
        EXPECT_FALSE(Has(reader.log, "Attenuation")) << unknown;
    }
    // A known type, read the same way, adds no error.
    Light spot;
    KeySerializer reader(false);
    reader.ints["Type"] = Light::LIGHTTYPE_SPOT;
    const int errors = Debug::Instance()->GetErrorCount();
    spot.Serialize(&reader, "Lamp");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    EXPECT_EQ(spot.type, Light::LIGHTTYPE_SPOT);
}

// A spot as constructed: a quarter turn's outer cone, no inner cone, a linear fall-off.
TEST(Light, ASpotWritesTheDefaultCone) {
    Light light;
    light.SetType(Light::LIGHTTYPE_SPOT);
    KeySerializer writer(true);
    light.Serialize(&writer, "Spot");
    // 1.5707964 is PI / 2 as a float, the outer angle a light is constructed with.
    EXPECT_FLOAT_EQ(writer.floats["OuterAngle"], 1.5707964f);
    EXPECT_EQ(writer.floats["InnerAngle"], 0.0f);
    EXPECT_EQ(writer.floats["FallOff"], 1.0f);
    EXPECT_EQ(writer.floats["Range"], 100.0f);
    EXPECT_EQ(writer.vectors["Attenuation"], Vector3(1.0f, 0.0f, 0.0f));
}

// The block opens with "[Light" and closes with "]". "?Type" is logged before "Type", and the
// attenuation and cone keys follow Range.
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
