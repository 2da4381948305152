/*
 * Writes the default profile settings file: a SaveGameSettings under MEMBER_NAME is serialised as
 * text through TextSettingsWriter, and the text's bytes are written to FILE under root, with
 * HostFile::Write giving the result and error.
 */
#include "Tools/SampleDisc/SampleProfileSettings.h"

#include "Game/SaveGame/SaveGameSettings.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <span>

bool SampleProfileSettings::Write(const std::filesystem::path& root, std::string& error) {
    SaveGameSettings settings;
    settings.SetName(SaveGameSettings::MEMBER_NAME);
    TextSettingsWriter writer;
    writer.AddObject(&settings, false);
    const std::string& text = writer.GetText();
    const std::filesystem::path file = root / FILE;
    return HostFile::Write(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}
