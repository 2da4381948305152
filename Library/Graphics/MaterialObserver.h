#pragma once

class BaseMaterial;

// Something that must hear of a material's destruction before the material goes.
class MaterialObserver {
public:
    virtual ~MaterialObserver() = default;
    virtual void OnDestroy(BaseMaterial* material) = 0;
};
