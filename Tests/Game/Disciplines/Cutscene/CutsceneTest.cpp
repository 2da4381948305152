/*
 * Checks how a Cutscene reads its actions from settings text and runs them in time. SceneText
 * writes the text for a list of actions, and Read feeds it through a TextBufferFile and an
 * AsciiSerializer into Cutscene::Serialize. States sums up each slot as "-" for empty, "E" for
 * ended, "S" for started and "." for waiting. The tests cover late starts, end actions, rereading
 * with fewer or changed actions, damaged counts and types, lookups through parent scenes, group
 * actions that play a child scene from the cast "Scenes", and the fader, image, camera, mood and
 * character actions. TearDown restores the singletons that these tests change.
 */
#include "Game/Disciplines/Cutscene/Cutscene.h"

#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Game/Disciplines/Cutscene/CutsceneCameraAction.h"
#include "Game/Disciplines/Cutscene/CutsceneCharacterAction.h"
#include "Game/Disciplines/Cutscene/CutsceneFader.h"
#include "Game/Disciplines/Cutscene/CutsceneGroup.h"
#include "Game/Disciplines/Cutscene/CutsceneImageAction.h"
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/FreshCast.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One action of a settings text: its type id, its section and the keys inside.
struct ActionText {
    int type;
    const char* section;
    std::string keys;
};

// std::to_string writes six decimals, so 2.0 becomes "StartTime" 2.000000.
std::string StartTimeKey(float start) {
    return "\"StartTime\" " + std::to_string(start) + "\n";
}

// Keys are numbered from 1: action i gets "Type<i+1>" inside the scene block, followed by its own
// "[section] "Action<i+1>"" block with its keys. An action with no section writes only its type
// key; the tests use this for an emptied slot and for an unknown type.
std::string SceneText(const std::vector<ActionText>& actions) {
    std::string text = "[Cutscene] \"Scene\"\n{\n\"ActionCount\" " + std::to_string(actions.size()) + "\n";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        text += "\"Type" + number + "\" " + std::to_string(actions[i].type) + "\n";
        if (actions[i].section != nullptr) {
            text += "[" + std::string(actions[i].section) + "] \"Action" + number + "\"\n{\n" + actions[i].keys + "}\n";
        }
    }
    return text + "}\n";
}

void Read(Cutscene& scene, const std::string& text) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Writing leaves the buffer at its end, so it is rewound before the reader reads it from the
    // start.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    // The name given here matches the "Scene" written in the header of every text.
    scene.Serialize(&reader, "Scene");
}

ActionText ImageAt(float start) {
    return {Cutscene::TYPE_IMAGE, "CutsceneImageAction", StartTimeKey(start)};
}

class CutsceneTest : public testing::Test {
protected:
    void TearDown() override {
        // The fade tests move the screen fader's alpha, and the group tests create the "Scenes"
        // cast. Both are put back after every test.
        ScreenFader::Instance()->SetAlpha(1.0f);
        DestroyEveryCastNamed("Scenes");
    }

    static std::string States(const Cutscene& scene) {
        std::string states;
        for (unsigned int i = 0; i < scene.GetActionCount(); ++i) {
            const CutsceneAction* const action = scene.GetAction(i);
            // Ended is checked before started, so an action that has run and ended shows "E", not
            // "S".
            states += action == nullptr ? "-" : action->HasEnded() ? "E" : action->HasStarted() ? "S" : ".";
        }
        return states;
    }

    Cutscene scene;
};

TEST_F(CutsceneTest, StartingLateEndsWhatWasDueAndRunsTheRestOnTime) {
    Read(scene, SceneText({ImageAt(2.0f), ImageAt(7.0f)}));
    // Starting at 5 ends the action due at 2 at once, with no active time. The action at 7 waits:
    // it is still waiting at 6.9 and starts at 7.0.
    scene.StartAt(5.0f);
    EXPECT_EQ(States(scene), "E.");
    EXPECT_EQ(scene.GetAction(0)->activeTime, 0.0f);
    scene.Update(1.9f);
    EXPECT_EQ(States(scene), "E.");
    scene.Update(0.1f);
    EXPECT_EQ(States(scene), "ES");
}

