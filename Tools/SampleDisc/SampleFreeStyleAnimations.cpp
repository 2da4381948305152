#include "Tools/SampleDisc/SampleFreeStyleAnimations.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

using FreeStyleAnimationsFloats = ModelBuilder::Floats;

constexpr const char* PLACEMENT_BONE = "bindRig1";
constexpr const char* ROOT_BONE = "bindRig1:bjRoot";
constexpr const char* SET_FOLDERS[SampleFreeStyleAnimations::RIDER_COUNT] = {"Skiing", "Snowboarding"};
constexpr const char* LIBRARY_NAMES[SampleFreeStyleAnimations::RIDER_COUNT] = {"SkiingFreeStyle",
                                                                               "SnowboardFreeStyle"};
// The in-run falls as the sample slope does, this much per metre travelled.
constexpr float SLOPE_FALL = 0.3f;
// Where along the run each stage starts, in metres from the in-run's start: the kicker's foot
// and lip, and where the short and long airs come down.
constexpr float KICKER_FOOT = SampleFreeStyle::KICKER_FOOT_Z - SampleFreeStyle::IN_RUN_START_Z;
constexpr float KICKER_LIP = SampleFreeStyle::KICKER_LIP_Z - SampleFreeStyle::IN_RUN_START_Z;
constexpr float KICKER_HEIGHT = 1.5f;
constexpr float SHORT_TOUCHDOWN = SampleFreeStyle::SHORT_LANDING_Z - SampleFreeStyle::IN_RUN_START_Z;
constexpr float LONG_TOUCHDOWN = SampleFreeStyle::LONG_LANDING_Z - SampleFreeStyle::IN_RUN_START_Z;
constexpr float RUN_OUT = SampleFreeStyle::RUN_OUT;
// The camera's place behind and above the rider's root, and how far it looks down.
constexpr float FREE_STYLE_ANIMATIONS_CAMERA_HEIGHT = 4.5f;
constexpr float FREE_STYLE_ANIMATIONS_CAMERA_DISTANCE = 6.5f;
constexpr float CAMERA_TILT = 0.35f;

// How a clip bends the rider on top of its travel.
enum class Bend { STAND, CROUCH, LEAN, SPREAD, TUCK, TWIST, TUMBLE };

struct SyncPoint {
    float time;
    const char* type;
    std::string data;
};

// A point of the root's travel: the time and the distance along the run and height above
// the in-run's line.
struct Waypoint {
    float time;
    float distance;
    float lift;
};

struct FreeStyleAnimationsClip {
    std::string name;
    float duration;
    Bend bend;
    bool loop;
    std::vector<Waypoint> travel;
    std::vector<SyncPoint> syncPoints;
    // Turns the bend the other way or further: each direction of the prewind leans its own way.
    float sign = 1.0f;
};

FreeStyleAnimationsFloats FreeStyleAnimationsAboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }
FreeStyleAnimationsFloats AboutY(float angle) { return {0, std::sin(angle / 2), 0, std::cos(angle / 2)}; }

// The root travels down the run from the in-run's start: the slope falls towards +z, the way
// the rider faces.
Gr2ObjectPtr RootTrack(const std::vector<Waypoint>& travel) {
    FreeStyleAnimationsFloats knots;
    FreeStyleAnimationsFloats controls;
    for (const Waypoint& point : travel) {
        const float z = SampleFreeStyle::IN_RUN_START_Z + point.distance;
        knots.push_back(point.time);
        controls.insert(controls.end(), {0, -SLOPE_FALL * z + point.lift, z});
    }
    if (knots.size() == 1) {
        return ModelBuilder::TransformTrack(ROOT_BONE, CurveEncoder::D4Constant32f({0, 0, 0, 1}),
                                            CurveEncoder::D3Constant32f({controls[0], controls[1], controls[2]}),
                                            CurveEncoder::DaIdentity(9));
    }
    return ModelBuilder::TransformTrack(ROOT_BONE, CurveEncoder::D4Constant32f({0, 0, 0, 1}),
                                        CurveEncoder::DaK32fC32f(1, knots, controls), CurveEncoder::DaIdentity(9));
}

