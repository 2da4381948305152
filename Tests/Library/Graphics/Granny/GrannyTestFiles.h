#pragma once
#include "Library/Graphics/Granny/Granny.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/GrannyKit/KitFiles.h"

#include <string>

// Model and animation files for the skinned-model tests, made by the tools' writer and put on a
// fresh disc: the two-bone rig of the runtime's tests split into a geometry file and an
// animation file, or kept whole.
class GrannyFileSetup : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        Granny::Instance()->Exit();
        Granny::Instance()->Init();
    }
    void TearDown() override {
        Granny::Instance()->Exit();
        TextureTestSetup::TearDown();
    }

    static Bytes Write(const Gr2ObjectPtr& root) {
        Bytes file;
        std::string error;
        EXPECT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).Write(root, file, error)) << error;
        return file;
    }

    // The whole rig file without its animations, or its animations alone.
    static Gr2ObjectPtr GeometryOnly() {
        Gr2ObjectPtr info = KitFiles::TwoBoneFile();
        info->Array("TrackGroups", {}).Array("Animations", {});
        return info;
    }
    static Gr2ObjectPtr AnimationOnly(const std::string& name = "turn") {
        Gr2ObjectPtr whole = KitFiles::TwoBoneFile();
        Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
        (void)whole;
        using Floats = ModelBuilder::Floats;
        Floats turn = KitFiles::AboutZ(0);
        const Floats quarter = KitFiles::AboutZ(1.5707963f);
        turn.insert(turn.end(), quarter.begin(), quarter.end());
        Gr2ObjectPtr group = ModelBuilder::TrackGroup(
            "rig", {ModelBuilder::TransformTrack("root", CurveEncoder::D4Constant32f({0, 0, 0, 1}),
                                                 CurveEncoder::DaK32fC32f(1, {0, 1}, {0, 0, 0, 2, 0, 0}),
                                                 CurveEncoder::DaIdentity(9)),
                    ModelBuilder::TransformTrack("arm", CurveEncoder::DaK32fC32f(1, {0, 1}, turn),
                                                 CurveEncoder::D3Constant32f({0, 1, 0}), CurveEncoder::DaIdentity(9))});
        info->Array("TrackGroups", {group}).Array("Animations", {ModelBuilder::Animation(name, 1.0f, 1.0f / 30.0f, {group})});
        return info;
    }

    void PutRig() const {
        Put("common/Models/Rig.gr2", Write(GeometryOnly()));
        Put("common/Animations/Turn.gr2", Write(AnimationOnly()));
    }

    Granny* const granny = Granny::Instance();
};
