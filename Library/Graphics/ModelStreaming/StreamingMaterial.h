#pragma once
#include "Library/Graphics/BaseMaterial.h"

// A material of a streamed level model: a name and the textures its file lists.
class StreamingMaterial : public BaseMaterial {
public:
    StreamingMaterial() = default;
    ~StreamingMaterial() override;
};
