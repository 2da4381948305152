#include "Tools/SampleDisc/SampleRiderAnimations.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/SampleDisc/SampleCeremony.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <cstdio>

namespace {

using RiderAnimationsFloats = ModelBuilder::Floats;

// How a clip bends the character.
enum class Motion {
    // The spine sweeps from one side to the other: the drive groups' lean.
    LEAN,
    // The arms pump back and forth: riding hard.
    PUMP,
    // The body tips forward and stays down: a crash.
    TUMBLE,
    // The body crouches and rises: starts, hops, jumps and landings.
    CROUCH,
    // The body jolts sideways and back: bounces off obstacles.
    JOLT,
    // A jolt that also throws the rider back along its track (root motion of the pelvis).
    KNOCK_BACK,
    // Both arms go up over the head and stay there: a good finish.
    CHEER,
    // The head sinks and the shoulders drop: a bad finish.
    SLUMP,
};

struct RiderAnimationsClip {
    const char* name;
    float duration;
    Motion motion;
    bool loop;
    // Turns the motion's angles the other way (the tube's reversed ride).
    float sign = 1.0f;
};

constexpr const char* CHARACTER_FOLDERS[SampleRiderAnimations::RIDER_COUNT] = {"Skiing", "Snowboarding", "Sledding",
                                                                               "Tuberacing"};
constexpr const char* RIDER_ANIMATIONS_LIBRARY_NAMES[SampleRiderAnimations::RIDER_COUNT] = {"Skiing", "Snowboarding", "Sledding",
                                                                           "Toboggan"};

RiderAnimationsFloats RiderAnimationsAboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }

const std::vector<RiderAnimationsClip>& RaceClips() {
    static const std::vector<RiderAnimationsClip> clips{
        {"driveSlow", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 0.6f},
        {"driveMid", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 0.8f},
        {"driveFast", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 1.0f},
        {"rideHardSlow", 1.2f, Motion::PUMP, true, 0.5f},
        {"rideHardMid", 1.0f, Motion::PUMP, true, 0.8f},
        {"rideHardFast", 0.8f, Motion::PUMP, true, 1.0f},
        {"rideStart", SampleRiderAnimations::START_DURATION, Motion::CROUCH, false},
        {"crashFast", 1.5f, Motion::TUMBLE, false},
        {"crashSlow", 2.0f, Motion::TUMBLE, false, 0.7f},
        {"reset", 1.2f, Motion::CROUCH, false},
        {"bunnyHop", 0.6f, Motion::CROUCH, false},
        {"jumpStartLargeActive", 0.5f, Motion::CROUCH, false},
        {"jumpMiddleLargeActive", 0.8f, Motion::CROUCH, true, 0.5f},
        {"jumpEndLargeActive", 0.6f, Motion::CROUCH, false},
        {"jumpStartLargePassive", 0.4f, Motion::CROUCH, false},
        {"jumpMiddleLargePassive", 0.8f, Motion::CROUCH, true, 0.5f},
        {"jumpEndLargePassive", 0.6f, Motion::CROUCH, false},
        {"jumpStartSmall", 0.3f, Motion::CROUCH, false, 0.5f},
        {"jumpMiddleSmall", 0.6f, Motion::CROUCH, true, 0.3f},
        {"jumpEndSmall", 0.4f, Motion::CROUCH, false, 0.5f},
    };
    return clips;
}

const std::vector<RiderAnimationsClip>& SlalomClips() {
    static const std::vector<RiderAnimationsClip> clips{
        {"driveSlalomSlow", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 0.7f},
        {"driveSlalomMid", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 0.9f},
        {"driveSlalomFast", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, 1.2f},
    };
    return clips;
}

const std::vector<RiderAnimationsClip>& SledClips() {
    static const std::vector<RiderAnimationsClip> clips{{"bounce", 0.7f, Motion::KNOCK_BACK, false}};
    return clips;
}

