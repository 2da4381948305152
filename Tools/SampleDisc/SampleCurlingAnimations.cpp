/*
 * Builds the curlers' sample content: their character set, one animation library document written
 * to both the near and far library paths, and one generated clip file per entry of the clip table.
 * The table drives both the library's entries and the clip files, in the same order, so a clip
 * added to it gets both. Each clip keys three bones over its duration: a bend on the second bone
 * of the sample character and one shared set of arm keys on the fourth and fifth.
 */
#include "Tools/SampleDisc/SampleCurlingAnimations.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using CurlingAnimationsFloats = ModelBuilder::Floats;

// A unit quaternion about x, sine and cosine of the half angle in x and w; an angle of 0 gives the
// identity {0, 0, 0, 1}.
CurlingAnimationsFloats CurlingAnimationsAboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }

struct CurlingAnimationsClip {
    const char* name;
    float duration;
    bool loop;
    // The arms' swing about x over the clip: out and back for loops, a single sweep otherwise.
    float swing;
    // The spine's bend forward.
    float bend;
};

// Built once on first call. Library lists the entries in this order and Write writes the clip
// files in the same order.
const std::vector<CurlingAnimationsClip>& CurlingAnimationsClips() {
    static const std::vector<CurlingAnimationsClip> clips{
        {"Idle", 2.0f, true, 0.1f, 0.0f},
        // The arm goes back from the front: the clip's time follows the swing of the remote.
        {"Prepare", SampleCurlingAnimations::PREPARE_DURATION, false, -1.2f, 0.3f},
        {"Shoot", SampleCurlingAnimations::SHOOT_DURATION, false, 1.2f, 0.6f},
        {"BrushFast", SampleCurlingAnimations::BRUSH_DURATION, true, 0.8f, 0.5f},
        {"BrushSlow", SampleCurlingAnimations::BRUSH_DURATION * 2.0f, true, 0.8f, 0.5f},
        {"RunFast", SampleCurlingAnimations::BRUSH_DURATION, true, 0.3f, 0.2f},
        {"RunSlow", SampleCurlingAnimations::BRUSH_DURATION * 2.0f, true, 0.3f, 0.1f},
        // The post-race scene's poses: both arms thrown up over the head, or bowed with the
        // arms hanging.
        {"finishGood", 1.5f, false, -2.8f, 0.0f},
        {"finishBad", 1.5f, false, 0.1f, 0.5f},
    };
    return clips;
}

Gr2ObjectPtr CurlingAnimationsClipFile(const CurlingAnimationsClip& clip) {
    const auto& b = SampleCharacter::Bones();
    const float s = clip.swing;
    // Loops go 0, s, 0, -s, 0, so the last key equals the first and the loop joins without a jump.
    // One-shot clips go 0, s/2, s and hold; for Prepare, s = -1.2 gives 0, -0.6, -1.2 radians.
    const std::vector<CurlingAnimationsFloats> arms =
        clip.loop ? std::vector<CurlingAnimationsFloats>{CurlingAnimationsAboutX(0), CurlingAnimationsAboutX(s), CurlingAnimationsAboutX(0), CurlingAnimationsAboutX(-s), CurlingAnimationsAboutX(0)}
                  : std::vector<CurlingAnimationsFloats>{CurlingAnimationsAboutX(0), CurlingAnimationsAboutX(s * 0.5f), CurlingAnimationsAboutX(s)};
    // The bend rises from 0 to its value at the middle key and holds there. Both arm bones take
    // the same keys, so the arms move together.
    return SampleCharacter::AnimationFile(
        SampleCharacter::MODEL_NAME, clip.name, clip.duration,
        {SampleCharacter::Turning(b[1], clip.duration, {CurlingAnimationsAboutX(0), CurlingAnimationsAboutX(clip.bend), CurlingAnimationsAboutX(clip.bend)}),
         SampleCharacter::Turning(b[3], clip.duration, arms), SampleCharacter::Turning(b[4], clip.duration, arms)});
}

std::string CurlingAnimationsNumber(float value) {
    char text[32];
    // "%g" drops trailing zeros, so RELEASE_TIME 0.9 is written as "0.9".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

void CurlingAnimationsEntry(XmlDocumentWriter& xml, const CurlingAnimationsClip& clip) {
    xml.OpenElement("Animation");
    xml.Attribute("name", clip.name);
    xml.Attribute("fileName", std::string("<CP>/Characters/Animations/Curling/") + clip.name + ".gr2");
    xml.Attribute("speed", "1");
    // Loops repeat; the throw's clips play once and hold their last pose.
    xml.Attribute("mode", clip.loop ? "2" : "0");
    // Only Shoot carries a sync point, at 0.9 s of its 1.5 s, with RELEASE_SYNC as its parameter.
    if (std::string(clip.name) == "Shoot") {
        xml.OpenElement("AnimationSyncPoint");
        xml.Attribute("time", CurlingAnimationsNumber(SampleCurlingAnimations::RELEASE_TIME));
        xml.Attribute("type", "animSync");
        xml.Attribute("parameter", SampleCurlingAnimations::RELEASE_SYNC);
        xml.CloseElement();
    }
    xml.CloseElement();
}

void BrushGroup(XmlDocumentWriter& xml) {
    xml.OpenElement("AnimationGroup");
    xml.Attribute("name", "BrushGroup");
    // The four parts name clips of the table and match BRUSH_PARTS. Each starts at weight 0 but is
    // active.
    for (const char* part : {"BrushFast", "BrushSlow", "RunFast", "RunSlow"}) {
        xml.OpenElement("AnimationGroupPart");
        xml.Attribute("sequenceName", part);
        xml.Attribute("weight", "0");
        xml.Attribute("active", "true");
        xml.CloseElement();
    }
    xml.CloseElement();
}

}  // namespace

bool SampleCurlingAnimations::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    for (const CurlingAnimationsClip& clip : CurlingAnimationsClips()) {
        CurlingAnimationsEntry(xml, clip);
    }
    BrushGroup(xml);
    xml.CloseElement();
    return xml.Finish(document, error);
}

bool SampleCurlingAnimations::Write(const std::filesystem::path& root, std::string& error) {
    // The broom takes the gear texture; a team game dresses its sides in the two team outfits.
    SampleCharacterSet::Set set{FOLDER, OUTFIT_KIND, {BROOM}, "%c_CurlingGear_%d.tga"};
    set.extraTextures = {{"%c_CurlerBod_A.tga", 0}, {"%c_CurlerBod_B.tga", 1}, {"F_CurlingGear_7.tga", 3},
                         {"F_CurlingGear_8.tga", 4}};
    std::string document;
    // Stops at the first failure, leaving its message in error; later steps are not tried. The
    // same document goes to both library paths.
    if (!SampleCharacterSet::Write(root, set, error) || !Library(document, error) ||
        !HostFile::WriteText(root / LIBRARY_NEAR, document, error) ||
        !HostFile::WriteText(root / LIBRARY_FAR, document, error)) {
        return false;
    }
    for (const CurlingAnimationsClip& clip : CurlingAnimationsClips()) {
        std::vector<std::uint8_t> bytes;
        // MakeParent creates the clip folder before each write. A failing clip returns false at
        // once; clips already written stay on disk.
        const std::filesystem::path file = root / (std::string(CLIP_FOLDER) + clip.name + ".gr2");
        if (!SampleCharacter::Bytes(CurlingAnimationsClipFile(clip), bytes, error) || !HostFile::MakeParent(file, error) ||
            !HostFile::WriteAll(file, bytes, error)) {
            return false;
        }
    }
    return true;
}
