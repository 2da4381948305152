/*
 * Draws a bar gauge. Serialize reads textures, range, direction and markers, and LoadAssets turns
 * the names into textures. DoRender splits the bar at the clamped value into an empty and a filled
 * part, laid out in design units by Split. RenderPart scales each part into the aligned rectangle
 * and draws it as a quad, and then the markers are drawn where MarkerRect places them. Texel
 * rectangles with a zero size take the filled texture's size on first draw and keep it, and
 * textures are dropped on reload, unload, marker trimming and destruction.
 */
#include "Library/Menu/MenuGauge.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTexture.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

// The marker count as the serializer's mode has it: kept when updating, read and applied when
// reading, written when writing.
void UpdateMarkerCount(Serializer* serializer, MenuGauge& gauge) {
    // In update mode the marker list is left as it is, and the loop in Serialize visits the
    // markers already there.
    if (serializer->IsUpdating()) {
        return;
    }
    int count = gauge.GetMarkerCount();
    MenuKeys::Update(serializer, "MarkerCount", &count, 0, MenuGauge::MAX_MARKERS);
    if (serializer->IsReading()) {
        // Resizing before the loop in Serialize gives each marker its slot: reading a count of 3
        // creates markers to take MarkerTexture1 to MarkerTexture3.
        gauge.SetMarkerCount(count);
    }
}

// A design length's share of the aligned one; an item without a design size is drawn unscaled
// rather than divided by zero.
float ScaleOf(float aligned, float design) {
    return design != 0.0f ? aligned / design : 1.0f;
}

}  // namespace

MenuGauge::MenuGauge() = default;

MenuGauge::~MenuGauge() {
    DropTextures();
    ClearMarkers();
}

void MenuGauge::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Hint("filename", "");
    MenuKeys::Update(serializer, "Texture", textureName);
    serializer->Hint("filename", "");
    MenuKeys::Update(serializer, "FilledTexture", filledName);
    MenuKeys::Update(serializer, "UVRect", &uvRect);
    serializer->Hint("combobox [Right][Left][Up][Down]", "");
    MenuKeys::Update(serializer, "Direction", &direction, DIRECTION_RIGHT, DIRECTION_DOWN);
    MenuKeys::Update(serializer, "Min", &minValue, -MAX_BOUND, MAX_BOUND);
    MenuKeys::Update(serializer, "Max", &maxValue, -MAX_BOUND, MAX_BOUND);
    MenuKeys::Update(serializer, "BarStartsAt", &barStartsAt);
    MenuKeys::Update(serializer, "BarEndsAt", &barEndsAt);
    serializer->Section("Marker", "Marker");
    UpdateMarkerCount(serializer, *this);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        Marker& marker = markers[i];
        // Keys are numbered from 1, so the marker at index 0 uses MarkerTexture1.
        const String number(static_cast<int>(i) + 1);
        serializer->Hint("filename", "");
        MenuKeys::Update(serializer, (String("MarkerTexture") + number).c_str(), marker.textureName);
        MenuKeys::Update(serializer, (String("MarkerTextureRect") + number).c_str(), &marker.uvRect);
        MenuKeys::Update(serializer, (String("MarkerAnchor") + number).c_str(), &marker.anchor);
        MenuKeys::Update(serializer, (String("MarkerValue") + number).c_str(), &marker.value);
    }
    serializer->SectionEnd();
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
    // New bounds hold the value as well.
    SetValue(value);
}

void MenuGauge::SetValue(int newValue) {
    // The lower bound wins when a file sets them the wrong way round.
    value = std::max(minValue, std::min(newValue, maxValue));
}

void MenuGauge::ClearMarkers() {
    SetMarkerCount(0);
}

void MenuGauge::SetMarkerCount(int count) {
    // A negative count empties the list. Textures are dropped before resize destroys the markers,
    // whose pointers would otherwise be lost.
    const std::size_t kept = static_cast<std::size_t>(std::clamp(count, 0, MAX_MARKERS));
    for (std::size_t i = kept; i < markers.size(); ++i) {
        MenuTexture::Drop(markers[i].texture);
    }
    markers.resize(kept);
}