const std::vector<RiderAnimationsClip>& TubeClips() {
    static const std::vector<RiderAnimationsClip> clips{
        {"driveForward", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false},
        {"driveReverse", SampleRiderAnimations::DRIVE_DURATION, Motion::LEAN, false, -1.0f},
        {"rideHard", 1.0f, Motion::PUMP, true},
        {"rideHardReverse", 1.0f, Motion::PUMP, true, -1.0f},
        {"rideStart", SampleRiderAnimations::START_DURATION, Motion::CROUCH, false},
        {"crashFast", 1.5f, Motion::TUMBLE, false},
        {"crashReverse", 1.5f, Motion::TUMBLE, false, -1.0f},
        {"reset", 1.2f, Motion::CROUCH, false},
        {"bounceFront", 0.7f, Motion::JOLT, false},
        {"bounceRear", 0.7f, Motion::JOLT, false, -1.0f},
    };
    return clips;
}

// The post-race scene shows every rider with one of these, by how the race went. Played once,
// each holds its last pose while the scene's camera glides past.
const std::vector<RiderAnimationsClip>& FinishClips() {
    static const std::vector<RiderAnimationsClip> clips{
        {"finishGood", SampleRiderAnimations::FINISH_DURATION, Motion::CHEER, false},
        {"finishBad", SampleRiderAnimations::FINISH_DURATION, Motion::SLUMP, false},
    };
    return clips;
}

std::vector<const std::vector<RiderAnimationsClip>*> ClipsOf(SampleRiderAnimations::Rider rider) {
    switch (rider) {
    case SampleRiderAnimations::SNOWBOARDER:
        return {&RaceClips(), &SlalomClips(), &FinishClips()};
    case SampleRiderAnimations::SLEDDER:
        return {&RaceClips(), &SledClips(), &FinishClips()};
    case SampleRiderAnimations::TUBE:
        return {&TubeClips(), &FinishClips()};
    default:
        return {&RaceClips(), &FinishClips()};
    }
}

// The sled's and the tube's riders sit: the hips this far down, on the seat, the legs stretched
// out ahead (+z, where the body bends forward) and a little up.
constexpr float SEAT_DROP = SampleRiderAnimations::SEAT_DROP;
constexpr float LEGS_FORWARD = SampleRiderAnimations::LEGS_FORWARD;

bool Seated(SampleRiderAnimations::Rider rider) {
    return rider == SampleRiderAnimations::SLEDDER || rider == SampleRiderAnimations::TUBE;
}

// The tube's rider lies back in the ring, its back against the rear rim and its legs over the
// front one: sat upright it read from behind as a figure standing on a disc.
constexpr float TUBE_RECLINE = 0.4f;

float ReclineOf(SampleRiderAnimations::Rider rider) {
    return rider == SampleRiderAnimations::TUBE ? TUBE_RECLINE : 0.0f;
}

// The product of two rotations (x, y, z, w): first `second`, then `first`.
RiderAnimationsFloats Rotated(const RiderAnimationsFloats& first, const RiderAnimationsFloats& second) {
    const float ax = first[0], ay = first[1], az = first[2], aw = first[3];
    const float bx = second[0], by = second[1], bz = second[2], bw = second[3];
    return {aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz};
}

// The pelvis held at its seat, from (0 along z) to `back` along z over the clip.
Gr2ObjectPtr PelvisTrack(float duration, float drop, float back) {
    const ModelBuilder::Bone& pelvis = SampleCharacter::Bones()[0];
    const float x = pelvis.position[0];
    const float y = pelvis.position[1] - drop;
    return ModelBuilder::TransformTrack(pelvis.name, CurveEncoder::D4Constant32f({0, 0, 0, 1}),
                                        CurveEncoder::DaK32fC32f(1, {0, duration}, {x, y, 0, x, y, back}),
                                        CurveEncoder::DaIdentity(9));
}

