#include "Tools/SampleDisc/SampleBiathlon.h"

#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Events/DisciplineType.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/GameElements/Prop.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Picture = SampleTextures::Picture;
constexpr int TARGETS = BiathlonShootingArea::TARGET_COUNT;
constexpr float FRAME_WIDTH = 1.8f;
constexpr float FRAME_HEIGHT = 0.5f;
// The board stands a little behind the targets' plane, and the backstop's face on that plane,
// so that the shot marks lie in front of the board.
constexpr float BOARD_SETBACK = 0.02f;
constexpr float WHEEL_SIZE = 0.4f;
constexpr float PLATE_SIZE = 0.24f;
// A hit plate stands just in front of its target.
constexpr float PLATE_LEAD = 0.03f;

// A winter sun high over the course, a little to the side: the course circles, so the chase
// view sees the skier lit from every side in turn, and the snow's glare (the ambient) keeps
// his shaded side from going black.
void AddSun(TextSettingsWriter& writer) {
    Light sun;
    sun.SetName("Light");
    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    Vector3 direction(0.35f, -0.8f, 0.45f);
    direction.Normalize();
    sun.direction = direction;
    sun.SetAmbient(Color(0.55f, 0.58f, 0.64f, 1.0f));
    sun.SetDiffuse(Color(0.9f, 0.88f, 0.82f, 1.0f));
    writer.AddObject(&sun, false);
}

// A picture of one colour with shapes painted over it by the function of (u, v) in 0..1.
template <typename Paint>
Picture Painted(std::uint32_t width, std::uint32_t height, Paint paint) {
    Picture picture{width, height, {}};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const std::array<std::uint8_t, 4> texel = paint(u, v);
            picture.rgba.insert(picture.rgba.end(), texel.begin(), texel.end());
        }
    }
    return picture;
}

using Texel = std::array<std::uint8_t, 4>;
constexpr Texel WHITE{240, 240, 240, 255};
constexpr Texel BLACK{20, 20, 24, 255};
constexpr Texel CLEAR{0, 0, 0, 0};

float Distance(float u, float v, float cu, float cv, float aspect) {
    return std::hypot((u - cu) * aspect, v - cv);
}

// White, with the five targets black where they hang: the white plate that covers a hit target
// shows against them.
Picture FramePicture() {
    const float aspect = FRAME_WIDTH / FRAME_HEIGHT;
    const float radius = SampleBiathlon::TARGET_RADIUS / FRAME_HEIGHT;
    return Painted(144, 40, [&](float u, float v) {
        for (int i = 0; i < TARGETS; ++i) {
            const float cu = 0.5f + SampleBiathlon::TargetPosition(i).x / FRAME_WIDTH;
            if (Distance(u, v, cu, 0.5f, aspect) < radius) {
                return BLACK;
            }
        }
        return WHITE;
    });
}

// The props are drawn without blending: a card's corners show. The plate is white all over, as
// the board before which it stands.
Picture PlatePicture() {
    return Painted(16, 16, [](float, float) { return WHITE; });
}

// Weathered boards laid across, a darker seam between each two.
Picture BackstopPicture() {
    constexpr float BOARDS = 12.0f;
    return Painted(32, 64, [](float u, float v) {
        const float across = v * BOARDS;
        const bool seam = across - std::floor(across) < 0.12f;
        const int grain = static_cast<int>(10.0f * std::sin(u * 37.0f + across * 3.0f));
        return seam ? Texel{60, 42, 28, 255}
                    : Texel{static_cast<std::uint8_t>(118 + grain), static_cast<std::uint8_t>(86 + grain),
                            static_cast<std::uint8_t>(56 + grain / 2), 255};
    });
}

// A grey disc with six dark marks round its rim, the first red, on a dark mounting plate.
Picture WheelPicture() {
    return Painted(64, 64, [](float u, float v) {
        const float r = Distance(u, v, 0.5f, 0.5f, 1.0f);
        if (r > 0.5f) {
            return Texel{50, 40, 32, 255};
        }
        for (int i = 0; i < BiathlonWheel::POSITIONS; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / BiathlonWheel::POSITIONS;
            if (Distance(u, v, 0.5f + 0.35f * std::sin(a), 0.5f - 0.35f * std::cos(a), 1.0f) < 0.07f) {
                return i == 0 ? Texel{200, 30, 30, 255} : BLACK;
            }
        }
        return Texel{150, 150, 155, 255};
    });
}

Vector3 Placed(const Matrix4& placement, const Vector3& local) { return placement * local; }

Matrix4 PlacedAt(const Matrix4& placement, const Vector3& local) {
    Matrix4 placed = placement;
    const Vector3 at = Placed(placement, local);
    placed.SetTranslation(at.x, at.y, at.z);
    return placed;
}