// The body's bend: the rider's own bones sit one place further down the freestyle skeleton.
std::vector<Gr2ObjectPtr> BendTracks(Bend bend, float d, float a) {
    const auto& b = SampleCharacter::Bones();
    const auto AboutZ = [](float angle) { return SampleCharacter::AboutZ(angle); };
    switch (bend) {
    case Bend::CROUCH:
        return {SampleCharacter::Turning(b[1], d, {FreeStyleAnimationsAboutX(0), FreeStyleAnimationsAboutX(0.6f * a), FreeStyleAnimationsAboutX(0)}),
                SampleCharacter::Turning(b[3], d, {AboutZ(0.2f), AboutZ(0.8f), AboutZ(0.2f)})};
    case Bend::LEAN:
        return {SampleCharacter::Turning(b[1], d, {AboutZ(0), AboutZ(0.3f * a), AboutZ(0.3f * a), AboutZ(0)})};
    case Bend::SPREAD:
        return {SampleCharacter::Turning(b[3], d, {AboutZ(0.1f), AboutZ(1.4f * a)}),
                SampleCharacter::Turning(b[4], d, {AboutZ(-0.1f), AboutZ(-1.4f * a)})};
    case Bend::TUCK:
        return {SampleCharacter::Turning(b[1], d, {FreeStyleAnimationsAboutX(0), FreeStyleAnimationsAboutX(0.9f * a)}),
                SampleCharacter::Turning(b[5], d, {FreeStyleAnimationsAboutX(0), FreeStyleAnimationsAboutX(-1.0f * a)}),
                SampleCharacter::Turning(b[6], d, {FreeStyleAnimationsAboutX(0), FreeStyleAnimationsAboutX(-1.0f * a)})};
    case Bend::TWIST:
        return {SampleCharacter::Turning(b[0], d, {AboutY(0), AboutY(1.57f * a), AboutY(3.14f * a), AboutY(4.71f * a), AboutY(6.28f * a)})};
    case Bend::TUMBLE:
        return {SampleCharacter::Turning(b[0], d, {FreeStyleAnimationsAboutX(0), FreeStyleAnimationsAboutX(1.2f * a), FreeStyleAnimationsAboutX(1.6f * a)})};
    default:
        return {SampleCharacter::Turning(b[1], d, {AboutZ(0), AboutZ(0.05f), AboutZ(0)})};
    }
}

// A flight from the lip that comes down at the touchdown, peaking this high above the line
// between them.
std::vector<Waypoint> Arc(float duration, float touchdown, float peak) {
    std::vector<Waypoint> points;
    constexpr int STEPS = 8;
    const float lipLift = KICKER_HEIGHT;
    for (int i = 0; i <= STEPS; ++i) {
        const float u = static_cast<float>(i) / STEPS;
        const float distance = KICKER_LIP + (touchdown - KICKER_LIP) * u;
        points.push_back({duration * u, distance, lipLift * (1.0f - u) + 4.0f * peak * u * (1.0f - u)});
    }
    return points;
}

std::string FreeStyleAnimationsNumbered(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof(text), pattern, number);
    return text;
}

std::vector<FreeStyleAnimationsClip> MainClips() {
    using A = SampleFreeStyleAnimations;
    std::vector<FreeStyleAnimationsClip> clips{
        {"preRace00", 2.0f, Bend::STAND, true, {{0, 0, 0}}, {}},
        // The riding stance the riders' drive group holds, at the top of the in-run.
        {"drive_0", 2.0f, Bend::CROUCH, true, {{0, 0, 0}}, {}},
        {"warmup_0", A::WARMUP_DURATION, Bend::CROUCH, false, {{0, 0, 0}}, {}},
        {"fail_0",
         A::FAIL_DURATION,
         Bend::TUMBLE,
         false,
         {{0, KICKER_FOOT, 0}, {0.6f, KICKER_LIP, KICKER_HEIGHT}, {A::FAIL_DURATION, KICKER_LIP + RUN_OUT, 0}},
         {{0.7f, "soundEvent", "VoiceOver:FinishBad"}, {0.9f, "animSync", "StartBreak:0.3"},
          {1.3f, "animSync", "StopBreak:0.2"}}},
    };
    for (int p = 0; p < A::PREWIND_PARTS; ++p) {
        const float sign = p % 2 == 0 ? 1.0f : -1.0f;
        clips.push_back({FreeStyleAnimationsNumbered("windup_%i", p), A::WINDUP_DURATION, Bend::LEAN, false,
                         {{0, 0, 0}, {A::WINDUP_DURATION, KICKER_FOOT, 0}},
                         {{1.0f, "animSync", "StartBreak:0.4"}, {2.0f, "animSync", "StopBreak:0.4"}},
                         p == 0 ? 0.0f : sign});
        clips.push_back({FreeStyleAnimationsNumbered("jump_%i", p), A::JUMP_DURATION, Bend::CROUCH, false,
                         {{0, KICKER_FOOT, 0}, {A::JUMP_DURATION, KICKER_LIP, KICKER_HEIGHT}}, {}});
        clips.push_back({FreeStyleAnimationsNumbered("air_0%i_short", p), A::SHORT_AIR_DURATION, Bend::STAND, false,
                         Arc(A::SHORT_AIR_DURATION, SHORT_TOUCHDOWN, 2.0f), {}});
        clips.push_back({FreeStyleAnimationsNumbered("air_0%i_long", p), A::LONG_AIR_DURATION, Bend::STAND, false,
                         Arc(A::LONG_AIR_DURATION, LONG_TOUCHDOWN, 4.0f), {}});
    }
    for (const auto& [length, touchdown, particles] :
         {std::tuple{"short", SHORT_TOUCHDOWN, "ShortLand"}, std::tuple{"long", LONG_TOUCHDOWN, "LongLand"}}) {
        const std::vector<Waypoint> landing{{0, touchdown, 0}, {A::LAND_DURATION, touchdown + RUN_OUT, 0}};
        const std::vector<Waypoint> fall{{0, touchdown, 0}, {A::CRASH_DURATION, touchdown + RUN_OUT / 2, 0}};
        clips.push_back({std::string("land_") + length, A::LAND_DURATION, Bend::CROUCH, false, landing,
                         {{0.05f, "animSync", std::string("OnFireParticles:") + particles},
                          {0.1f, "soundEvent", "WSD_FREESTYLE_LAND"},
                          {0.2f, "animSync", "StartBreak:0.2"},
                          {0.7f, "animSync", "StopBreak:0.3"}}});
        clips.push_back({std::string("crash_") + length, A::CRASH_DURATION, Bend::TUMBLE, false, fall,
                         {{0.05f, "animSync", "CrashHit:1"},
                          {0.1f, "soundEvent", "NonVerbal:CRASH_3"},
                          {0.4f, "animSync", "CrashHit:2"},
                          {0.5f, "animSync", "CrashHitStar"}}});
    }
    return clips;
}

