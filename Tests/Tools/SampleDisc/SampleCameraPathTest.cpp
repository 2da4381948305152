/*
 * Writes the sample camera path into a level settings file on a test disc and parses it back
 * through a create callback that hands the serializer the test's own CameraElement. Then it checks
 * the path's point counts, movement mode and roll angles. Finally it steps the element in
 * tenth-second updates to confirm the eye moves down the course in z, always looks ahead, and
 * stops at the finish.
 */
#include "Tools/SampleDisc/SampleCameraPath.h"

#include "Library/GameElements/CameraElement.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Hands the level's camera element block to the element the test holds.
struct Receiver {
    // Only the camera element class gets the held element; any other class gets null.
    Object* Create(Cast*, const char* className, const char* objectName) {
        // Overwritten on each call, so it keeps the last class and name the file asked for.
        created = std::string(className) + "/" + objectName;
        return std::strcmp(className, CameraElement::CLASS_NAME) == 0 ? element : nullptr;
    }
    CameraElement* element = nullptr;
    std::string created;
};

TEST(SampleCameraPath, TheLevelsCameraFliesDownTheCourseLookingAheadAndStopsAtTheFinish) {
    TextSettingsWriter writer;
    SampleCameraPath::AddTo(writer);
    FileTestDisc disc;
    disc.Write("settings/level.txt", writer.GetText());

    CameraElement element;
    Receiver receiver{&element, ""};
    AsciiSerializer::CreateCallback callback(
        new AsciiSerializer::CreateCallback::MemberDelegate<Receiver>(&receiver, &Receiver::Create));
    Cast cast{"Level", "", Cast::GROUP_GAMESTATE};
    AsciiSerializer::ParseFile("settings/level.txt", &cast, &callback);
    EXPECT_EQ(receiver.created, std::string("CameraElement/") + SampleCameraPath::NAME);
    ASSERT_EQ(element.spline.GetPointCount(), static_cast<unsigned int>(SampleCameraPath::PATH_POINTS));
    ASSERT_EQ(element.lookAtSpline.GetPointCount(), static_cast<unsigned int>(SampleCameraPath::PATH_POINTS));
    EXPECT_EQ(element.movementMode, CameraElement::MM_FORWARD);
    EXPECT_EQ(element.GetAngle(0), 0.0f);
    EXPECT_EQ(element.GetAngle(1), SampleCameraPath::ROLL);
    EXPECT_EQ(element.GetAngle(2), -SampleCameraPath::ROLL);

    element.Reset();
    float lastZ = element.ComputePosition().z;
    EXPECT_LT(lastZ, SampleCourse::COURSE_START_Z);
    // The flight, its eased ends and both pauses fit well within twice the flight time.
    for (int frame = 0; frame < static_cast<int>(2.0f * SampleCameraPath::FLIGHT_TIME / 0.1f); ++frame) {
        element.Update(0.1f);
        const Vector3 eye = element.ComputePosition();
        // Greater-or-equal rather than greater, since the eye stays put in z during the pauses.
        EXPECT_GE(eye.z, lastZ) << frame;
        EXPECT_GT(element.ComputeTarget().z, eye.z) << frame;
        lastZ = eye.z;
    }
    // Enough steps have run for the spline to reach its end, so splinePos sits exactly at one.
    EXPECT_FLOAT_EQ(element.splinePos, 1.0f);
    EXPECT_NEAR(lastZ, SampleCourse::COURSE_END_Z, 0.01f);
}

}  // namespace
