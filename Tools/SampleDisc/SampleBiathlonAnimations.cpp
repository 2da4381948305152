/*
 * Generates the biathlete's animations from a fixed table of clips and writes them to disk. Each
 * clip is a few poses at evenly spaced knots, and each pose is four numbers. ClipFile turns those
 * poses into rotation tracks on six of the sample character's bones and saves one .gr2 per clip.
 * Library lists every clip by its own name, then adds two finish aliases and the tuck group as
 * XML. Write puts down the character set, then the library, then the clip files.
 */
#include "Tools/SampleDisc/SampleBiathlonAnimations.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Floats = ModelBuilder::Floats;
using S = SampleBiathlonAnimations;

// Returns a quaternion for a turn of angle radians about x, with the sine of the half angle first
// and its cosine last. For example, angle 0 gives {0,0,0,1}, which is no turn.
Floats AboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }

// The pose at a side: -1 the left leg forward, +1 the right, 0 both together.
constexpr float LEG_SWING = 0.5f;

// A clip as poses at evenly spaced knots.
struct Pose {
    float side;   // the legs' scissor, -1 to 1
    float bend;   // the spine forward
    float arms;   // both arms forward, added to the swing against the legs
    float roll;   // the whole body about z (falls, off-balance tuck)
};

struct Clip {
    const char* name;
    float duration;
    bool loop;
    std::vector<Pose> poses;
};

Pose BiathlonSide(float side, float bend = 0.1f) { return {side, bend, 0.0f, 0.0f}; }

// A stroke from one side to the other; uphill strokes lean further in.
Clip Stroke(const char* name, float from, float to, float bend = 0.1f) {
    // The middle knot sits halfway between the two sides and bends the spine 0.1 further. For
    // example, LeftToRight (-1 to 1) passes side 0 with bend 0.2.
    return {name, S::STROKE_DURATION, false, {BiathlonSide(from, bend), BiathlonSide(0.5f * (from + to), bend + 0.1f), BiathlonSide(to, bend)}};
}

Clip Hold(const char* name, float side, float bend = 0.1f) {
    // The two knots are identical, so the pose stays still for the whole WAIT_DURATION.
    return {name, S::WAIT_DURATION, false, {BiathlonSide(side, bend), BiathlonSide(side, bend)}};
}

Clip Back(const char* name, float from, float bend = 0.1f) {
    // This ends at side 0 with bend 0.05, the same as Idle's first pose, so Idle can follow
    // without a jump.
    return {name, S::WAIT_DURATION, false, {BiathlonSide(from, bend), BiathlonSide(0.0f, 0.05f)}};
}

// The knots run a, b, a, so the last pose equals the first and each repeat joins without a jump.
Clip Loop(const char* name, float duration, Pose a, Pose b) { return {name, duration, true, {a, b, a}}; }