// The clip's tracks on the sample character's spine and arms; a seated rider's also hold the
// hips down and the legs out ahead, and a reclining one's spine leans back by that angle
// whatever else the clip does with it.
Gr2ObjectPtr RiderAnimationsClipFile(const RiderAnimationsClip& clip, bool seated, float recline) {
    const auto& b = SampleCharacter::Bones();
    const float d = clip.duration;
    const float a = clip.sign;
    const auto spine = [&b, d, recline](std::vector<RiderAnimationsFloats> orientations) {
        for (RiderAnimationsFloats& orientation : orientations) {
            orientation = Rotated(RiderAnimationsAboutX(-recline), orientation);
        }
        return SampleCharacter::Turning(b[1], d, orientations);
    };
    std::vector<Gr2ObjectPtr> tracks;
    switch (clip.motion) {
    case Motion::LEAN:
        tracks = {spine({SampleCharacter::AboutZ(0.4f * a), SampleCharacter::AboutZ(0),
                                                     SampleCharacter::AboutZ(-0.4f * a)})};
        break;
    case Motion::PUMP:
        tracks = {SampleCharacter::Turning(b[3], d, {RiderAnimationsAboutX(0), RiderAnimationsAboutX(0.8f * a), RiderAnimationsAboutX(0), RiderAnimationsAboutX(-0.8f * a), RiderAnimationsAboutX(0)}),
                  SampleCharacter::Turning(b[4], d, {RiderAnimationsAboutX(0), RiderAnimationsAboutX(-0.8f * a), RiderAnimationsAboutX(0), RiderAnimationsAboutX(0.8f * a), RiderAnimationsAboutX(0)})};
        break;
    case Motion::TUMBLE:
        tracks = {spine({RiderAnimationsAboutX(0), RiderAnimationsAboutX(1.2f * a), RiderAnimationsAboutX(1.4f * a)})};
        break;
    case Motion::CROUCH:
        tracks = {spine({RiderAnimationsAboutX(0), RiderAnimationsAboutX(0.5f * a), RiderAnimationsAboutX(0)}),
                  SampleCharacter::Turning(b[3], d, {SampleCharacter::AboutZ(0.2f), SampleCharacter::AboutZ(0.9f),
                                                     SampleCharacter::AboutZ(0.2f)})};
        break;
    case Motion::CHEER:
        // Up from the sides, a shake at the top, then held high.
        tracks = {SampleCharacter::Turning(b[3], d, {SampleCharacter::AboutZ(0.1f), SampleCharacter::AboutZ(2.7f),
                                                     SampleCharacter::AboutZ(2.4f), SampleCharacter::AboutZ(2.7f)}),
                  SampleCharacter::Turning(b[4], d, {SampleCharacter::AboutZ(-0.1f), SampleCharacter::AboutZ(-2.7f),
                                                     SampleCharacter::AboutZ(-2.4f), SampleCharacter::AboutZ(-2.7f)})};
        break;
    case Motion::SLUMP:
        // The front is +z: a turn about x by a positive angle bends forward.
        tracks = {spine({RiderAnimationsAboutX(0), RiderAnimationsAboutX(0.3f)}),
                  SampleCharacter::Turning(b[2], d, {RiderAnimationsAboutX(0), RiderAnimationsAboutX(0.7f)}),
                  SampleCharacter::Turning(b[3], d, {SampleCharacter::AboutZ(0.1f), SampleCharacter::AboutZ(-0.1f)}),
                  SampleCharacter::Turning(b[4], d, {SampleCharacter::AboutZ(-0.1f), SampleCharacter::AboutZ(0.1f)})};
        break;
    case Motion::KNOCK_BACK:
        tracks = {PelvisTrack(d, seated ? SEAT_DROP : 0.0f, SampleRiderAnimations::KNOCK_BACK_DISTANCE)};
        [[fallthrough]];
    case Motion::JOLT:
        tracks.push_back(spine({SampleCharacter::AboutZ(0), SampleCharacter::AboutZ(0.6f * a),
                                                     SampleCharacter::AboutZ(-0.2f * a), SampleCharacter::AboutZ(0)}));
        break;
    }
    const bool turnsSpine = clip.motion != Motion::PUMP && clip.motion != Motion::CHEER;
    if (recline != 0.0f && !turnsSpine) {
        tracks.push_back(spine({RiderAnimationsAboutX(0), RiderAnimationsAboutX(0)}));
    }
    if (seated) {
        if (clip.motion != Motion::KNOCK_BACK) {
            tracks.push_back(PelvisTrack(d, SEAT_DROP, 0.0f));
        }
        for (const int leg : {5, 6}) {
            tracks.push_back(SampleCharacter::Turning(b[leg], d, {RiderAnimationsAboutX(LEGS_FORWARD), RiderAnimationsAboutX(LEGS_FORWARD)}));
        }
    }
    return SampleCharacter::AnimationFile(SampleCharacter::MODEL_NAME, clip.name, d, tracks);
}

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