TEST_F(CutsceneTest, AnEndActionStopsTheSceneButTheFrameFinishesTheList) {
    Read(scene, SceneText({ImageAt(0.0f),
                           {Cutscene::TYPE_END, "CutsceneEndAction", StartTimeKey(3.0f)},
                           ImageAt(3.0f),
                           ImageAt(3.5f)}));
    // Starting runs the action at 0 right away, so the scene shows "S..." before any update.
    scene.Start();
    EXPECT_TRUE(scene.IsStarted());
    EXPECT_EQ(States(scene), "S...");
    scene.Update(2.9f);
    EXPECT_EQ(States(scene), "S...");
    // At 3.1 the end action ends and stops the scene. The image at 3.0, later in the list, still
    // starts in that frame, with the whole 0.2 step as its active time. The image at 3.5 stays
    // waiting.
    scene.Update(0.2f);
    EXPECT_TRUE(scene.IsStopped());
    EXPECT_EQ(States(scene), "EES.");
    EXPECT_TRUE(scene.GetAction(0)->HasEnded());
    EXPECT_TRUE(scene.GetAction(2)->HasStarted());
    EXPECT_FLOAT_EQ(scene.GetAction(2)->activeTime, 0.2f);
    // Updating a stopped scene advances nothing: no new start, and the started image's time stays
    // at 0.2.
    scene.Update(1.0f);
    EXPECT_FALSE(scene.GetAction(3)->HasStarted());
    EXPECT_FLOAT_EQ(scene.GetAction(2)->activeTime, 0.2f);
    // A reset scene runs again from the start.
    scene.Restart();
    EXPECT_FALSE(scene.IsStopped());
    EXPECT_EQ(States(scene), "S...");
}

TEST_F(CutsceneTest, AnEmptySceneNeverStarts) {
    // With no actions, neither Start nor StartAt marks the scene as started.
    scene.Start();
    EXPECT_FALSE(scene.IsStarted());
    scene.StartAt(1.0f);
    EXPECT_FALSE(scene.IsStarted());
}

TEST_F(CutsceneTest, FewerActionsReadDeleteTheRestAndANewTypeReplacesTheAction) {
    const ActionText character{Cutscene::TYPE_CHARACTER, "CutsceneCharacterAction", StartTimeKey(1.0f)};
    Read(scene, SceneText({ImageAt(0.0f), character, ImageAt(2.0f), ImageAt(3.0f), ImageAt(4.0f)}));
    ASSERT_EQ(scene.GetActionCount(), 5u);
    CutsceneAction* const first = scene.GetAction(0);
    CutsceneAction* const second = scene.GetAction(1);
    EXPECT_EQ(Cutscene::GetTypeId(second), Cutscene::TYPE_CHARACTER);
    // Rereading five actions as three keeps slot 0's object, because its type is unchanged. Slot 1
    // is replaced by a mood action that carries the new start time and points back to the scene,
    // and slots past the new count read as null.
    Read(scene, SceneText({ImageAt(0.0f), {Cutscene::TYPE_MOOD, "CutsceneMoodAction", StartTimeKey(1.5f)}, ImageAt(2.0f)}));
    ASSERT_EQ(scene.GetActionCount(), 3u);
    EXPECT_EQ(scene.GetAction(0), first);
    EXPECT_EQ(Cutscene::GetTypeId(scene.GetAction(1)), Cutscene::TYPE_MOOD);
    EXPECT_FLOAT_EQ(scene.GetAction(1)->startTime, 1.5f);
    EXPECT_EQ(scene.GetAction(1)->cutscene, &scene);
    EXPECT_EQ(scene.GetAction(3), nullptr);
    // Type 0 empties a slot; empty slots are passed over.
    Read(scene, SceneText({ImageAt(0.0f), {Cutscene::TYPE_NONE, nullptr, ""}, ImageAt(2.0f)}));
    EXPECT_EQ(scene.GetAction(1), nullptr);
    // At 2.5 both images have started, and the emptied slot between them is passed over.
    scene.Start();
    scene.Update(2.5f);
    EXPECT_EQ(States(scene), "S-S");
}

TEST_F(CutsceneTest, ACountOrTypeFromADamagedFileIsHeldToWhatExists) {
    // A count far too large is held to MAX_ACTIONS, and a negative one to zero.
    Read(scene, "[Cutscene] \"Scene\"\n{\n\"ActionCount\" 100000\n}\n");
    EXPECT_EQ(scene.GetActionCount(), static_cast<unsigned int>(Cutscene::MAX_ACTIONS));
    Read(scene, "[Cutscene] \"Scene\"\n{\n\"ActionCount\" -3\n}\n");
    EXPECT_EQ(scene.GetActionCount(), 0u);
    Read(scene, SceneText({ImageAt(0.0f)}));
    CutsceneAction* const image = scene.GetAction(0);
    // An unknown type id (42) leaves the action already in that slot in place.
    Read(scene, SceneText({{42, nullptr, ""}}));
    EXPECT_EQ(scene.GetAction(0), image);
    // For each id from 0 below TYPE_COUNT, Create and GetTypeId agree.
    for (int type = 0; type < Cutscene::TYPE_COUNT; ++type) {
        const std::unique_ptr<CutsceneAction> made(Cutscene::Create(type));
        EXPECT_EQ(Cutscene::GetTypeId(made.get()), type);
    }
}

