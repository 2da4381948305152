#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// Linear fog between two distances in one colour; settings give the colour and the distances,
// the maker decides whether it is on.
class FogTechnique : public Technique, public Object {
public:
    FogTechnique(float _start, float _end, const Color& _color, bool _enable);

    bool Begin(RenderStatesBuffer* rs) override;
    // Section "Fog Technique": "color", "start distance", "end distance".
    void Serialize(Serializer* serializer, const char* name) override;

    bool enable;
    float start;
    float end;
    Color color;
};
