/*
 * Writes the fog switch, colour and linear range into the outer buffer. Serialize moves only the
 * colour and the distances.
 */
#include "Library/Graphics/Techniques/FogTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Serialization/Serializer.h"

FogTechnique::FogTechnique(float _start, float _end, const Color& _color, bool _enable)
    : Technique(1), enable(_enable), start(_start), end(_end), color(_color) {}

bool FogTechnique::Begin(RenderStatesBuffer* rs) {
    // The colour and distances are written even when fog is off.
    rs->Set(RenderStates::FOG, enable ? 1 : 0);
    rs->Set(RenderStates::FOG_COLOR, color);
    rs->Set(RenderStates::FOG_START, start);
    rs->Set(RenderStates::FOG_END, end);
    return Technique::Begin(rs);
}

// enable is not serialised, so it stays as it was set at construction.
void FogTechnique::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Fog Technique", name);
    serializer->Update("color", &color);
    serializer->Update("start distance", &start);
    serializer->Update("end distance", &end);
    serializer->SectionEnd();
}