void MenuGauge::DropTextures() {
    MenuTexture::Drop(texture);
    MenuTexture::Drop(filled);
    for (Marker& marker : markers) {
        MenuTexture::Drop(marker.texture);
    }
}

void MenuGauge::LoadAssets() {
    // Drops what an earlier load held, so a second LoadAssets does not leave textures behind.
    DropTextures();
    texture = MenuTexture::Load(textureName);
    filled = MenuTexture::Load(filledName);
    for (Marker& marker : markers) {
        marker.texture = MenuTexture::Load(marker.textureName);
    }
    MenuItem::LoadAssets();
}

void MenuGauge::UnloadAssets() {
    MenuItem::UnloadAssets();
    DropTextures();
}

void MenuGauge::DoUpdate(MenuTraversalState*) {}

// ---- the value on the bar ----

float MenuGauge::Remap(float v) const {
    // Remap applies only when the stretch is set and ordered; otherwise the value is used as it
    // is. With barStartsAt 10, barEndsAt 90 and maxValue 100, value 50 maps to 10 + 50·80/100 =
    // 50, 0 maps to 10 and 100 maps to 90.
    if (barStartsAt < barEndsAt && barEndsAt != 0.0f && maxValue != 0) {
        return barStartsAt + v * (barEndsAt - barStartsAt) / static_cast<float>(maxValue);
    }
    return v;
}

float MenuGauge::Share(float length, float v) const {
    if (maxValue == 0) {
        return v >= 0.0f ? length : 0.0f;
    }
    const float share = length * v / static_cast<float>(maxValue);
    // Clamped between 0 and length in whichever order a negative length gives. With length 200, v
    // 130 and max 100 the share is 260, which is held at 200.
    return Math::Clamp(share, std::min(0.0f, length), std::max(0.0f, length));
}

void MenuGauge::Split(bool filledPart, FRect& part, FRect& texels) const {
    const bool horizontal = direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT;
    const float w = rect.rect.width;
    const float h = rect.rect.height;
    // s is the bar's length along its direction in whole units. Because p is truncated too, the
    // filled part p and the empty part s − p add up to s exactly.
    const float s = std::trunc(horizontal ? w : h);
    const float u = horizontal ? uvRect.width : uvRect.height;
    const float v = Remap(static_cast<float>(value));
    const float p = std::trunc(Share(s, v));
    // f is the filled share of the texel length u and is not truncated. With width 200, uv width
    // 100 and value 70 of 100, p is 140 units and f is 70 texels.
    const float f = Share(u, v);
    const FRect& t = uvRect;
    switch (direction) {
        case DIRECTION_RIGHT:
            part = filledPart ? FRect(0.0f, 0.0f, p, h) : FRect(p, 0.0f, s - p, h);
            texels = filledPart ? FRect(t.x, t.y, f, t.height) : FRect(t.x + f, t.y, u - f, t.height);
            break;
        case DIRECTION_LEFT:
            part = filledPart ? FRect(s - p, 0.0f, p, h) : FRect(0.0f, 0.0f, s - p, h);
            texels = filledPart ? FRect(t.x + u - f, t.y, f, t.height) : FRect(t.x, t.y, u - f, t.height);
            break;
        case DIRECTION_DOWN:
            // The empty part covers the whole rectangle and is drawn first, so the filled part
            // growing from the top is drawn over it.
            part = filledPart ? FRect(0.0f, 0.0f, w, p) : FRect(0.0f, 0.0f, w, h);
            texels = filledPart ? FRect(t.x, t.y, t.width, f) : t;
            break;
        case DIRECTION_UP:
        default:
            part = filledPart ? FRect(0.0f, 0.0f, w, h) : FRect(0.0f, 0.0f, w, s - p);
            texels = filledPart ? t : FRect(t.x, t.y, t.width, u - f);
            break;
    }
}