TEST_F(CutsceneTest, RegistriesAnswerThroughTheParents) {
    Cutscene parent;
    Cutscene child;
    // The child has nothing of its own, so each lookup below is answered by the parent.
    child.SetParent(&parent);
    Object prop;
    parent.Set(String("Prop"), &prop);
    parent.Set(String("Mood"), String("Failed"));
    parent.Set(String("Mood"), String("WellDone"));
    EXPECT_TRUE(child.ContainsObject(String("Prop")));
    EXPECT_EQ(child.GetObject(String("Prop")), &prop);
    // A later Set on the same key replaces the earlier string.
    EXPECT_STREQ(child.GetString(String("Mood")).c_str(), "WellDone");
    child.Set(String("Mood"), String("Own"));
    // The child's own string shadows the parent's under the same key.
    EXPECT_STREQ(child.GetString(String("Mood")).c_str(), "Own");
    EXPECT_FALSE(child.ContainsString(String("Missing")));
    // A missing string reads as empty, and a missing object as null.
    EXPECT_TRUE(child.GetString(String("Missing")).IsEmpty());
    EXPECT_EQ(child.GetObject(String("Missing")), nullptr);
    EXPECT_FALSE(parent.ContainsString(String("Own")));
}

// A scene of the cast "Scenes" named "Child", run by a group of the scene under test.
class CutsceneGroupTest : public CutsceneTest {
protected:
    void SetUp() override {
        // A fresh "Scenes" cast holds the child scene, named "Child", with one image at 0. The
        // group actions below look it up by these names.
        Cast* const cast = CreateFreshCast("Scenes", "", Cast::GROUP_GAMESTATE);
        child = new Cutscene();
        child->SetName("Child");
        Read(*child, SceneText({ImageAt(0.0f)}));
        cast->AddMember(child, "Child", true, false);
    }

    void ReadGroup(int playMode, const char* childName = "Child") {
        // PlayMode decides when the group plays. "value" names the string the group tests, and
        // "Cutscene" and "CutsceneCast" name the child scene and its cast.
        Read(scene, SceneText({{Cutscene::TYPE_GROUP, "CutsceneGroup",
                                StartTimeKey(0.0f) + "\"PlayMode\" " + std::to_string(playMode) +
                                    "\n\"value\" \"Flag\"\n\"Cutscene\" \"" + childName +
                                    "\"\n\"CutsceneCast\" \"Scenes\"\n"}}));
    }

    Cutscene* child = nullptr;
};

TEST_F(CutsceneGroupTest, AConditionalGroupPlaysItsChildOnlyForTheRightText) {
    struct Case {
        int playMode;
        const char* flag;  // null: no such string
        bool plays;
    };
    // By these rows, ISTRUE plays for "TRUE" and "true" but not for "False", for "yes" or when the
    // string is missing. ISFALSE plays for "false" but not for "True", ALWAYS plays with no string
    // at all, and NEVER does not play even for "True".
    const Case cases[] = {
        {CutsceneGroup::PLAYMODE_ISTRUE, "TRUE", true},     {CutsceneGroup::PLAYMODE_ISTRUE, "true", true},
        {CutsceneGroup::PLAYMODE_ISTRUE, "False", false},   {CutsceneGroup::PLAYMODE_ISTRUE, "yes", false},
        {CutsceneGroup::PLAYMODE_ISTRUE, nullptr, false},   {CutsceneGroup::PLAYMODE_ISFALSE, "false", true},
        {CutsceneGroup::PLAYMODE_ISFALSE, "True", false},   {CutsceneGroup::PLAYMODE_ALWAYS, nullptr, true},
        {CutsceneGroup::PLAYMODE_NEVER, "True", false},
    };
    for (const Case& c : cases) {
        // The string lies with the scene's own parent.
        Cutscene grandParent;
        if (c.flag != nullptr) {
            grandParent.Set(String("Flag"), String(c.flag));
        }
        scene.SetParent(&grandParent);
        ReadGroup(c.playMode);
        scene.Restart();
        // When the child plays, it runs with the group from time 0, so it has 0.5 of its own time
        // and the scene as its parent. When it does not play, it has neither.
        scene.Update(0.5f);
        EXPECT_EQ(child->IsStarted(), c.plays) << c.playMode << " " << (c.flag ? c.flag : "none");
        EXPECT_FLOAT_EQ(child->GetCurrentTime(), c.plays ? 0.5f : 0.0f) << c.playMode;
        EXPECT_EQ(child->parentCutscene, c.plays ? &scene : nullptr);
        // Resetting the scene also leaves the child not started, so each row begins from a child
        // at rest.
        scene.ResetCutscene();
        EXPECT_FALSE(child->IsStarted());
        // grandParent is local to this iteration, so the scene drops its pointer before it goes.
        scene.SetParent(nullptr);
    }
}

