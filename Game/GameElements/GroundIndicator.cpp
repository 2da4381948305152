/*
 * Draws a flat textured mark whose opacity is a fade level times a sine blink. The constructor
 * builds the grid from the default size and offset, and Serialize rebuilds it after a read.
 * Serialize reloads the texture only when its name changed. FadeIn and FadeOut only pick a
 * direction, and Update moves the fade level towards it while advancing the blink's clock. Render
 * draws the prop's model when there is one, otherwise the grid, with the texture bound for that
 * call.
 */
#include "Game/GameElements/GroundIndicator.h"

#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

#include <cmath>

GroundIndicator::GroundIndicator() {
    CreateModel();
}

GroundIndicator::~GroundIndicator() {
    delete grid;
    ReleaseTexture();
}

void GroundIndicator::ReleaseTexture() {
    // Clearing the pointer lets the destructor and a later Serialize call this again without
    // giving the reference back twice.
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void GroundIndicator::CreateModel() {
    // Corners lie in the xz plane around offset. Dimension (2, 4) with offset (0, 0) spans x -1 to
    // 1 and z -2 to 2, and uv (0, 0) lands on the low-x, high-z corner.
    const Vector2 half = dimension * 0.5f;
    const Vector3 corners[4] = {Vector3(offset.x - half.x, 0.0f, offset.y + half.y),
                                Vector3(offset.x + half.x, 0.0f, offset.y + half.y),
                                Vector3(offset.x + half.x, 0.0f, offset.y - half.y),
                                Vector3(offset.x - half.x, 0.0f, offset.y - half.y)};
    const Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    delete grid;
    grid = new Model(nullptr);
    grid->AddMesh(
        MeshGenerator::Instance()->CreateTexturedGrid(corners, uvs, GRID_VERTICES, GRID_VERTICES, Color::WHITE, false));
}

void GroundIndicator::FadeIn() {
    // Called while fading out, this turns the fade round from the present opacity.
    if (fadeState != FADED_IN) {
        fadeState = FADING_IN;
    }
}

void GroundIndicator::FadeOut() {
    if (fadeState != FADED_OUT) {
        fadeState = FADING_OUT;
    }
}

void GroundIndicator::SetFadedOut() {
    fadeState = FADED_OUT;
    fadeOpacity = 0.0f;
}

void GroundIndicator::Update(float deltaTime) {
    totalTime += deltaTime;
    Prop::Update(deltaTime);
    if (fadeState == FADING_IN) {
        // With deltaTime 0.25 the level climbs 0, 0.25, 0.5, 0.75, 1, then stops and settles as
        // FADED_IN.
        fadeOpacity += deltaTime / FADE_SECONDS;
        if (fadeOpacity >= 1.0f) {
            fadeOpacity = 1.0f;
            fadeState = FADED_IN;
        }
    } else if (fadeState == FADING_OUT) {
        fadeOpacity -= deltaTime / FADE_SECONDS;
        if (fadeOpacity <= 0.0f) {
            fadeOpacity = 0.0f;
            fadeState = FADED_OUT;
        }
    }
}

float GroundIndicator::CurrentOpacity() const {
    // With min 0.5 and max 1 the blink swings 0.75 plus or minus 0.25, and with blinkSpeed 1 a
    // full swing takes about 6.28 seconds.
    const float blink = (maxOpacity + minOpacity) / 2.0f + (maxOpacity - minOpacity) / 2.0f * std::sin(totalTime * blinkSpeed);
    return fadeOpacity * blink;
}

void GroundIndicator::Render() {
    RenderStatesBuffer states;
    states.Set(RenderStates::TEXTURE, texture, 0);
    const float opacity = CurrentOpacity() * indicatorOpacity;
    grid->SetMatrix(GetMatrix());
    if (model != nullptr) {
        DisciplineHelper::TechniqueRender(model, techniqueType, techniqueParameters, opacity);
    } else {
        DisciplineHelper::TechniqueRender(grid, techniqueType, techniqueParameters, opacity);
    }
    states.Reset();
}

void GroundIndicator::Serialize(Serializer* serializer, const char* name) {
    // Kept so that a read which leaves the name unchanged keeps the loaded texture instead of
    // loading it again.
    const String previousTexture = textureName;
    serializer->Section(CLASS_NAME, name);
    Prop::Serialize(serializer, name);
    serializer->Hint("filename", "");
    serializer->Update("Texture", textureName);
    serializer->Update("Dimension", &dimension);
    serializer->Update("ResolutionX", &resolution.x);
    serializer->Update("ResolutionY", &resolution.y);
    serializer->Update("Offset", &offset);
    serializer->Update("MinOpacity", &minOpacity);
    serializer->Update("MaxOpacity", &maxOpacity);
    serializer->Update("BlinkSpeed", &blinkSpeed);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        CreateModel();
    }
    if (!(textureName == previousTexture)) {
        ReleaseTexture();
        if (!textureName.IsEmpty()) {
            texture = TextureManager::Instance()->Load(textureName.c_str(), 1, true, true);
        }
    }
    if (model != nullptr) {
        model->SetScale(Vector3(dimension.x, 1.0f, dimension.y));
    }
}
