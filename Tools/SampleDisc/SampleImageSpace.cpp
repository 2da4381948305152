/*
 * Writes default-constructed image-space parameters into a settings writer: the local block for a
 * level, the global block for the global settings.
 */
#include "Tools/SampleDisc/SampleImageSpace.h"

#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Tools/Settings/TextSettingsWriter.h"

void SampleImageSpace::AddLevelParametersTo(TextSettingsWriter& writer) {
    // Nothing is changed after construction, so the block holds the parameters' defaults.
    ImageSpaceParameters parameters;
    writer.AddObject(parameters.local, false);
}

void SampleImageSpace::AddGlobalParametersTo(TextSettingsWriter& writer) {
    ImageSpaceParameters parameters;
    writer.AddObject(parameters.global, false);
}