void Element(XmlDocumentWriter& xml, const char* name, Attributes attributes) {
    xml.OpenElement(name);
    for (const auto& [key, value] : attributes) {
        xml.Attribute(key, value);
    }
}

std::string RiderAnimationsNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// Where a rider's clips lie below "Characters/Animations/": the seated riders' in a folder of
// their own, since their clips share the names of the standing riders'; the tube's reclining
// ones apart from the sled's, whose names they share too.
std::string ClipFolder(SampleRiderAnimations::Rider rider) {
    if (rider == SampleRiderAnimations::TUBE) {
        return "Riders/Tube/";
    }
    return Seated(rider) ? "Riders/Seated/" : "Riders/";
}

std::string ClipName(SampleRiderAnimations::Rider rider, const char* name) {
    return "<CP>/Characters/Animations/" + ClipFolder(rider) + name + ".gr2";
}

void RiderAnimationsAnimationEntry(XmlDocumentWriter& xml, const RiderAnimationsClip& clip, SampleRiderAnimations::Rider rider) {
    // Loops repeat; the others play once and hold their last pose.
    Element(xml, "Animation",
            {{"name", clip.name},
             {"fileName", ClipName(rider, clip.name)},
             {"speed", "1"},
             {"mode", clip.loop ? "2" : "0"}});
    if (std::string(clip.name) == "rideStart") {
        Element(xml, "AnimationSyncPoint", {{"time", RiderAnimationsNumber(SampleRiderAnimations::START_SYNC_TIME)},
                                            {"type", "animSync"},
                                            {"parameter", SampleRiderAnimations::START_SYNC}});
        xml.CloseElement();
    }
    xml.CloseElement();
}

// A drive group: parts 0, 1, 2 (or 0, 1 for the tube) blended by the rider's speed.
void RiderAnimationsGroup(XmlDocumentWriter& xml, const char* name, std::initializer_list<const char*> parts) {
    Element(xml, "AnimationGroup", {{"name", name}});
    bool first = true;
    for (const char* part : parts) {
        Element(xml, "AnimationGroupPart", {{"sequenceName", part}, {"weight", first ? "1" : "0"}, {"active", "true"}});
        xml.CloseElement();
        first = false;
    }
    xml.CloseElement();
}

void Groups(XmlDocumentWriter& xml, SampleRiderAnimations::Rider rider) {
    if (rider == SampleRiderAnimations::TUBE) {
        RiderAnimationsGroup(xml, "Drive", {"driveForward", "driveReverse"});
        return;
    }
    // Part 0 rides fast, part 2 slow: the rider weighs part 0 in as it speeds up.
    RiderAnimationsGroup(xml, "Drive", {"driveFast", "driveMid", "driveSlow"});
    if (rider == SampleRiderAnimations::SNOWBOARDER) {
        RiderAnimationsGroup(xml, "Drive_slalom", {"driveSlalomFast", "driveSlalomMid", "driveSlalomSlow"});
    }
}