// The props name their files under "<CP>" in place of the disc's "common".
void Model(Prop& prop, const char* file) {
    prop.modelName = ("<CP>" + std::string(file).substr(std::string("common").size())).c_str();
}

}  // namespace

Vector3 SampleBiathlon::TargetPosition(int index) {
    return Vector3(TARGET_SPACING * static_cast<float>(index - TARGETS / 2), TARGET_HEIGHT, TARGET_DISTANCE);
}

std::string SampleBiathlon::RangeSettings(const Matrix4& placement) {
    TextSettingsWriter writer;
    BiathlonShootingArea area;
    area.SetName(AREA_NAME);
    area.matrix = placement;
    area.targetRadius = TARGET_RADIUS;
    area.decalSize = SHOT_MARK_SIZE;
    for (int i = 0; i < TARGETS; ++i) {
        area.targets[i].position = Placed(placement, TargetPosition(i));
    }
    // The box that catches the misses is the wall's face, all of it: a smaller box left the
    // wall's low part and its sides without a mark.
    area.shootingAreaBox.Set(PlacedAt(placement, Vector3(0.0f, 0.5f * (BACKSTOP_FOOT + BACKSTOP_TOP),
                                                         TARGET_DISTANCE + BiathlonShootingArea::BACKSTOP_DEPTH)),
                             Vector3(0.5f * BACKSTOP_WIDTH, 0.5f * (BACKSTOP_TOP - BACKSTOP_FOOT),
                                     BiathlonShootingArea::BACKSTOP_DEPTH));
    // The plate's hinge runs along the target's foot: down, the plate lies flat there, out of
    // the shooter's sight; up, it covers the target.
    area.clapOffset = placement.GetDir() * -PLATE_LEAD + placement.GetUp() * (-0.5f * PLATE_SIZE);
    for (Prop* plate : area.shootingClap) {
        Model(*plate, PLATE_MODEL);
    }
    Model(*area.wheel, WHEEL_MODEL);
    area.wheel->SetMatrix(PlacedAt(placement, Vector3(1.2f, TARGET_HEIGHT, TARGET_DISTANCE)));
    writer.AddObject(&area, true);
    Prop frame;
    frame.SetName(FRAME_NAME);
    Model(frame, FRAME_MODEL);
    frame.SetMatrix(PlacedAt(placement, Vector3(0.0f, TARGET_HEIGHT, TARGET_DISTANCE + BOARD_SETBACK)));
    writer.AddObject(&frame, true);
    Prop backstop;
    backstop.SetName(BACKSTOP_NAME);
    Model(backstop, BACKSTOP_MODEL);
    backstop.SetMatrix(PlacedAt(placement, Vector3(0.0f, 0.5f * (BACKSTOP_FOOT + BACKSTOP_TOP),
                                                   TARGET_DISTANCE + BACKSTOP_SETBACK)));
    writer.AddObject(&backstop, true);
    return writer.GetText();
}

// The range's cameras: over the shoulder, turning from the stand to the targets; the chase
// camera behind and above the skier, low and far at speed, in front for the look back.
std::string SampleBiathlon::DisciplineSettings() {
    TextSettingsWriter writer;
    BiathlonInputSettings input;
    input.SetName(BiathlonInputSettings::MEMBER_NAME);
    writer.AddObject(&input, false);
    BiathlonLogic::Settings race;
    race.SetName(BiathlonLogic::SETTINGS_MEMBER);
    writer.AddObject(&race, false);
    BiathlonSkiingCameraController chase(nullptr);
    chase.SetName("CameraControllerSkiing");
    chase.cameraOffset = Vector3(0.0f, 3.0f, -5.0f);
    chase.cameraOffsetFast = Vector3(0.0f, 2.0f, -7.0f);
    chase.frontCameraOffset = Vector3(0.0f, 1.5f, 5.0f);
    chase.lookAtOffset = Vector3(0.0f, 1.0f, 0.0f);
    writer.AddObject(&chase, false);
    BiathlonShootingCameraController aim(nullptr);
    aim.SetName("CameraControllerShooting");
    aim.cameraOffset = Vector3(0.4f, 1.7f, -1.2f);
    aim.lookAtOffsetStart = Vector3(0.0f, 1.3f, 5.0f);
    aim.lookAtOffsetAiming = Vector3(0.0f, TARGET_HEIGHT, TARGET_DISTANCE);
    writer.AddObject(&aim, false);
    return writer.GetText();
}

std::string SampleBiathlon::Settings() {
    TextSettingsWriter writer;
    ShootingCrosshair crosshair;
    crosshair.SetName("Crosshair");
    writer.AddObject(&crosshair, false);
    // The skis touch the snow behind and ahead of the boots (the first two give the skier's
    // heading) and either side of them.
    BiathlonSkiingCharacterController skier(nullptr, nullptr, nullptr, nullptr, nullptr);
    skier.SetName("SkiingController");
    skier.contactPointOffsets[0] = Vector3(0.0f, 0.0f, -0.8f);
    skier.contactPointOffsets[1] = Vector3(0.0f, 0.0f, 0.8f);
    skier.contactPointOffsets[2] = Vector3(-0.2f, 0.0f, 0.0f);
    skier.contactPointOffsets[3] = Vector3(0.2f, 0.0f, 0.0f);
    writer.AddObject(&skier, false);
    AddSun(writer);
    return writer.GetText();
}