// Tricks 1..8 are held poses (they end in the pose and hold it); 9..12 play through: a spread,
// a tuck, a full twist and a back tuck.
std::vector<FreeStyleAnimationsClip> TrickClips() {
    using A = SampleFreeStyleAnimations;
    constexpr Bend POSES[] = {Bend::SPREAD, Bend::SPREAD, Bend::TUCK, Bend::TUCK};
    constexpr Bend TRICKS[] = {Bend::SPREAD, Bend::TUCK, Bend::TWIST, Bend::TWIST};
    std::vector<FreeStyleAnimationsClip> clips;
    for (int t = 0; t < A::TRICK_COUNT; ++t) {
        const bool pose = t < 8;
        const Bend bend = pose ? POSES[t % 4] : TRICKS[t - 8];
        clips.push_back({FreeStyleAnimationsNumbered("trick%02i", t + 1), pose ? A::POSE_DURATION : A::TRICK_DURATION, bend, false,
                         {}, {}, t % 2 == 0 ? 1.0f : -1.0f});
    }
    return clips;
}

Gr2ObjectPtr FreeStyleAnimationsClipFile(const FreeStyleAnimationsClip& clip) {
    std::vector<Gr2ObjectPtr> tracks = BendTracks(clip.bend, clip.duration, clip.sign);
    if (!clip.travel.empty()) {
        tracks.push_back(RootTrack(clip.travel));
    }
    return SampleCharacter::AnimationFile(SampleCharacter::MODEL_NAME, clip.name.c_str(), clip.duration, tracks);
}

std::string FreeStyleAnimationsNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

void AnimationEntry(XmlDocumentWriter& xml, const FreeStyleAnimationsClip& clip) {
    const std::string file = std::string("<CP>/Characters/Animations/FreeStyle/") + clip.name + ".gr2";
    SampleAnimationLibraries::Element(
        xml, "Animation",
        {{"name", clip.name.c_str()}, {"fileName", file.c_str()}, {"speed", "1"}, {"mode", clip.loop ? "2" : "0"}});
    for (const SyncPoint& point : clip.syncPoints) {
        SampleAnimationLibraries::Leaf(xml, "AnimationSyncPoint",
                                       {{"time", FreeStyleAnimationsNumber(point.time).c_str()},
                                        {"type", point.type},
                                        {"parameter", ""},
                                        {"data", point.data.c_str()}});
    }
    xml.CloseElement();
}

// The wind-up group: the neutral ride first (weighted in), one part per prewind direction.
void WindupGroup(XmlDocumentWriter& xml) {
    SampleAnimationLibraries::Element(xml, "AnimationGroup", {{"name", "windup"}});
    for (int p = 0; p < SampleFreeStyleAnimations::PREWIND_PARTS; ++p) {
        SampleAnimationLibraries::Leaf(
            xml, "AnimationGroupPart",
            {{"sequenceName", FreeStyleAnimationsNumbered("windup_%i", p).c_str()}, {"weight", p == 0 ? "1" : "0"}, {"active", "true"}});
    }
    xml.CloseElement();
}

// The drive group every slope rider looks up when it is built: a freestyle rider never drives
// by it (the clips carry it down the in-run), but a library without it is reported.
void DriveGroup(XmlDocumentWriter& xml) {
    SampleAnimationLibraries::Element(xml, "AnimationGroup", {{"name", SampleFreeStyleAnimations::DRIVE_GROUP}});
    SampleAnimationLibraries::Leaf(xml, "AnimationGroupPart",
                                   {{"sequenceName", "drive_0"}, {"weight", "1"}, {"active", "true"}});
    xml.CloseElement();
}

