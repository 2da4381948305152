#pragma once
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSyncListener.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <memory>
#include <string>
#include <vector>

// The two-bone rig with four one-second animations (Idle, Move, Wave, Lean) on a fresh disc, a
// library file read into the animation system, and models made after it so that they carry
// trackers of every animation. A frame advances the models and then the system, as the game's
// state does.
class AnimationTestSetup : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Models/Rig.gr2", Write(GeometryOnly()));
        for (const char* name : {"Idle", "Move", "Wave", "Lean"}) {
            Put(std::string("wii/Animations/") + name + ".gr2", Write(AnimationOnly(name)));
        }
        ASSERT_NE(granny->Load("<CP>/Models/Rig.gr2", nullptr, 0), nullptr);
    }
    void TearDown() override {
        system->Exit();
        models.clear();
        GrannyFileSetup::TearDown();
    }

    // Loads the library "Test" from the elements given inside the root.
    AnimationLibrary* LoadLibrary(const std::string& elements, const char* root = "AnimationLibrary") {
        Put("common/Characters/Libraries/Test.xml",
            Text(std::string("<") + root + ">" + elements + "</" + root + ">"));
        system->AddLibrary("<CP>/Characters/Libraries/Test.xml", "Test", granny);
        return system->GetLibrary("Test");
    }
    static Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

    GrannyModel* NewModel() {
        models.emplace_back(granny->GetModelTemplate("rig")->InstantiateModel());
        models.back()->SynchronizeAnimationTrackersWithModelTemplate();
        return models.back().get();
    }
    void Frame(float dt) {
        for (const auto& model : models) {
            model->Update(dt);
        }
        system->Update(dt);
    }
    static AnimationTracker* Tracker(GrannyModel* model, const char* name) { return model->GetAnimationTracker(name); }
    // The weight the tracker blends with now, its ease curves included; 0 while inactive.
    static float Weight(GrannyModel* model, const char* name) {
        AnimationTracker* tracker = model->GetAnimationTracker(name);
        const auto& controls = model->GetMainModelInstance()->GetControls();
        for (unsigned int i = 0; i < model->GetAnimationTrackerCount() && i < controls.size(); ++i) {
            if (model->GetAnimationTracker(i) == tracker) {
                return tracker->IsActive() ? controls[i]->GetEffectiveWeight() : 0.0f;
            }
        }
        return 0.0f;
    }
    int Warnings() const { return Debug::Instance()->GetWarningCount(); }
    int Errors() const { return Debug::Instance()->GetErrorCount(); }

    AnimationSystem* const system = AnimationSystem::Instance();
    std::vector<std::unique_ptr<GrannyModel>> models;
};

// Records the parameters of the sync points reported.
class RecordingSyncListener : public AnimationSyncListener {
public:
    void OnSyncPoint(AnimationSyncPoint* point, AnimationSyncPointInfo*) override {
        reached.push_back(point->GetParameter().c_str());
    }
    std::vector<std::string> reached;
};
