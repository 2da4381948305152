/*
 * Writes the whole sample disc under a root folder. Build first writes a probe file, a common
 * archive holding an about text and the start config, and the loading-screen archive. It then
 * calls each subsystem's writer from a fixed list. Every step reports through the same error
 * string, and the first failure ends the build. WriteCommonArchive and BuildConfig take the start
 * state as a parameter, and Build passes StrapReminderState.
 */
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include "Console/os/HostAllocScope.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleBiathlon.h"
#include "Tools/SampleDisc/SampleBiathlonAnimations.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleBobsledDemo.h"
#include "Tools/SampleDisc/SampleCalibrationMenu.h"
#include "Tools/SampleDisc/SampleCeremony.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleCurlingAnimations.h"
#include "Tools/SampleDisc/SampleDebugMenus.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleDisciplineMenus.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleFreeStyleAnimations.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleGateModels.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleHomeButton.h"
#include "Tools/SampleDisc/SampleHudMenus.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleProfileSettings.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"
#include "Tools/SampleDisc/SampleRiderEffects.h"
#include "Tools/SampleDisc/SampleSkiingSettings.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"
#include "Tools/SampleDisc/SampleSlopeGlitter.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/SampleDisc/SampleTrailTextures.h"
#include "Tools/SampleDisc/SampleTrophy.h"
#include "Tools/SampleDisc/SampleTutorials.h"
#include "Tools/SampleDisc/SampleVideos.h"
#include "Tools/SampleDisc/SampleWinterMenu.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

// Views the text's own bytes without copying, so the text must stay alive while the span is in
// use.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Stored as common/about.txt in the common archive.
constexpr std::string_view ABOUT_TEXT =
    "Sample disc of the winter games, made from the project's own content.\n";

}  // namespace

bool SampleDiscBuilder::Build(const std::filesystem::path& root, std::string& error) const {
    // Writing the disc is a tool's work for the host's memory: a program that builds it before
    // it runs (the tests, the benchmarks) would otherwise leave the console's arenas holding
    // what the writers freed in pieces, and a later load found no room.
    const HostAllocScope host;
    // The scope object lives until Build returns, so every write below runs under it, the parts
    // included. The probe file and both archives come first, and a failure in any of them skips
    // the parts.
    if (!WriteProbeFile(root, error) || !WriteCommonArchive(root, {{"name", "StrapReminderState"}}, error) ||
        !WriteLoadingScreenArchive(root, error)) {
        return false;
    }
    // The content of each subsystem, written by its own part of the builder; the first that
    // fails stops the build with its error.
    using Part = bool (*)(const std::filesystem::path&, std::string&);
    // Plain function pointers of one signature, run from top to bottom. Each part runs after the
    // ones above it have written their files.
    const Part parts[] = {
        SampleTextures::Write,
        SampleMenuTheme::Write,
        SampleHomeButton::Write,
        SampleTexts::Write,
        SampleGlobalSettings::Write,
        SampleProfileSettings::Write,
        SampleModels::Write,
        SampleTrophy::Write,
        SampleGateModels::Write,
        SampleRiderEffects::Write,
        SampleSounds::Write,
        SampleLevelModel::Write,
        SampleLevel::Write,
        SampleVideos::Write,
        SampleSoundEvents::Write,
        SampleCharacter::Write,
        SampleCrowd::Write,
        SampleCharacterSet::WriteSample,
        SampleAnimationLibraries::Write,
        SampleRiderAnimations::Write,
        SampleMenus::Write,
        SampleDisciplineMenus::Write,
        SampleHudMenus::Write,
        SamplePortraits::Write,
        SampleWinterMenu::Write,
        SampleKeyboard::Write,
        SampleHudPictures::Write,
        SampleDisciplineHudMenus::Write,
        SampleCurling::Write,
        SampleCurlingAnimations::Write,
        SampleBiathlonAnimations::Write,
        SampleResultMenus::Write,
        SampleCutscenes::Write,
        SampleBiathlon::Write,
        SampleBobsled::Write,
        SampleBobsledDemo::Write,
        SampleTrailTextures::Write,
        SampleTutorials::Write,
        SampleSkiingSettings::Write,
        SampleSlopeGlitter::Write,
        SampleSlopeEvents::Write,
        SampleMainMenus::Write,
        SampleCharacterMenus::Write,
        SampleFrontEndScreens::Write,
        SampleCalibrationMenu::Write,
        SampleCeremony::Write,
        SampleDebugMenus::Write,
        SampleFreeStyle::Write,
        SampleFreeStyleAnimations::Write,
    };
    // When the loop returns false, error holds the message of the part that failed.
    for (const Part part : parts) {
        if (!part(root, error)) {
            return false;
        }
    }
    return true;
}

