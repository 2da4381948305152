/*
 * Produces the showcase animation library as XML and a wave animation as a model file, then writes
 * both under a root. Element opens an element and writes its attributes but leaves it open for
 * children, so every Element call needs a matching CloseElement. Leaf opens and closes at once.
 * Write builds both documents in memory before writing either.
 */
#include "Tools/SampleDisc/SampleAnimationLibraries.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

// Attributes are written in list order, directly after the element is opened and before any child.
void SampleAnimationLibraries::Element(XmlDocumentWriter& xml, const char* name, Attributes attributes) {
    xml.OpenElement(name);
    for (const auto& [key, value] : attributes) {
        xml.Attribute(key, value);
    }
}

void SampleAnimationLibraries::Leaf(XmlDocumentWriter& xml, const char* name, Attributes attributes) {
    Element(xml, name, attributes);
    xml.CloseElement();
}

Gr2ObjectPtr SampleAnimationLibraries::Wave() {
    // The left arm (at its rest place on the spine) swings up sideways and back down.
    ModelBuilder::Floats knots;
    ModelBuilder::Floats controls;
    const float angles[] = {0.0f, 1.2f, 1.6f, 1.2f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        // Five keys spread evenly over the duration: with 1.0 they fall at 0, 0.25, 0.5, 0.75 and
        // 1.
        knots.push_back(WAVE_DURATION * static_cast<float>(i) / 4.0f);
        // Each key adds four controls, a rotation of angle a about z as (0, 0, sin a/2, cos a/2);
        // e.g. 1.6 gives about (0, 0, 0.717, 0.697).
        controls.insert(controls.end(), {0, 0, std::sin(angles[i] / 2), std::cos(angles[i] / 2)});
    }
    // Beside the rotation, the track holds a constant position and a 9-value identity transform.
    Gr2ObjectPtr arm = ModelBuilder::TransformTrack("armL", CurveEncoder::DaK32fC32f(1, knots, controls),
                                                    CurveEncoder::D3Constant32f({0.35f, 0.45f, 0}),
                                                    CurveEncoder::DaIdentity(9));
    // The group names the character's model, so the track binds to that model's armL.
    Gr2ObjectPtr group = ModelBuilder::TrackGroup(SampleCharacter::MODEL_NAME, {arm});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("Wave");
    info->Array("TrackGroups", {group})
        .Array("Animations", {ModelBuilder::Animation("Wave", WAVE_DURATION, 1.0f / 30.0f, {group})});
    return info;
}

bool SampleAnimationLibraries::Library(std::string& document, std::string& error) {
    XmlDocumentWriter xml;
    xml.OpenElement("AnimationLibrary");
    // Left open so the sync point below nests inside this Animation; the CloseElement after it
    // ends it.
    Element(xml, "Animation", {{"name", "Idle"}, {"fileName", "<CP>/Characters/Animations/Idle.gr2"}, {"speed", "1"}, {"mode", "2"}});
    Leaf(xml, "AnimationSyncPoint", {{"time", "1.0"}, {"type", "animSync"}, {"parameter", "sway"}});
    xml.CloseElement();
    Element(xml, "Animation", {{"name", "Move"}, {"fileName", "<CP>/Characters/Animations/Move.gr2"}, {"speed", "1"}, {"mode", "2"}});
    Leaf(xml, "AnimationSyncPoint", {{"time", "0.5"}, {"type", "animSync"}, {"parameter", "stride"}});
    Leaf(xml, "AnimationSyncPoint", {{"time", "0.25"}, {"type", "soundEvent"}, {"parameter", "step"}, {"data", "Step"}});
    xml.CloseElement();
    // Wave has no sync points, so it is written as a Leaf.
    Leaf(xml, "Animation", {{"name", "Wave"}, {"fileName", "<CP>/Characters/Animations/Wave.gr2"}, {"speed", "1"}, {"mode", "2"}});
    Element(xml, "AnimationGroup", {{"name", "Stroll"}});
    Leaf(xml, "AnimationGroupPart", {{"sequenceName", "Idle"}, {"weight", "1"}, {"active", "true"}});
    Leaf(xml, "AnimationGroupPart", {{"sequenceName", "Move"}, {"weight", "0.5"}, {"easeInTime", "0.5"}, {"easeOutTime", "0.5"}});
    xml.CloseElement();
    Leaf(xml, "AnimationTransitionCrossfade", {{"startSequenceName", "Idle;Stroll"}, {"endSequenceName", "Move"}, {"duration", "0.4"}});
    Leaf(xml, "AnimationTransitionCrossfade",
         {{"startSequenceName", "Move"}, {"endSequenceName", "Idle"}, {"duration", "0.3"}, {"syncPoint", "stride"}});
    Element(xml, "AnimationTransitionChain", {{"startSequenceName", "Stroll"}, {"endSequenceName", "Idle"}, {"duration", "0.3"}});
    Leaf(xml, "AnimationChainPart", {{"sequenceName", "Wave"}, {"fadeStart", "0.5"}, {"duration", "0.3"}});
    xml.CloseElement();
    // Closes the root AnimationLibrary; Finish then fills document or error.
    xml.CloseElement();
    return xml.Finish(document, error);
}

bool SampleAnimationLibraries::Write(const std::filesystem::path& root, std::string& error) {
    std::string document;
    std::vector<std::uint8_t> wave;
    // Short-circuit: if the library fails, the wave is never built, and nothing is written unless
    // both succeed.
    if (!Library(document, error) || !SampleCharacter::Bytes(Wave(), wave, error)) {
        return false;
    }
    const std::filesystem::path library = root / LIBRARY;
    const std::filesystem::path waveFile = root / WAVE;
    // The library is written first; if the wave's write then fails, the library file stays on
    // disk.
    return HostFile::Write(library, std::vector<std::uint8_t>(document.begin(), document.end()), error) &&
           HostFile::Write(waveFile, wave, error);
}
