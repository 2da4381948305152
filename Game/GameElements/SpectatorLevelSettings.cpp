/*
 * Reads and writes a level's crowd scale, post-race detail factor and shadow colour in one
 * section, under the keys that level files use.
 */
#include "Game/GameElements/SpectatorLevelSettings.h"

#include "Library/Serialization/Serializer.h"

SpectatorLevelSettings::~SpectatorLevelSettings() = default;

void SpectatorLevelSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SpectatorLevelSettings", name);
    serializer->Update("Spectator Scale", &scale);
    serializer->Update("Post Race Detail Factor", &postDisciplineDetailFactor);
    serializer->Update("Shadow Color", &shadowColor);
    serializer->SectionEnd();
}
