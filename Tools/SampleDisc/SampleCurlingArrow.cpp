#include "Tools/SampleDisc/SampleCurlingArrow.h"

#include "Game/GameElements/GroundIndicator.h"
#include "Game/GameElements/Prop.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Util/String.h"
#include "Tools/Settings/TextBufferFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t ARROW_WIDTH = 64;
constexpr std::uint32_t ARROW_LENGTH = 256;
// In texels: along the picture (0 at the thrower's end) where the head begins, across it (from
// the middle) the shaft's and the head's half widths, and the darker rim inside the outline,
// which keeps the arrow readable on the white ice and on the markings alike.
constexpr float HEAD_START = 170.0f;
constexpr float SHAFT_HALF = 10.0f;
constexpr float HEAD_HALF = 31.0f;
constexpr float RIM = 3.0f;

struct ArrowRgba {
    float r, g, b, a;
};

constexpr ArrowRgba ARROW_FILL{1.0f, 0.55f, 0.05f, 1.0f};
constexpr ArrowRgba ARROW_RIM{0.55f, 0.18f, 0.0f, 1.0f};
constexpr ArrowRgba NO_ARROW{0.0f, 0.0f, 0.0f, 0.0f};

// How far inside the arrow's outline the point lies, in texels (negative outside): the shaft
// and the head overlap, so the deeper of the two counts.
float Inside(float across, float along) {
    const float side = std::fabs(across - 0.5f * ARROW_WIDTH);
    const float shaft = std::min({SHAFT_HALF - side, along, HEAD_START + HEAD_HALF - along});
    const float half = HEAD_HALF * (ARROW_LENGTH - along) / (ARROW_LENGTH - HEAD_START);
    const float head = std::min(half - side, along - HEAD_START);
    return std::max(shaft, head);
}

ArrowRgba Shade(float across, float along) {
    const float inside = Inside(across, along);
    if (inside < 0.0f) {
        return NO_ARROW;
    }
    return inside < RIM ? ARROW_RIM : ARROW_FILL;
}

std::uint8_t ArrowByte(float value) {
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f) + 0.5f);
}

// The mark's block as GroundIndicator::Serialize reads it, its prop's keys at their defaults.
// The indicator itself cannot be made here: it builds its grid on the renderer.
void WriteMark(AsciiSerializer& serializer) {
    Prop prop;
    String texture(SampleCurlingArrow::TEXTURE_SETTING);
    Vector2 dimension = SampleCurlingArrow::SIZE;
    Vector2 offset = SampleCurlingArrow::OFFSET;
    int resolution = GroundIndicator::GRID_VERTICES;
    float minOpacity = 0.7f;
    float maxOpacity = 1.0f;
    float blinkSpeed = 4.0f;
    serializer.Section(GroundIndicator::CLASS_NAME, SampleCurlingArrow::MEMBER_NAME);
    prop.Serialize(&serializer, SampleCurlingArrow::MEMBER_NAME);
    serializer.Hint("filename", "");
    serializer.Update("Texture", texture);
    serializer.Update("Dimension", &dimension);
    serializer.Update("ResolutionX", &resolution);
    serializer.Update("ResolutionY", &resolution);
    serializer.Update("Offset", &offset);
    serializer.Update("MinOpacity", &minOpacity);
    serializer.Update("MaxOpacity", &maxOpacity);
    serializer.Update("BlinkSpeed", &blinkSpeed);
    serializer.SectionEnd();
}

}  // namespace

SampleTextures::Picture SampleCurlingArrow::Picture() {
    SampleTextures::Picture picture{ARROW_WIDTH, ARROW_LENGTH, {}};
    for (std::uint32_t y = 0; y < ARROW_LENGTH; ++y) {
        for (std::uint32_t x = 0; x < ARROW_WIDTH; ++x) {
            const ArrowRgba c = Shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            picture.rgba.insert(picture.rgba.end(), {ArrowByte(c.r), ArrowByte(c.g), ArrowByte(c.b), ArrowByte(c.a)});
        }
    }
    return picture;
}

std::string SampleCurlingArrow::SettingsBlock() {
    TextBufferFile file;
    const std::string head = std::string("# ------------------------------------------------ ") + MEMBER_NAME +
                             "\nOBJECT START\nclass type: \"" + GroundIndicator::CLASS_NAME + "\"\n";
    file.Write(head.data(), static_cast<unsigned int>(head.size()));
    AsciiSerializer serializer(&file, true);
    WriteMark(serializer);
    return file.GetText();
}

bool SampleCurlingArrow::Write(const std::filesystem::path& root, std::string& error) {
    return SampleTextures::WriteTga(root, TEXTURE_FILE, Picture(), 2, error);
}