const std::vector<Clip>& Clips() {
    constexpr float UP = 0.3f;
    // The table is built on the first call and reused afterwards. Its order is the order of the
    // library entries and of the files written.
    static const std::vector<Clip> clips{
        Loop("Idle", 2.0f, {0, 0.05f, 0, 0}, {0, 0.1f, 0.1f, 0}),
        Loop("Stand", 2.0f, {0, 0, 0, 0}, {0, 0.02f, 0, 0}),
        Stroke("IdleToLeft", 0, -1),
        Stroke("IdleToRight", 0, 1),
        Stroke("LeftToRight", -1, 1),
        Stroke("RightToLeft", 1, -1),
        Back("LeftToIdle", -1),
        Back("RightToIdle", 1),
        Hold("LeftWait", -1),
        Hold("RightWait", 1),
        Stroke("LeftFastToRightFast", -1, 1, 0.25f),
        Stroke("RightFastToLeftFast", 1, -1, 0.25f),
        Hold("RightFastToRight", 1, 0.25f),
        Stroke("LeftUphillToRightUphill", -1, 1, UP),
        Stroke("RightUphillToLeftUphill", 1, -1, UP),
        Stroke("LeftToRightUphill", -1, 1, UP),
        Hold("LeftUphillWait", -1, UP),
        Hold("RightUphillWait", 1, UP),
        Stroke("IdleToLeftUphill", 0, -1, UP),
        Stroke("IdleToRightUphill", 0, 1, UP),
        Back("LeftUphillToIdle", -1, UP),
        Back("RightUphillToIdle", 1, UP),
        {"IdleToDown", S::STROKE_DURATION, false, {{0, 0.05f, 0, 0}, {0, 0.7f, 0.4f, 0}}},
        {"DownToIdle", S::STROKE_DURATION, false, {{0, 0.7f, 0.4f, 0}, {0, 0.05f, 0, 0}}},
        Loop("DownSlow", 1.0f, {0, 0.6f, 0.3f, 0}, {0, 0.65f, 0.3f, 0}),
        Loop("DownUnbalanceLeft", 1.0f, {0, 0.6f, 0.3f, 0.5f}, {0, 0.6f, 0.3f, 0.6f}),
        Loop("DownUnbalanceRight", 1.0f, {0, 0.6f, 0.3f, -0.5f}, {0, 0.6f, 0.3f, -0.6f}),
        Loop("DownFast", 1.0f, {0, 0.9f, 0.6f, 0}, {0, 0.95f, 0.6f, 0}),
        Loop("Exhausted", 2.0f, {0, 0.5f, -0.2f, 0}, {0, 0.6f, -0.2f, 0}),
        {"LeftToExhausted", S::STROKE_DURATION, false, {BiathlonSide(-1), {0, 0.5f, -0.2f, 0}}},
        {"ExhaustedToLeft", S::STROKE_DURATION, false, {{0, 0.5f, -0.2f, 0}, BiathlonSide(-1)}},
        {"LeftUphillToExhausted", S::STROKE_DURATION, false, {BiathlonSide(-1, UP), {0, 0.5f, -0.2f, 0}}},
        {"ExhaustedToLeftUphill", S::STROKE_DURATION, false, {{0, 0.5f, -0.2f, 0}, BiathlonSide(-1, UP)}},
        {"SlamLeft", S::SLAM_DURATION, false, {{0, 0.6f, 0.3f, 0.5f}, {0, 0.2f, 0.8f, 1.5f}, {0, 0, 1.0f, 1.5f}}},
        {"SlamRight", S::SLAM_DURATION, false, {{0, 0.6f, 0.3f, -0.5f}, {0, 0.2f, 0.8f, -1.5f}, {0, 0, 1.0f, -1.5f}}},
        {"FinishLineNeutral", 1.0f, false, {BiathlonSide(1, 0.4f), {0, 0.2f, 0, 0}}},
        Loop("DoneGood", 2.0f, {0, -0.1f, 2.8f, 0}, {0, -0.1f, 2.4f, 0}),
        Loop("DoneBad", 2.0f, {0, 0.6f, -0.2f, 0}, {0, 0.7f, -0.2f, 0}),
        {"IdleToShoot", S::SHOULDER_DURATION, false, {{0, 0.05f, 0, 0}, {0, 0.15f, 1.4f, 0}}},
        {"ShootToIdle", S::SHOULDER_DURATION, false, {{0, 0.15f, 1.4f, 0}, {0, 0.05f, 0, 0}}},
    };
    return clips;
}

Gr2ObjectPtr ClipFile(const Clip& clip) {
    const auto& b = SampleCharacter::Bones();
    std::vector<Floats> pelvis;
    std::vector<Floats> spine;
    std::vector<Floats> armL;
    std::vector<Floats> armR;
    std::vector<Floats> legL;
    std::vector<Floats> legR;
    for (const Pose& pose : clip.poses) {
        // Each arm adds the leg turn on its own side, while that leg takes the opposite sign. For
        // example, side 1 with arms 0 gives the left arm 0.5, the right arm -0.5, the left leg
        // -0.5 and the right leg 0.5.
        const float leg = LEG_SWING * pose.side;
        pelvis.push_back(SampleCharacter::AboutZ(pose.roll));
        spine.push_back(AboutX(pose.bend));
        // The poles swing against the legs.
        armL.push_back(AboutX(pose.arms + leg));
        armR.push_back(AboutX(pose.arms - leg));
        legL.push_back(AboutX(-leg));
        legR.push_back(AboutX(leg));
    }
    const float d = clip.duration;
    // Each bone gets one track with one key per pose, spread over the clip's duration d. Bone b[2]
    // gets no track.
    return SampleCharacter::AnimationFile(
        SampleCharacter::MODEL_NAME, clip.name, d,
        {SampleCharacter::Turning(b[0], d, pelvis), SampleCharacter::Turning(b[1], d, spine),
         SampleCharacter::Turning(b[3], d, armL), SampleCharacter::Turning(b[4], d, armR),
         SampleCharacter::Turning(b[5], d, legL), SampleCharacter::Turning(b[6], d, legR)});
}