bool RiderAnimationsWriteTree(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return SampleCharacter::Bytes(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

SampleCharacterSet::Set CharacterSet(SampleRiderAnimations::Rider rider) {
    switch (rider) {
    case SampleRiderAnimations::SKIER:
        return {CHARACTER_FOLDERS[rider], "Skier", {"Neutral_SkisShape", "SkiBindingsShape", "Neutral_PolesShape"}, ""};
    case SampleRiderAnimations::SLEDDER:
        return {CHARACTER_FOLDERS[rider], "Snowboarder", {"sleddShape"}, "%c_Sledd_%d.tga", SEAT_DROP};
    case SampleRiderAnimations::TUBE:
        return {CHARACTER_FOLDERS[rider], "Snowboarder", {SampleCharacterSet::TUBE_MESH}, "%c_Tire_%d.tga", SEAT_DROP};
    default:
        return SampleCharacterSet::Snowboarding();
    }
}

}  // namespace

std::string SampleRiderAnimations::SeatedClip(const char* name) {
    return ClipName(SLEDDER, name);
}

std::string SampleRiderAnimations::LibraryFile(Rider rider) {
    return std::string("common/Characters/Libraries/") + RIDER_ANIMATIONS_LIBRARY_NAMES[rider] + ".xml";
}

const char* SampleRiderAnimations::SetFolder(Rider rider) {
    return CHARACTER_FOLDERS[rider];
}

const std::vector<ModelBuilder::Bone>& SampleRiderAnimations::Bones() {
    static const std::vector<ModelBuilder::Bone> bones = [] {
        std::vector<ModelBuilder::Bone> all = SampleCharacter::Bones();
        // Below the arms' joints at the elbows, and the board under the feet.
        all.push_back({"bindRig1:bjLeftForeArm", 3, {0.1f, -0.35f, 0}});
        all.push_back({"bindRig1:bjRightForeArm", 4, {-0.1f, -0.35f, 0}});
        all.push_back({"bindRig1:bjBoard1", 0, {0, -0.97f, 0}});
        // The toes at the front of the feet, the sled's runners at their rear ends and their
        // middles, and the rider's centre of gravity: where the trails and carving marks and
        // the speed lines' aim are taken from.
        all.push_back({"bindRig1:bjLeftToes", 5, {0, -0.97f, 0.15f}});
        all.push_back({"bindRig1:bjRightToes", 6, {0, -0.97f, 0.15f}});
        all.push_back({"bindRig1:bjLSledEndR", 0, {0.25f, -0.95f, -0.5f}});
        all.push_back({"bindRig1:bjRSledEndR", 0, {-0.25f, -0.95f, -0.5f}});
        all.push_back({"bindRig1:bjLSledEndM", 0, {0.25f, -0.95f, 0}});
        all.push_back({"bindRig1:bjRSledEndM", 0, {-0.25f, -0.95f, 0}});
        all.push_back({"bindRig1:bjCOG", 0, {0, 0, 0}});
        all.push_back(SampleCeremony::TrophyHold());
        return all;
    }();
    return bones;
}

Gr2ObjectPtr SampleRiderAnimations::Skeleton() {
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(SampleCharacter::MODEL_NAME, Bones());
    Gr2ObjectPtr info = ModelBuilder::FileInfo("skeleton");
    info->Array("Skeletons", {skeleton})
        .Array("Models", {ModelBuilder::Model(SampleCharacter::MODEL_NAME, skeleton, {})});
    return info;
}

std::vector<std::string> SampleRiderAnimations::SequenceNames(Rider rider) {
    std::vector<std::string> names;
    for (const std::vector<RiderAnimationsClip>* clips : ClipsOf(rider)) {
        for (const RiderAnimationsClip& clip : *clips) {
            names.push_back(clip.name);
        }
    }
    names.push_back("Drive");
    if (rider == SNOWBOARDER) {
        names.push_back("Drive_slalom");
    }
    return names;
}

bool SampleRiderAnimations::Library(Rider rider, std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    for (const std::vector<RiderAnimationsClip>* clips : ClipsOf(rider)) {
        for (const RiderAnimationsClip& clip : *clips) {
            RiderAnimationsAnimationEntry(xml, clip, rider);
        }
    }
    Groups(xml, rider);
    xml.CloseElement();
    return xml.Finish(document, error);
}

bool SampleRiderAnimations::Write(const std::filesystem::path& root, std::string& error) {
    for (int r = 0; r < RIDER_COUNT; ++r) {
        const Rider rider = static_cast<Rider>(r);
        std::string document;
        // The set's own skeleton gives way to the riders' one, which keeps its bones in order.
        if (!SampleCharacterSet::Write(root, CharacterSet(rider), error) ||
            !RiderAnimationsWriteTree(root / "common/Characters" / CHARACTER_FOLDERS[r] / "skeleton.gr2", Skeleton(), error) ||
            !Library(rider, document, error) ||
            !HostFile::Write(root / LibraryFile(rider), std::vector<std::uint8_t>(document.begin(), document.end()), error)) {
            return false;
        }
        for (const std::vector<RiderAnimationsClip>* clips : ClipsOf(rider)) {
            for (const RiderAnimationsClip& clip : *clips) {
                if (!RiderAnimationsWriteTree(root / (std::string(ANIMATION_FOLDER) + ClipFolder(rider) + clip.name + ".gr2"),
                               RiderAnimationsClipFile(clip, Seated(rider), ReclineOf(rider)), error)) {
                    return false;
                }
            }
        }
    }
    return true;
}
