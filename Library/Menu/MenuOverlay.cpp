/*
 * Draws a rectangle item as one quad. Its aligned rectangle is taken through the current transform
 * stack to screen corners, and the corners' aspect ratio is corrected. Filtering states are set
 * for the draw, and the four corner colours are passed to the quad unchanged.
 */
#include "Library/Menu/MenuOverlay.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

MenuOverlay::MenuOverlay() {
    // Opaque white corners by default, so the quad is plain white until colours are set.
    for (Color& corner : colors) {
        corner = Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void MenuOverlay::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Update("BilinearFiltering", &bilinearFiltering);
    MenuKeys::Update(serializer, "ColorTopLeft", &colors[TOP_LEFT]);
    MenuKeys::Update(serializer, "ColorTopRight", &colors[TOP_RIGHT]);
    MenuKeys::Update(serializer, "ColorBottomLeft", &colors[BOTTOM_LEFT]);
    MenuKeys::Update(serializer, "ColorBottomRight", &colors[BOTTOM_RIGHT]);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuOverlay::DoRender(MenuTraversalState* state) {
    Vector2 corners[CORNER_COUNT];
    state->menuRectStack.Transform(alignedRect, corners);
    Align2d::CorrectRatio(corners, CORNER_COUNT);
    RenderStatesBuffer states;
    SetFilteringRenderStates(bilinearFiltering, &states);
    // The filtering states are flushed before the quad is drawn, so that the quad is drawn with
    // them.
    GraphicsManager::Instance()->FlushRenderStates();
    Render2d::Instance()->RenderQuad(corners, nullptr, colors, nullptr, bilinearFiltering, nullptr);
    states.Reset();
}
