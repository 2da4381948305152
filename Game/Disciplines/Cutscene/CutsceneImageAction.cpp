/*
 * Shows a texture for displayTime seconds of the action's clock, fading it in and out. Each Update
 * draws it at a rect mapped from centre-aligned virtual coordinates with uniform scale. The
 * texture reference is held until a different path is read or the action is destroyed.
 */
#include "Game/Disciplines/Cutscene/CutsceneImageAction.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

CutsceneImageAction::~CutsceneImageAction() {
    if (image != nullptr) {
        image->RemoveReference();
    }
}

float CutsceneImageAction::Opacity() const {
    if (activeTime > displayTime) {
        return -1.0f;
    }
    // Zero fade times never divide: activeTime is never below 0, and rest is not negative here.
    if (activeTime < fadeInTime) {
        return activeTime / fadeInTime;
    }
    const float rest = displayTime - activeTime;
    return rest < fadeOutTime ? rest / fadeOutTime : 1.0f;
}

void CutsceneImageAction::Update(float deltaTime) {
    CutsceneAction::Update(deltaTime);
    const float opacity = Opacity();
    if (image == nullptr || opacity < 0.0f) {
        return;
    }
    const FRect placed = Align2d::ConvertRect(rect, Align2d::COORD_ALIGN_CENTER, Align2d::COORD_ALIGN_CENTER,
                                              Align2d::SIZE_SCALE_UNIFORM, Align2d::SIZE_SCALE_UNIFORM);
    Render2d::Instance()->RenderQuad(placed, image, Color(1.0f, 1.0f, 1.0f, opacity), nullptr, true);
}

void CutsceneImageAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneImageAction", name);
    CutsceneAction::Serialize(serializer, name);
    const String previous = imagePath;
    serializer->Hint("filename", "");
    serializer->Update("ImagePath", imagePath);
    serializer->Update("Rect", &rect);
    serializer->Update("DisplayTime", &displayTime);
    serializer->Update("FadeInTime", &fadeInTime);
    serializer->Update("FadeOutTime", &fadeOutTime);
    serializer->SectionEnd();
    // The texture is reloaded only when reading changed the path.
    if (serializer->IsReading() && !(previous == imagePath)) {
        LoadImage();
    }
}

void CutsceneImageAction::LoadImage() {
    if (image != nullptr) {
        image->RemoveReference();
        image = nullptr;
    }
    if (!imagePath.IsEmpty()) {
        image = TextureManager::Instance()->Load(imagePath.c_str(), 1, true, true);
    }
}
