/*
 * Shows a model as a menu item. Loading the item's assets creates the model and measures its
 * merged mesh bounds, giving a centre and a size. Each update advances the spin angle. Each render
 * sets up its own orthographic matrices, places, scales and turns the model inside the item's
 * transformed rectangle, draws it in two passes and restores the matrices. Rendering is skipped
 * while no model is loaded or the tint is fully transparent.
 */
#include "Game/Menu/MenuModel.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

namespace {

// All three stacks are pushed and popped together, in the same order, so each push has its pop.
constexpr MatrixStack STACKS[] = {MATRIXSTACK_WORLD, MATRIXSTACK_VIEW, MATRIXSTACK_PROJECTION};

// The size of the picture being drawn into: the render target, else the view port.
Vector2 TargetSize() {
    const GraphicsManager* const graphics = GraphicsManager::Instance();
    if (const RenderTarget* const target = graphics->GetRenderTarget()) {
        return Vector2(static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));
    }
    const IRect& viewPort = graphics->GetViewPort();
    return Vector2(static_cast<float>(viewPort.width), static_cast<float>(viewPort.height));
}

// Menu coordinates (origin top-left, y down) onto the target, centred, y up, in an
// orthographic view the size of the target. Aligned rectangles are laid out on the current
// screen, so that is the layout whose size maps onto the target.
void PushMenuMatrices() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The cast through unsigned int drops any fraction of the layout size.
    const float referenceWidth = static_cast<float>(static_cast<unsigned int>(Align2d::currentSize.x));
    const float referenceHeight = static_cast<float>(static_cast<unsigned int>(Align2d::currentSize.y));
    const Vector2 target = TargetSize();
    for (MatrixStack stack : STACKS) {
        graphics->PushMatrix(stack);
    }
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    // The y scale is negative so menu y-down becomes y-up. For example, a 1280×720 layout on a
    // 1920×1080 target scales by 1.5 and −1.5. The max with 1 keeps a zero layout size from
    // dividing by zero.
    Matrix4 view = Matrix4::CreateScale(target.x / std::max(referenceWidth, 1.0f),
                                        -target.y / std::max(referenceHeight, 1.0f), 1.0f);
    // This puts the menu origin at (−960, 540) on a 1920×1080 target, its top-left corner, and
    // (1280, 720) at (960, −540), its bottom-right.
    view.SetTranslation(-0.5f * target.x, 0.5f * target.y, MenuModel::VIEW_DEPTH);
    graphics->SetMatrix(view, MATRIXSTACK_VIEW);
    Matrix4 projection;
    projection.BuildOrthogonal(target.x, target.y, 0.0f, MenuModel::FAR_PLANE);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    // The new matrices take effect only once applied; PopMenuMatrices applies again after
    // restoring them.
    graphics->ApplyMatrices();
}

void PopMenuMatrices() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    for (MatrixStack stack : STACKS) {
        graphics->PopMatrix(stack);
    }
    graphics->ApplyMatrices();
}

}  // namespace

MenuModel::~MenuModel() {
    DeleteModel();
}

void MenuModel::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Hint("filename", "");
    serializer->Update("ModelFile", modelName);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuModel::DeleteModel() {
    delete model;
    model = nullptr;
}

void MenuModel::LoadAssets() {
    // Any model from an earlier load is deleted first, so a second load replaces it.
    DeleteModel();
    if (!modelName.IsEmpty()) {
        model = AssetManager::CreateGrannyModel(modelName.c_str(), nullptr, false, nullptr);
        // A failed creation leaves model null; DoRender then draws nothing, and MeasureModel,
        // which dereferences the model, is not called.
        if (model != nullptr) {
            MeasureModel();
        }
    }
    MenuItem::LoadAssets();
}

void MenuModel::MeasureModel() {
    model->SetFrustumCullingEnabled(false);
    // Every mesh box is merged into this one, so the origin always lies inside the measured
    // bounds.
    AABB box(Vector3(-ORIGIN_EXTENT, -ORIGIN_EXTENT, -ORIGIN_EXTENT), Vector3(ORIGIN_EXTENT, ORIGIN_EXTENT, ORIGIN_EXTENT));
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        if (Mesh* const mesh = model->GetMesh(i)) {
            mesh->ComputeBoundingVolumes();
            box.AddAABB(mesh->GetAABB());
        }
    }
    // The model is drawn shifted by this centre, so the middle of its bounds sits at the
    // rectangle's centre.
    offsetPosition = (box.minVertex + box.maxVertex) * 0.5f;
    const Vector3 extent = box.GetDimension();
    // For example, extents of 2, 4 and 1 give a maxDiagonal of 1.2 × 4 = 4.8.
    maxDiagonal = DIAGONAL_MARGIN * std::max({extent.x, extent.y, extent.z});
}

void MenuModel::UnloadAssets() {
    // Unloading runs in the reverse order of LoadAssets: the base first, then the model.
    MenuItem::UnloadAssets();
    DeleteModel();
}

void MenuModel::DoUpdate(MenuTraversalState* state) {
    // The spin angle grows by each frame's elapsed time and is never wrapped.
    rotationFactor += state->deltaTime;
}

void MenuModel::DoRender(MenuTraversalState* state) {
    if (model == nullptr) {
        return;
    }
    // Tinting opaque white gives the opacity that the effects above this item have stacked up.
    const float alpha = state->Tint(Color(1.0f, 1.0f, 1.0f, 1.0f)).alpha;
    if (alpha == 0.0f) {
        return;
    }
    PushMenuMatrices();
    Vector2 corners[4];
    // The rectangle goes through the effects' transforms, and corners[0] is taken as the top-left
    // corner.
    state->menuRectStack.Transform(alignedRect, corners);
    // The size comes from the rectangle itself, not from the transformed corners.
    PlaceModel(corners[0], alignedRect.rect.width, alignedRect.rect.height);
    RenderPasses(alpha);
    PopMenuMatrices();
}

void MenuModel::PlaceModel(const Vector2& topLeft, float width, float height) {
    const Vector3 centre(topLeft.x + 0.5f * width, topLeft.y + 0.5f * height, 0.0f);
    // For example, a 200×300 rectangle and a maxDiagonal of 4.8 give a scale of 200 / 4.8 ≈ 41.7.
    const float scale = std::min(width, height) / maxDiagonal;
    // The negative y scale matches the menu's y-down layout, so the model stands upright on
    // screen; its offset's y is negated below to match.
    model->SetScale(Vector3(scale, -scale, scale));
    model->SetPosition(centre - Vector3(offsetPosition.x * scale, -offsetPosition.y * scale, offsetPosition.z * scale));
    // The model spins about its own upright Y axis by the accumulated angle.
    model->SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), rotationFactor));
}

void MenuModel::RenderPasses(float alpha) {
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    for (const float passAlpha : {0.0f, alpha}) {
        // The first pass only fills the depth buffer: its colour is fully transparent.
        RenderStatesBuffer states;
        states.Set(RenderStates::ZTEST, 1);
        states.Set(RenderStates::ZCOMPARE, int(RenderStates::COMPARE_LESSEQUAL));
        states.Set(RenderStates::ZWRITE, 1);
        AlphaTechnique blending(false, true);
        LitVertexColorsTechnique lit(white, Color(1.0f, 1.0f, 1.0f, passAlpha), false, false, false, false);
        blending.Begin(&states);
        lit.Begin(&states);
        // The buffered states are flushed before the draw so the pass renders with them.
        GraphicsManager::Instance()->FlushRenderStates();
        model->Render(&lit);
        states.Reset();
    }
}