TEST_F(CutsceneGroupTest, OnlyTheGroupDrivesTheChildAndStoppingStopsIt) {
    ReadGroup(CutsceneGroup::PLAYMODE_ALWAYS);
    scene.Start();
    // While a group plays it, the child is kept out of the normal update and render, so only the
    // group advances it.
    EXPECT_TRUE(child->GetStatus(static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE |
                                                                      GameElement::STATUS_NO_RENDER)));
    EXPECT_EQ(child->startStatusFlags & 8200, 8200);
    EXPECT_TRUE(child->GetAction(0)->HasStarted());
    // Stopping the scene stops the child, ends the child's action and clears the child's parent
    // link.
    scene.Stop();
    EXPECT_TRUE(child->IsStopped());
    EXPECT_TRUE(child->GetAction(0)->HasEnded());
    EXPECT_EQ(child->parentCutscene, nullptr);
}

TEST_F(CutsceneGroupTest, AGroupWithoutItsChildOrRunningItsOwnSceneDoesNothing) {
    // A group naming a scene that is not in the cast plays nothing.
    ReadGroup(CutsceneGroup::PLAYMODE_ALWAYS, "Missing");
    scene.Start();
    scene.Update(1.0f);
    EXPECT_FALSE(child->IsStarted());
    // The child's own group naming the scene that runs it would play it without end.
    Read(*child, SceneText({{Cutscene::TYPE_GROUP, "CutsceneGroup",
                             StartTimeKey(0.0f) + "\"Cutscene\" \"Child\"\n\"CutsceneCast\" \"Scenes\"\n"}}));
    // The child runs, but its group does not take the child itself as the scene it plays, so the
    // child never becomes its own parent.
    child->Start();
    child->Update(1.0f);
    EXPECT_TRUE(child->IsStarted());
    EXPECT_EQ(child->parentCutscene, nullptr);
}

