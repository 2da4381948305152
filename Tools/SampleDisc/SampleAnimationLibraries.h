#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

class XmlDocumentWriter;

// The showcase character's animation library: its Idle and Move, a group strolling on Idle with
// Move faded in, crossfades to Move and back to Idle at Move's stride, a chain from the stroll
// through a wave to Idle, and the wave as an overlay (an arm raised and lowered, in a file of its
// own bound to the character's model).
class SampleAnimationLibraries {
public:
    static constexpr const char* LIBRARY = "common/Characters/Libraries/Showcase.xml";
    static constexpr const char* WAVE = "wii/Characters/Animations/Wave.gr2";
    static constexpr float WAVE_DURATION = 1.0f;

    using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

    // Opens an element of a library with its attributes; Leaf closes it again.
    static void Element(XmlDocumentWriter& xml, const char* name, Attributes attributes);
    static void Leaf(XmlDocumentWriter& xml, const char* name, Attributes attributes);
    static Gr2ObjectPtr Wave();
    // The library document.
    static bool Library(std::string& document, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
