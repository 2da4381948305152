#include "Tools/SampleDisc/SampleRumble.h"

#include "Library/Input/ForceFeedback.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cstdio>
#include <string>

// A hover is a tick short enough not to blur into the next button's; the ice a light buzz
// while it lasts; a landing one firm knock; a shot a kick; the crashes a longer shake of a few
// beats, the sled's heavier than the rider's.
const SampleRumble::Pattern SampleRumble::PATTERNS[PATTERN_COUNT] = {
    {"MenuHover", 0.04f, 0.0f, 0.04f, 0.04f},   {"RideOverIce", 0.03f, 0.07f, 0.1f, 0.3f},
    {"SkiingLanding", 0.12f, 0.0f, 0.12f, 0.12f}, {"Shoot", 0.1f, 0.0f, 0.1f, 0.1f},
    {"SkiingCrash", 0.15f, 0.05f, 0.2f, 0.6f},  {"BobsledCrash", 0.2f, 0.05f, 0.25f, 0.75f},
};

namespace {

// The patterns in the text the game reads its settings from.
std::string PatternsText() {
    std::string text = "[Rumble] \"Force Feedback\"\n{\n\"Count\" " + std::to_string(SampleRumble::PATTERN_COUNT) + "\n";
    char line[96];
    for (int i = 0; i < SampleRumble::PATTERN_COUNT; ++i) {
        const SampleRumble::Pattern& p = SampleRumble::PATTERNS[i];
        const int n = i + 1;
        std::snprintf(line, sizeof(line), "\"name %2d\" \"%s\"\n\"pulse %2d\" %g\n\"pause %2d\" %g\n", n, p.name, n,
                      p.pulse, n, p.pause);
        text += line;
        std::snprintf(line, sizeof(line), "\"time %2dd\" %g\n\"time %2d\" %g\n", n, p.set, n, p.time);
        text += line;
    }
    return text + "}\n";
}

std::string Written(ForceFeedback* rumble) {
    TextBufferFile file;
    AsciiSerializer writer(&file, true);
    rumble->Serialize(&writer, "Force Feedback");
    return file.GetText();
}

}  // namespace

void SampleRumble::ReadPatterns(ForceFeedback* rumble, const std::string& text) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    rumble->Serialize(&reader, "Force Feedback");
}

// The patterns are written by the game's own rumble object, so that the file says them the way
// the game reads them; the builder may run inside a program whose rumble holds patterns of its
// own, which it gets back afterwards.
void SampleRumble::AddSettingsTo(TextSettingsWriter& writer) {
    ForceFeedback* const rumble = ForceFeedback::Instance();
    const std::string before = Written(rumble);
    ReadPatterns(rumble, PatternsText());
    rumble->SetName("Force Feedback");
    writer.AddObject(rumble, false);
    ReadPatterns(rumble, before);
}
