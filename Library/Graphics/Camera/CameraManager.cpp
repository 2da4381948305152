/*
 * Owns the camera stacks and forwards camera calls to a stack chosen by index; Init makes index 0,
 * the default stack. A fixed-size table of level camera elements puts each element's camera on the
 * default stack. Faded switches run in two steps. FadeActiveCamera starts the screen fade-out and
 * stores the target camera. Update later fades back in and switches the camera once the fade
 * reports finished. The screen fade goes through optional callbacks, and without them a faded
 * switch completes on the next Update.
 */
#include "Library/Graphics/Camera/CameraManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraStack.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

namespace {

// Camera elements always register their cameras on this stack.
constexpr int DEFAULT_STACK = 0;
constexpr float FADED_OUT = 0.0f;
constexpr float CLEAR = 1.0f;

}  // namespace

// The element table is sized once here; AddCameraElement refuses entries beyond this count.
CameraManager::CameraManager() : cameraElements(CAMERA_ELEMENT_SLOTS) {
    Init();
}

CameraManager::~CameraManager() {
    Exit();
}

void CameraManager::Init() {
    // The stack is made only when the list is empty, so calling Init again keeps the existing
    // stacks. Every fade record is still reset.
    if (cameraStacks.empty()) {
        CameraStack* const stack = new CameraStack;
        stack->SetName(DEFAULT_STACK_NAME);
        cameraStacks.push_back(stack);
    }
    for (FadeCameraInfo& record : fadeCameraInfo) {
        record = FadeCameraInfo();
    }
}

void CameraManager::Exit() {
    // Taken out of the list first: a stack's own camera leaves the default stack as it goes.
    std::vector<CameraStack*> stacks;
    stacks.swap(cameraStacks);
    for (CameraStack* stack : stacks) {
        delete stack;
    }
}

void CameraManager::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("CameraManager", section);
    // Each stack is written in its own section, named after the stack.
    for (CameraStack* stack : cameraStacks) {
        stack->Serialize(serializer, stack->GetName());
    }
    serializer->SectionEnd();
}

CameraStack* CameraManager::GetStack(int stack) const {
    // Negative or too large indices give null. The forwarding methods below turn that into false,
    // null or an empty id, and AddCamera then drops the camera without a report.
    return stack >= 0 && stack < static_cast<int>(cameraStacks.size()) ? cameraStacks[stack] : nullptr;
}

void CameraManager::AddCamera(Camera* camera, const String& id, int stack) {
    if (CameraStack* const target = GetStack(stack)) {
        target->AddCamera(camera, id);
    }
}

bool CameraManager::RemoveCamera(Camera* camera, int stack) {
    CameraStack* const target = GetStack(stack);
    return target != nullptr && target->RemoveCamera(camera);
}

bool CameraManager::SetActiveCamera(Camera* camera, bool interpolate, float time, int stack) {
    CameraStack* const target = GetStack(stack);
    return target != nullptr && target->SetActiveCamera(camera, interpolate, time);
}

bool CameraManager::SetActiveCamera(const String& id, bool interpolate, float time, int stack) {
    CameraStack* const target = GetStack(stack);
    return target != nullptr && target->SetActiveCamera(id, interpolate, time);
}

bool CameraManager::IsAnimating(int stack) const {
    const CameraStack* const target = GetStack(stack);
    return target != nullptr && target->IsAnimating();
}

Camera* CameraManager::GetActiveCamera(int stack) const {
    const CameraStack* const target = GetStack(stack);
    return target != nullptr ? target->GetActiveCamera(false) : nullptr;
}

Camera* CameraManager::GetActiveCameraIgnore(int stack) const {
    const CameraStack* const target = GetStack(stack);
    return target != nullptr ? target->GetActiveCamera(true) : nullptr;
}

String CameraManager::GetActiveCameraId(int stack) const {
    const CameraStack* const target = GetStack(stack);
    return target != nullptr ? target->GetActiveCameraId() : String();
}