FRect MenuGauge::MarkerRect(const Marker& marker) const {
    const float w = rect.rect.width;
    const float h = rect.rect.height;
    // marker.value is a fraction, so it is first turned into a value (0.5 with maxValue 100 is 50)
    // and then remapped like the bar's value.
    const float m = Remap(marker.value * static_cast<float>(maxValue));
    Vector2 offset;
    switch (direction) {
        case DIRECTION_RIGHT:
            offset = Vector2(std::trunc(Share(w, m)), 0.0f);
            break;
        case DIRECTION_LEFT:
            // Left and up bars count from the far edge, matching the moving edge of their filled
            // or uncovered part.
            offset = Vector2(w - std::trunc(Share(w, m)), 0.0f);
            break;
        case DIRECTION_DOWN:
            offset = Vector2(0.0f, std::trunc(Share(h, m)));
            break;
        case DIRECTION_UP:
        default:
            offset = Vector2(0.0f, h - std::trunc(Share(h, m)));
            break;
    }
    // Subtracting the anchor puts that point of the image on the offset; the size is the marker's
    // texel size, used as design units.
    return FRect(offset.x - marker.anchor.x, offset.y - marker.anchor.y, marker.uvRect.width, marker.uvRect.height);
}

// ---- drawing ----

void MenuGauge::CompleteRect(FRect& texels) const {
    if (filled == nullptr) {
        return;
    }
    // Only a zero size is replaced, so a size set in the file is never overwritten; the change
    // stays for later frames.
    if (texels.width == 0.0f) {
        texels.width = static_cast<float>(filled->GetWidth());
    }
    if (texels.height == 0.0f) {
        texels.height = static_cast<float>(filled->GetHeight());
    }
}

void MenuGauge::DoRender(MenuTraversalState* state) {
    RenderStatesBuffer states;
    SetFilteringRenderStates(true, &states);
    GraphicsManager::Instance()->FlushRenderStates();
    // Parts are laid out relative to the item.
    state->menuRectStack.Push(alignedRect);
    // Without both textures the bar is skipped, but the markers still draw.
    if (texture != nullptr && filled != nullptr) {
        CompleteRect(uvRect);
        FRect emptyPart, emptyTexels, filledPart, filledTexels;
        // The bar's texels are counted in the filled texture for both parts.
        Split(false, emptyPart, emptyTexels);
        Split(true, filledPart, filledTexels);
        // Rising bars draw the whole filled bar and cover what is not yet reached.
        if (direction == DIRECTION_UP) {
            RenderPart(state, filledPart, filledTexels, filled, filled);
            RenderPart(state, emptyPart, emptyTexels, filled, texture);
        } else {
            RenderPart(state, emptyPart, emptyTexels, filled, texture);
            RenderPart(state, filledPart, filledTexels, filled, filled);
        }
    }
    for (Marker& marker : markers) {
        RenderMarker(state, marker);
    }
    state->menuRectStack.Pop();
    states.Reset();
}

void MenuGauge::RenderPart(MenuTraversalState* state, const FRect& part, const FRect& texels, Texture* texelSpace,
                           Texture* drawn) const {
    // Converts design units to aligned units: a design width of 200 drawn 300 wide gives sx 1.5,
    // so a part 140 wide becomes 210.
    const float sx = ScaleOf(alignedRect.rect.width, rect.rect.width);
    const float sy = ScaleOf(alignedRect.rect.height, rect.rect.height);
    const FRect scaled(part.x * sx, part.y * sy, part.width * sx, part.height * sy);
    Vector2 corners[4];
    // The stack's top is the aligned rectangle pushed in DoRender, so the corners are placed
    // relative to the item.
    state->menuRectStack.Transform(scaled, corners);
    Align2d::CorrectRatio(corners, 4);
    Color colors[4];
    FillColors(colors, Color(1.0f, 1.0f, 1.0f, 1.0f), state);
    Vector2 uvs[4];
    // UVs are counted against texelSpace's size, which for both bar parts is the filled texture,
    // even when the empty one is drawn.
    FillUVs(uvs, texels, texelSpace);
    Render2d::Instance()->RenderQuad(corners, drawn, colors, uvs, true, nullptr);
}

void MenuGauge::RenderMarker(MenuTraversalState* state, Marker& marker) const {
    // A marker without a texture draws nothing.
    if (marker.texture == nullptr) {
        return;
    }
    CompleteRect(marker.uvRect);
    RenderPart(state, MarkerRect(marker), marker.uvRect, marker.texture, marker.texture);
}