TEST_F(CutsceneTest, AFaderInAndOutFadesToTheColourAndBackBeforeItEnds) {
    Read(scene, SceneText({{Cutscene::TYPE_FADE, "CutsceneModelAction",
                            StartTimeKey(0.0f) + "\"InAndOut\" 1\n\"FadeDuration\" 1.0\n\"FadeColor\" 1.0 1.0 1.0 1.0\n"}}));
    ScreenFader* const fader = ScreenFader::Instance();
    fader->SetAlpha(1.0f);
    scene.Start();
    const auto frame = [&](float time) {
        // The fader is updated before the scene in each frame, as the expected alphas assume.
        fader->Update(time);
        scene.Update(time);
    };
    frame(0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 0.5f, 1e-4f);
    frame(0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(scene.GetAction(0)->HasEnded());
    frame(0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(scene.GetAction(0)->HasEnded());
    frame(0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(scene.GetAction(0)->HasEnded());
}

TEST_F(CutsceneTest, AFaderToATargetEndsWhenTheTargetIsReached) {
    Read(scene, SceneText({{Cutscene::TYPE_FADE, "CutsceneModelAction",
                            StartTimeKey(0.0f) + "\"FadeTarget\" 0.25\n\"FadeDuration\" 0.5\n"}}));
    ScreenFader* const fader = ScreenFader::Instance();
    fader->SetAlpha(1.0f);
    scene.Start();
    fader->Update(0.5f);
    scene.Update(0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 0.25f, 1e-4f);
    EXPECT_TRUE(scene.GetAction(0)->HasEnded());
}

TEST_F(CutsceneTest, AnImageFadesInStaysAndFadesOutWithinItsDisplayTime) {
    Read(scene, SceneText({{Cutscene::TYPE_IMAGE, "CutsceneImageAction",
                            StartTimeKey(0.0f) + "\"DisplayTime\" 3.0\n\"FadeInTime\" 1.0\n\"FadeOutTime\" 1.0\n"}}));
    scene.Start();
    const auto* const image = dynamic_cast<const CutsceneImageAction*>(scene.GetAction(0));
    ASSERT_NE(image, nullptr);
    // The steps bring the time to 0.5, 1.5, 2.5 and 3.1. The opacity rises over the first second,
    // holds at 1, is halfway down at 2.5 in the last second of the three, and reads -1 past the
    // display time.
    const std::pair<float, float> expected[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.6f, -1.0f}};
    for (const auto& [step, opacity] : expected) {
        scene.Update(step);
        EXPECT_NEAR(image->Opacity(), opacity, 1e-4f) << image->activeTime;
    }
    // Even past its display time, the image has not ended.
    EXPECT_FALSE(image->HasEnded());
}

TEST_F(CutsceneTest, ACameraCutMakesTheNamedCameraActiveAndEndsAtOnce) {
    CameraManager* const cameras = CameraManager::Instance();
    Camera camera;
    cameras->AddCamera(&camera, String("CutCam"), 0);
    Read(scene, SceneText({{Cutscene::TYPE_CAMERA, "CutsceneCameraAction", StartTimeKey(0.0f) + "\"Camera\" \"CutCam\"\n"}}));
    scene.Start();
    // The cut happens on Start and the action ends in that same call.
    EXPECT_EQ(cameras->GetActiveCamera(0), &camera);
    EXPECT_TRUE(scene.GetAction(0)->HasEnded());
    // The camera is a local of this test, so it is taken out of the manager before it goes.
    cameras->RemoveCamera(&camera, 0);
}

TEST_F(CutsceneTest, TheMoodChoosesTheAnimationAndTheCharacterIsFoundByName) {
    Read(scene, SceneText({{Cutscene::TYPE_MOOD, "CutsceneMoodAction", StartTimeKey(0.0f) + "\"characterName\" \"CurrentPlayer\"\n"}}));
    auto* const mood = dynamic_cast<CutsceneMoodAction*>(scene.GetAction(0));
    ASSERT_NE(mood, nullptr);
    // With no "Mood" string the bad finish is chosen.
    EXPECT_STREQ(mood->GetAnimationName().c_str(), "finishBad");
    scene.Set(String("Mood"), String("welldone"));
    // "welldone" in lower case still picks the good finish, and "Failed" goes back to the bad one.
    EXPECT_STREQ(mood->GetAnimationName().c_str(), "finishGood");
    scene.Set(String("Mood"), String("Failed"));
    EXPECT_STREQ(mood->GetAnimationName().c_str(), "finishBad");

    BaseCharacter character;
    character.scaleFactor = 1.5f;
    scene.Set(String("CurrentPlayer"), &character);
    scene.Start();
    // On Start the character is found under the name given by characterName in the scene's
    // registry.
    EXPECT_EQ(mood->gameElement, &character);
    scene.Stop();
    // Stopping the action leaves the character's scale as it was set.
    EXPECT_EQ(character.scaleFactor, 1.5f);
}

TEST_F(CutsceneTest, ACharacterActionPlacesItsActorAndRemembersWhereItStarted) {
    Read(scene, SceneText({{Cutscene::TYPE_CHARACTER, "CutsceneCharacterAction",
                            StartTimeKey(0.0f) + "\"characterName\" \"First\"\n[CutsceneModelActionBase] \"CutsceneModelActionBase\"\n{\n"
                                          "\"ApplyPosition\" 1\n\"Position\" 1.0 2.0 3.0\n}\n"}}));
    BaseCharacter character;
    scene.Set(String("First"), &character);
    scene.Start();
    auto* const action = dynamic_cast<CutsceneCharacterAction*>(scene.GetAction(0));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->gameElement, &character);
    EXPECT_EQ(character.GetPosition().y, 2.0f);
    // The start matrix holds the applied position (z 3), not where the character stood before it
    // was placed.
    EXPECT_EQ(action->startMatrix.GetTranslation().z, 3.0f);
    // Without a model it only keeps time; it does not end by itself.
    scene.Update(1.0f);
    // With no model, only the animation time moves on: one second in, it reads 1 and the action
    // goes on.
    EXPECT_FLOAT_EQ(action->animTime, 1.0f);
    EXPECT_FALSE(action->HasEnded());
}

}  // namespace
