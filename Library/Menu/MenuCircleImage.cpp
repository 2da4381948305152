#include "Library/Menu/MenuCircleImage.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

// Far below a pixel at any size, far above what adding up 36 steps in floats loses.
constexpr float ANGLE_ROUNDING = 1.0e-4f;

// The point of the unit square at the angle: 0 is the top centre, angles grow clockwise.
Vector2 PointAt(float angle) {
    return Vector2(0.5f + 0.5f * std::sin(angle), 0.5f - 0.5f * std::cos(angle));
}

}  // namespace

MenuCircleImage::MenuCircleImage() : color(1.0f, 1.0f, 1.0f, 1.0f) {}

MenuCircleImage::~MenuCircleImage() {
    DropTexture();
}

void MenuCircleImage::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    MenuKeys::Update(serializer, "Texture", textureName);
    MenuKeys::Update(serializer, "TextureRect", &uvRect);
    serializer->Update("BilinearFiltering", &bilinearFiltering);
    MenuKeys::Update(serializer, "Color", &color);
    MenuKeys::Update(serializer, "startAngle", &startAngle);
    MenuKeys::Update(serializer, "endAngle", &endAngle);
    MenuKeys::Update(serializer, "offsetAngleStart", &offsetAngleStart);
    MenuKeys::Update(serializer, "offsetAngleEnd", &offsetAngleEnd);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuCircleImage::DropTexture() {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void MenuCircleImage::LoadAssets() {
    DropTexture();
    if (!textureName.IsEmpty()) {
        texture = TextureManager::Instance()->Load(textureName.c_str(), 1, true, true);
    }
    MenuItem::LoadAssets();
}

void MenuCircleImage::UnloadAssets() {
    MenuItem::UnloadAssets();
    DropTexture();
}

void MenuCircleImage::DoRender(MenuTraversalState* state) {
    if (texture == nullptr) {
        return;
    }
    Vector2 corners[4];
    state->menuRectStack.Transform(alignedRect, corners);
    RenderStatesBuffer states;
    SetFilteringRenderStates(bilinearFiltering, &states);
    GraphicsManager::Instance()->FlushRenderStates();
    RenderCircleFragment(corners, state->Tint(color));
    states.Reset();
}

void MenuCircleImage::RenderCircleFragment(const Vector2* corners, const Color& fragmentColor) const {
    if (texture == nullptr) {
        return;
    }
    const Vector2 origin = corners[0];
    const Vector2 size = corners[2] - corners[0];
    const float textureWidth = static_cast<float>(texture->GetWidth());
    const float textureHeight = static_cast<float>(texture->GetHeight());
    if (textureWidth <= 0.0f || textureHeight <= 0.0f) {
        return;
    }
    const float uStart = uvRect.x / textureWidth;
    const float vStart = uvRect.y / textureHeight;
    const float spanU = uvRect.width < Math::FLOAT_EPSILON ? 1.0f : uvRect.width / textureWidth;
    const float spanV = uvRect.height < Math::FLOAT_EPSILON ? 1.0f : uvRect.height / textureHeight;
    const float range = (Math::DOUBLE_PI - offsetAngleStart - offsetAngleEnd) / Math::DOUBLE_PI;
    float angle = startAngle * range + offsetAngleStart;
    const float end = endAngle * range + offsetAngleStart;
    // A disc has 36 steps; angles from a file far outside the circle must not make the fan
    // run on for ever.
    const int maxSteps = static_cast<int>(Math::DOUBLE_PI / STEP) + 1;
    const Color colors[3] = {fragmentColor, fragmentColor, fragmentColor};
    Render2d* const render = Render2d::Instance();
    for (int step = 0; angle < end && step < maxSteps; ++step) {
        const Vector2 p = PointAt(angle);
        angle += STEP;
        // Against the mapped end: clamped to the file's end angle, a fan with offsets would
        // stop short of its end, or never reach it and run on.
        // Within a rounding error of the end counts as there: a full disc is 36 steps, not 36
        // and a sliver.
        if (angle >= end - ANGLE_ROUNDING) {
            angle = end;
        }
        const Vector2 q = PointAt(angle);
        const Vector2 unit[3] = {p, q, Vector2(0.5f, 0.5f)};
        Vector2 vertices[3];
        Vector2 uvs[3];
        for (int i = 0; i < 3; ++i) {
            vertices[i] = Vector2(origin.x + unit[i].x * size.x, origin.y + unit[i].y * size.y);
            uvs[i] = Vector2(uStart + unit[i].x * spanU, vStart + unit[i].y * spanV);
        }
        Align2d::CorrectRatio(vertices, 3);
        render->RenderTriangle(vertices, texture, colors, uvs, true);
    }
}