void CameraManager::AddCameraElement(CameraElement* element, Camera* camera, const String& id) {
    // The level's settings decide how many there are; one too many must not stop the game.
    if (cameraElements.GetSize() >= cameraElements.GetTabSize()) {
        Error("Camera element '%s' is not registered: all %u places are taken", id.c_str(),
              cameraElements.GetTabSize());
        return;
    }
    cameraElements.Add(id, {element, camera});
    AddCamera(camera, id, DEFAULT_STACK);
}

void CameraManager::RemoveCameraElement(const String& id) {
    const CameraElementEntry* const entry = cameraElements.Get(id);
    if (entry == nullptr) {
        return;
    }
    // The camera leaves the stack before the entry is removed, because entry points into the table
    // that Remove changes.
    RemoveCamera(entry->camera, DEFAULT_STACK);
    cameraElements.Remove(id);
}

CameraElement* CameraManager::GetCameraElement(const String& id) const {
    const CameraElementEntry* const entry = cameraElements.Get(id);
    return entry != nullptr ? entry->element : nullptr;
}

bool CameraManager::HasCameraElement(const String& id) const {
    return cameraElements.Contains(id);
}

void CameraManager::FadeActiveCamera(Camera* camera, float time, const Color& color, int stack) {
    // Fade records exist only for the first FADE_RECORD_COUNT stacks; for any other stack no fade
    // starts at all.
    if (stack < 0 || stack >= FADE_RECORD_COUNT) {
        return;
    }
    // Half the time fades out and half fades back in: a time of 2.0 gives 1.0 each way.
    const float halfTime = time * 0.5f;
    StartScreenFade(FADED_OUT, halfTime);
    FadeCameraInfo& record = fadeCameraInfo[stack];
    record.active = true;
    record.camera = camera;
    record.id = "";
    // Kept for the fade-in that FinishFadedSwitches starts.
    record.time = halfTime;
    if (screenFade.setFadeColor != nullptr) {
        screenFade.setFadeColor(color);
    }
    StartScreenFade(FADED_OUT, halfTime);
}

void CameraManager::UpdateActiveCameras(float deltaTime) {
    // Only each stack's active camera runs its controllers; the other cameras keep their matrices.
    for (CameraStack* stack : cameraStacks) {
        if (Camera* const camera = stack->GetActiveCamera(false)) {
            camera->Update(deltaTime);
        }
    }
}

void CameraManager::Update(float deltaTime) {
    for (CameraStack* stack : cameraStacks) {
        stack->Update(deltaTime);
    }
    FinishFadedSwitches();
}

void CameraManager::FinishFadedSwitches() {
    for (int index = 0; index < FADE_RECORD_COUNT; ++index) {
        FadeCameraInfo& record = fadeCameraInfo[index];
        // One screen fade serves all records. When it finishes, every active record switches in
        // the same pass.
        if (!record.active || !ScreenFadeFinished()) {
            continue;
        }
        // The switch has no interpolation, because it happens while the screen is faded out. The
        // fade-in reuses the stored half time.
        StartScreenFade(CLEAR, record.time);
        if (record.camera != nullptr) {
            // The record's index is its stack, so the switch lands on the stack the fade was
            // requested for.
            SetActiveCamera(record.camera, false, 0.0f, index);
        } else {
            SetActiveCamera(record.id, false, 0.0f, index);
        }
        // Cleared after the switch, so each request fires once.
        record.active = false;
    }
}

void CameraManager::StartScreenFade(float target, float time) const {
    if (screenFade.fade != nullptr) {
        screenFade.fade(target, time);
    }
}

bool CameraManager::ScreenFadeFinished() const {
    // With no finished callback the fade counts as finished at once, so a pending switch happens
    // on the next Update.
    return screenFade.finishedFading == nullptr || screenFade.finishedFading();
}