void Entry(XmlDocumentWriter& xml, const Clip& clip, const char* name) {
    xml.OpenElement("Animation");
    xml.Attribute("name", name);
    xml.Attribute("fileName", std::string("<CP>/Characters/Animations/Biathlon/") + clip.name + ".gr2");
    xml.Attribute("speed", "1");
    // Loops repeat; strokes, waits and one-shots play once and hold their last pose.
    xml.Attribute("mode", clip.loop ? "2" : "0");
    xml.CloseElement();
}

// The post-race scene asks every discipline's character for these two by name: the biathlete
// shows them with its own cheer and slump.
void FinishEntries(XmlDocumentWriter& xml) {
    // The table is searched by name, so each alias points at the same file as its clip under
    // another entry name. If either clip were missing, its alias would simply not be written.
    for (const Clip& clip : Clips()) {
        if (std::string(clip.name) == "DoneGood") {
            Entry(xml, clip, "finishGood");
        } else if (std::string(clip.name) == "DoneBad") {
            Entry(xml, clip, "finishBad");
        }
    }
}

// The tuck: balanced slow first, the skier's lean and crouch weigh the members.
void TuckGroup(XmlDocumentWriter& xml) {
    xml.OpenElement("AnimationGroup");
    xml.Attribute("name", S::GROUP);
    const struct {
        const char* part;
        const char* weight;
    } parts[] = {{"DownSlow", "1"}, {"DownUnbalanceLeft", "0"}, {"DownUnbalanceRight", "0"}, {"DownFast", "0"}};
    for (const auto& part : parts) {
        xml.OpenElement("AnimationGroupPart");
        xml.Attribute("sequenceName", part.part);
        xml.Attribute("weight", part.weight);
        xml.Attribute("active", "true");
        xml.CloseElement();
    }
    xml.CloseElement();
}

}  // namespace

SampleCharacterSet::Set SampleBiathlonAnimations::CharacterSet() {
    // The gear is the rifle, skis and poles meshes, passed with the folder and outfit kind.
    return SampleCharacterSet::Set{FOLDER, OUTFIT_KIND, {SampleCharacterSet::RIFLE_MESH, SampleCharacterSet::SKIS_MESH, SampleCharacterSet::POLES_MESH}, "%c_Riffle_%d.tga"};
}

bool SampleBiathlonAnimations::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    for (const Clip& clip : Clips()) {
        Entry(xml, clip, clip.name);
    }
    FinishEntries(xml);
    TuckGroup(xml);
    xml.CloseElement();
    return xml.Finish(document, error);
}

bool SampleBiathlonAnimations::Write(const std::filesystem::path& root, std::string& error) {
    std::string document;
    // The || chain stops at the first step that fails. Anything already written stays on disk, and
    // error holds that step's message.
    if (!SampleCharacterSet::Write(root, CharacterSet(), error) || !Library(document, error) ||
        !HostFile::Write(root / LIBRARY, std::vector<std::uint8_t>(document.begin(), document.end()), error)) {
        return false;
    }
    for (const Clip& clip : Clips()) {
        std::vector<std::uint8_t> bytes;
        // Each clip is converted to bytes and written as it comes. The loop returns at the first
        // failure, so clips after it are not written.
        if (!SampleCharacter::Bytes(ClipFile(clip), bytes, error) ||
            !HostFile::Write(root / (std::string(CLIP_FOLDER) + clip.name + ".gr2"), bytes, error)) {
            return false;
        }
    }
    return true;
}