// The camera films along its bone's -z: turned half round, the bone looks down the run, and
// tipped down so that the rider sits low in the picture with the landing slope beyond.
std::array<float, 4> CameraTurn() {
    const float half = CAMERA_TILT / 2;
    return {0, std::cos(half), std::sin(half), 0};
}

std::vector<ModelBuilder::Bone> MakeBones() {
    // The skeleton's first bone stays where the rider's model is placed: the players take a
    // first bone's travel out of the pose (the races move their riders by it), and the freestyle
    // rider is carried by its clips alone. The rig's root below it carries the travel; the
    // rider's bones hang below the root, two places further on.
    constexpr int ROOT = 1;
    std::vector<ModelBuilder::Bone> bones{{PLACEMENT_BONE, -1, {0, 0, 0}}, {ROOT_BONE, 0, {0, 0, 0}}};
    for (ModelBuilder::Bone bone : SampleRiderAnimations::Bones()) {
        bone.parent = bone.parent < 0 ? ROOT : bone.parent + ROOT + 1;
        bones.push_back(bone);
    }
    // The camera films from behind and above the rider, hung on the root so that no trick
    // moves it; the head bone is where the crash stars circle.
    bones.push_back({"bindRig1:bjCamera", ROOT,
                     {0, FREE_STYLE_ANIMATIONS_CAMERA_HEIGHT, -FREE_STYLE_ANIMATIONS_CAMERA_DISTANCE}, CameraTurn()});
    // "head" is the sample character's third bone.
    bones.push_back({"bindRig1:bjHead", 2 + ROOT + 1, {0, 0.25f, 0}});
    return bones;
}

bool FreeStyleAnimationsWriteTree(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return SampleCharacter::Bytes(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

Gr2ObjectPtr Skeleton() {
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(SampleCharacter::MODEL_NAME, SampleFreeStyleAnimations::Bones());
    Gr2ObjectPtr info = ModelBuilder::FileInfo("skeleton");
    info->Array("Skeletons", {skeleton}).Array("Models", {ModelBuilder::Model(SampleCharacter::MODEL_NAME, skeleton, {})});
    return info;
}

}  // namespace

std::string SampleFreeStyleAnimations::LibraryFile(Rider rider) {
    return std::string("common/Characters/Libraries/") + LIBRARY_NAMES[rider] + ".xml";
}

std::string SampleFreeStyleAnimations::SkeletonFile(Rider rider) {
    return std::string("common/Characters/") + SET_FOLDERS[rider] + "/freestyle/skeleton.gr2";
}

const std::vector<ModelBuilder::Bone>& SampleFreeStyleAnimations::Bones() {
    static const std::vector<ModelBuilder::Bone> bones = MakeBones();
    return bones;
}

std::vector<std::string> SampleFreeStyleAnimations::SequenceNames() {
    std::vector<std::string> names;
    for (const std::vector<FreeStyleAnimationsClip>& clips : {MainClips(), TrickClips()}) {
        for (const FreeStyleAnimationsClip& clip : clips) {
            names.push_back(clip.name);
        }
    }
    names.push_back("windup");
    names.push_back(DRIVE_GROUP);
    return names;
}

bool SampleFreeStyleAnimations::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    for (const std::vector<FreeStyleAnimationsClip>& clips : {MainClips(), TrickClips()}) {
        for (const FreeStyleAnimationsClip& clip : clips) {
            AnimationEntry(xml, clip);
        }
    }
    WindupGroup(xml);
    DriveGroup(xml);
    xml.CloseElement();
    return xml.Finish(document, error);
}

bool SampleFreeStyleAnimations::Write(const std::filesystem::path& root, std::string& error) {
    std::string document;
    if (!Library(document, error)) {
        return false;
    }
    const std::vector<std::uint8_t> bytes(document.begin(), document.end());
    for (int r = 0; r < RIDER_COUNT; ++r) {
        const Rider rider = static_cast<Rider>(r);
        if (!HostFile::Write(root / LibraryFile(rider), bytes, error) ||
            !FreeStyleAnimationsWriteTree(root / SkeletonFile(rider), Skeleton(), error)) {
            return false;
        }
    }
    for (const std::vector<FreeStyleAnimationsClip>& clips : {MainClips(), TrickClips()}) {
        for (const FreeStyleAnimationsClip& clip : clips) {
            if (!FreeStyleAnimationsWriteTree(root / (std::string(CLIP_FOLDER) + clip.name + ".gr2"), FreeStyleAnimationsClipFile(clip), error)) {
                return false;
            }
        }
    }
    return true;
}
