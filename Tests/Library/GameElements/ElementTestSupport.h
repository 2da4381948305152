#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/SettingsReports.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Whether two points lie within tolerance of each other; the message shows both.
inline ::testing::AssertionResult NearVector(const Vector3& actual, const Vector3& expected,
                                             float tolerance = 1e-4f) {
    if ((actual - expected).Length() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

// Reads one object block of text settings into the object, through a reader of the given
// kind (an editor's view, say).
template <typename Reader = AsciiSerializer>
void ReadSettings(Object& object, const std::string& text) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    file.Seek(0, 0);
    Reader reader(&file, false);
    object.Serialize(&reader, object.GetName());
}

// The same from a file of that name, echoing the reports; answers what they wrote on standard
// error.
inline std::string ReadSettingsReported(Object& object, const std::string& text, const char* fileName) {
    return ReportsOfReading(text, fileName,
                            [&object](Serializer* reader) { object.Serialize(reader, object.GetName()); });
}

inline std::string WriteSettings(Object& object) {
    TextBufferFile file;
    AsciiSerializer writer(&file, true);
    object.Serialize(&writer, object.GetName());
    return file.GetText();
}

// An element that records its updates and draws, with a chosen priority and place.
class TestElement : public GameElement {
public:
    explicit TestElement(int id_ = 0, int priority_ = DEFAULT_PRIORITY, std::vector<int>* drawLog_ = nullptr)
        : id(id_), priority(priority_), drawLog(drawLog_) {}

    int GetPriority() const override { return priority; }
    void Update(float) override {
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
    void Render() override {
        ++draws;
        if (drawLog != nullptr) {
            drawLog->push_back(id);
        }
    }
    void UpdateCulling(const Frustum&) override {
        ++cullingCalls;
        isCulled = cullSelf;
    }

    int id;
    int priority;
    std::vector<int>* drawLog;
    int updates = 0;
    int draws = 0;
    int cullingCalls = 0;
    bool cullSelf = false;
    std::function<void()> onUpdate;
};

// Every test starts with no elements registered, no shadow registrations, no level and no
// camera, and leaves the services that way.
class ElementTestBase : public testing::Test {
protected:
    void SetUp() override { ResetServices(); }
    void TearDown() override { ResetServices(); }

    static void ResetServices() {
        GameElementContainer::Instance()->Destroy();
        ShadowManager::Instance()->Exit();
        ElementHooks::Instance()->Clear();
        CameraManager::Instance()->Exit();
    }

    GameElementContainer* const container = GameElementContainer::Instance();
    ShadowManager* const shadows = ShadowManager::Instance();
};