bool SampleDiscBuilder::WriteProbeFile(const std::filesystem::path& root, std::string& error) const {
    // Only its first 32 bytes are ever read; they just have to be there.
    const std::filesystem::path file = root / PROBE_FILE;
    // 64 zero bytes, which covers the 32 that are read.
    const std::vector<std::uint8_t> bytes(64, 0);
    return HostFile::Write(file, bytes, error);
}

bool SampleDiscBuilder::WriteCommonArchive(const std::filesystem::path& root, const StartState& start,
                                           std::string& error) {
    ArchiveWriter writer;
    writer.SetTitle("VAZ");
    // Every entry of both archives uses ArchiveWriter's Smallest storage.
    if (!writer.AddEntry("common/about.txt", Bytes(ABOUT_TEXT), ArchiveWriter::Storage::Smallest, error)) {
        return false;
    }
    std::string config;
    // The config is built in memory first, so a failure there stops before any config entry is
    // added.
    if (!BuildConfig(start, config, error) ||
        !writer.AddEntry(CONFIG_FILE, Bytes(config), ArchiveWriter::Storage::Smallest, error)) {
        return false;
    }
    const std::filesystem::path file = root / COMMON_ARCHIVE;
    // The parent folder is created before the archive file is written.
    return HostFile::MakeParent(file, error) && writer.WriteFile(file, error);
}

bool SampleDiscBuilder::WriteLoadingScreenArchive(const std::filesystem::path& root, std::string& error) const {
    ArchiveWriter writer;
    writer.SetTitle("LoadingScreen");
    // The index's bits choose each background's variant. For the first four, 0 gives (false,
    // false), 1 gives (true, false), 2 gives (false, true) and 3 gives (true, true).
    for (size_t i = 0; i < std::size(SampleTextures::LOADING_BACKGROUNDS); ++i) {
        SampleTextures::Picture picture;
        std::vector<std::uint8_t> tga;
        // Each picture is encoded to TGA in memory and added under its name. If any of the three
        // steps fails, the function returns before the archive file is written.
        if (!SampleTextures::LoadingBackground(i % 2 == 1, i >= 2, picture, error) ||
            !SampleTextures::EncodeTga(picture, 2, tga, error) ||
            !writer.AddEntry(SampleTextures::LOADING_BACKGROUNDS[i], tga, ArchiveWriter::Storage::Smallest, error)) {
            return false;
        }
    }
    const std::filesystem::path file = root / SampleTextures::LOADING_ARCHIVE;
    return HostFile::MakeParent(file, error) && writer.WriteFile(file, error);
}

bool SampleDiscBuilder::BuildConfig(const StartState& start, std::string& xml, std::string& error) {
    // Each OpenElement below has a matching CloseElement before Finish. This gives Config > Common
    // > GameState and CommonPath, then Config > Wii > ProjectPath.
    XmlDocumentWriter config;
    config.OpenElement("Config");
    config.OpenElement("Common");
    // The game starts as the console's games do: the wrist-strap reminder, then the logos.
    config.OpenElement("GameState");
    // Each pair becomes a GameState attribute in the order given; an empty start state leaves
    // GameState with no attributes.
    for (const auto& [name, value] : start) {
        config.Attribute(name, value);
    }
    config.CloseElement();
    config.OpenElement("CommonPath");
    config.Attribute("name", "common");
    config.CloseElement();
    config.CloseElement();
    // The platform's data root, where the probe file and the binary settings twins lie.
    config.OpenElement("Wii");
    config.OpenElement("ProjectPath");
    config.Attribute("name", "wii");
    config.CloseElement();
    config.CloseElement();
    config.CloseElement();
    // Finish fills xml with the document, or sets error and returns false.
    return config.Finish(xml, error);
}
