#pragma once
#include "Library/Base/Object.h"
#include "Library/GameElements/GameElement.h"

// Two classes registered under the one name "Dual": a plain object and a game element.
class DualObject : public Object {};
class DualElement : public GameElement {
public:
    void Update(float) override {}
    void Render() override {}
};
