#include "Tools/SampleDisc/SampleBobsledDemo.h"

#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Game/GameElements/Prop.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/SampleDisc/SampleSled.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint32_t SHADOW_SIDE = 64;

void BobsledDemoSetNodes(EditableSplineElement& element, const std::vector<Vector3>& points) {
    EditableSpline& spline = *element.GetSpline();
    spline.RemovePoints(static_cast<int>(spline.GetNodeCount()));
    spline.AddPoints(static_cast<int>(points.size()));
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline.SetPoint(i, points[i]);
    }
}

// The demo's course ends at the first node of the track this far down it: at the demo's speeds
// (a top of about 20 m/s) a good run takes about as long as its preset times.
constexpr float COURSE_LENGTH = 1130.0f;

// The ideal line lies this far above the ice: a sled on it is well within the distance at which
// it gains speed.
constexpr float IDEAL_LINE_HEIGHT = 0.05f;

// The first nodes of the line, as many as the course takes.
std::vector<Vector3> Upper(const std::vector<Vector3>& line) {
    const std::vector<Vector3> track = SampleBobsled::CentreLine();
    float along = 0.0f;
    size_t nodes = 1;
    while (nodes < track.size() && along < COURSE_LENGTH) {
        along += (track[nodes] - track[nodes - 1]).Length();
        ++nodes;
    }
    return {line.begin(), line.begin() + static_cast<std::ptrdiff_t>(nodes)};
}

}  // namespace

std::vector<Vector3> SampleBobsledDemo::CentreLine() { return Upper(SampleBobsled::CentreLine()); }

std::vector<Vector3> SampleBobsledDemo::IdealLine() {
    const std::vector<Vector3> centre = CentreLine();
    const std::vector<Vector3> wide = Upper(SampleBobsled::IdealLine());
    std::vector<Vector3> line;
    for (size_t i = 0; i < centre.size() && i < wide.size(); ++i) {
        Vector3 across = wide[i] - centre[i];
        across.Normalize();
        line.push_back(centre[i] + across * (CHANNEL_RADIUS - IDEAL_LINE_HEIGHT));
    }
    return line;
}

// The state makes the members and the file fills them: plain objects, not ones the file makes.
std::string SampleBobsledDemo::Settings() {
    TextSettingsWriter writer;
    DemoBobSled sled;
    sled.SetName("DemoBobSled");
    sled.modelName = SampleSled::MODEL_SETTING;
    // Sparks off the sides, snow off the back.
    sled.backOffset = Vector3(0.0f, 0.1f, -SNOW_BEHIND);
    sled.leftOffset = Vector3(-SPARKS_BESIDE, 0.1f, 0.0f);
    sled.rightOffset = Vector3(SPARKS_BESIDE, 0.1f, 0.0f);
    writer.AddObject(&sled, false);
    Prop line;
    line.SetName("IdealLineProp");
    writer.AddObject(&line, false);
    EditableSplineElement track;
    track.SetName("RaceTrack");
    BobsledDemoSetNodes(track, CentreLine());
    writer.AddObject(&track, false);
    EditableSplineElement ideal;
    ideal.SetName("IdealLine");
    BobsledDemoSetNodes(ideal, IdealLine());
    writer.AddObject(&ideal, false);
    return writer.GetText();
}

SampleTextures::Picture SampleBobsledDemo::Shadow() {
    SampleTextures::Picture picture{SHADOW_SIDE, SHADOW_SIDE, {}};
    const float half = 0.5f * static_cast<float>(SHADOW_SIDE);
    for (std::uint32_t y = 0; y < SHADOW_SIDE; ++y) {
        for (std::uint32_t x = 0; x < SHADOW_SIDE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            picture.rgba.insert(picture.rgba.end(), {20, 24, 32, static_cast<std::uint8_t>(200.0f * fall)});
        }
    }
    return picture;
}

bool SampleBobsledDemo::Write(const std::filesystem::path& root, std::string& error) {
    const std::string text = Settings();
    const std::filesystem::path file = root / SETTINGS;
    if (!HostFile::MakeParent(file, error) ||
        !HostFile::WriteAll(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error) ||
        !SampleTextures::WriteTga(root, SHADOW, Shadow(), 2, error) ||
        !SampleBobsled::WriteLevels(root, {LEVEL}, CentreLine(), CHANNEL_RADIUS, error)) {
        return false;
    }
    // Idle and fast it judders, slowly and quickly; leaning it rolls into the turn.
    const Gr2ObjectPtr sways[] = {SampleSled::Sway("sled", 0.0f, 0.008f, 0.6f), SampleSled::Sway("sledFast", 0.0f, 0.02f, 0.2f),
                                  SampleSled::Sway("sledRight", SampleSled::LEAN, 0.01f, 0.4f),
                                  SampleSled::Sway("sledLeft", -SampleSled::LEAN, 0.01f, 0.4f)};
    for (std::size_t i = 0; i < std::size(ANIMATIONS); ++i) {
        if (!SampleModels::Save(root, ANIMATIONS[i], sways[i], error)) {
            return false;
        }
    }
    return SampleSled::Write(root, error);
}