// A dark hole with a soft rim.
Picture SampleBiathlon::ShotMark() {
    return Painted(16, 16, [](float u, float v) {
        const float r = Distance(u, v, 0.5f, 0.5f, 1.0f);
        const float alpha = r < 0.25f ? 1.0f : std::max(0.0f, 1.0f - (r - 0.25f) * 4.0f);
        return Texel{30, 25, 20, static_cast<std::uint8_t>(255.0f * alpha)};
    });
}

Picture SampleBiathlon::Crosshair(bool loaded) {
    const Texel ink = loaded ? Texel{230, 40, 40, 255} : Texel{170, 170, 170, 200};
    return Painted(64, 64, [&](float u, float v) {
        const float r = Distance(u, v, 0.5f, 0.5f, 1.0f);
        const bool ring = std::fabs(r - 0.4f) < 0.03f;
        const bool hair = (std::fabs(u - 0.5f) < 0.02f || std::fabs(v - 0.5f) < 0.02f) && r > 0.12f && r < 0.48f;
        return ring || hair ? ink : CLEAR;
    });
}

Gr2ObjectPtr SampleBiathlon::Card(const std::string& fileName, float width, float height, bool flat,
                                  const Picture& picture) {
    const Gr2ObjectPtr texture = ModelBuilder::Texture(fileName + ".tga", static_cast<int>(picture.width),
                                                       static_cast<int>(picture.height), picture.rgba);
    const Gr2ObjectPtr material =
        ModelBuilder::Material(fileName, texture, {{"Diffuse Color", ModelBuilder::Material(fileName + ".tga", texture, {})}});
    std::vector<Gr2ObjectPtr> vertices;
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    for (const float side : {1.0f, -1.0f}) {
        const float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const float x = side * corners[i][0];
            const std::vector<float> position =
                flat ? std::vector<float>{x, 0.0f, corners[i][1] - h} : std::vector<float>{x, corners[i][1], 0.0f};
            const std::vector<float> normal = flat ? std::vector<float>{0, side, 0} : std::vector<float>{0, 0, side};
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", position},
                                                     {"Normal", normal},
                                                     {"TextureCoordinates0", {uvs[i][0], uvs[i][1]}}}));
        }
    }
    const Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    const Gr2ObjectPtr topology = ModelBuilder::Topology({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, {{{0, 0, 4}}});
    const Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(fileName, {ModelBuilder::Bone{fileName, -1, {0, 0, 0}}});
    const Gr2ObjectPtr mesh = ModelBuilder::Mesh(fileName, vertexData, topology, {material}, {fileName});
    return ModelBuilder::OneMeshFile(fileName, fileName, texture, material, skeleton, vertexData, topology, mesh);
}

bool SampleBiathlon::Write(const std::filesystem::path& root, std::string& error) {
    return HostFile::WriteText(root / SETTINGS, Settings(), error) &&
           HostFile::WriteText(root / DISCIPLINE_SETTINGS, DisciplineSettings(), error) &&
           SampleCutscenes::AppendToEventFiles(
               root, DISCIPLINE_BIATHLON,
               RangeSettings(SampleBiathlonLevel::RangePlacement()) + SampleBiathlonLevel::CourseSettings(), error) &&
           SampleBiathlonLevel::Write(root, error) &&
           SampleModels::Save(root, FRAME_MODEL,
                              Card("biathlon_target_frame", FRAME_WIDTH, FRAME_HEIGHT, false, FramePicture()), error) &&
           SampleModels::Save(root, PLATE_MODEL, Card("biathlon_plate", PLATE_SIZE, PLATE_SIZE, true, PlatePicture()),
                              error) &&
           SampleModels::Save(root, WHEEL_MODEL, Card("biathlon_wheel", WHEEL_SIZE, WHEEL_SIZE, false, WheelPicture()),
                              error) &&
           SampleModels::Save(root, BACKSTOP_MODEL,
                              Card("biathlon_backstop", BACKSTOP_WIDTH, BACKSTOP_TOP - BACKSTOP_FOOT, false,
                                   BackstopPicture()),
                              error) &&
           SampleTextures::WriteTga(root, SHOT_TEXTURE, ShotMark(), 2, error) &&
           SampleTextures::WriteTga(root, CROSSHAIR, Crosshair(true), 2, error) &&
           SampleTextures::WriteTga(root, CROSSHAIR_EMPTY, Crosshair(false), 2, error);
}
