/*
 * Checks GameElement itself: its default status flags and how Reset restores the start flags,
 * reading and writing its text settings, the shadow caster and receiver registrations that reading
 * makes, the shadow box built from the shadow sphere and a light direction, its single sub-object,
 * initialisation of every cast member, and GameElementPointer, which is written by the element's
 * name and lets go when the element is destroyed. ShadowSettings builds one settings block with
 * chosen shadow values, and flag expectations are written as the default mask 0x4063 with the bits
 * a test sets added or taken away. The fixture base empties the container and the shadow manager
 * before and after every test, so caster and receiver counts start at zero.
 */
#include "ElementTestSupport.h"

#include "Library/GameElements/GameElementPointer.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <memory>
#include <algorithm>
#include <string>

namespace {

using SF = GameElement::StatusFlag;

std::string ShadowSettings(int castShadow, int resolution, int receiveShadow) {
    // Every block sets Enabled, Active and Transparency to 1 and Visible to 0, and its nested
    // Shadow Sphere section sets position (1,2,3) and radius 4.5; only the cast, resolution and
    // receive values change.
    return "[GameElement] \"E\"\n{\n"
           "\"Enabled\" 1\n\"Visible\" 0\n\"Active\" 1\n\"Transparency\" 1\n"
           "\"Cast Shadow\" " + std::to_string(castShadow) + "\n"
           "\"Shadow Resolution\" " + std::to_string(resolution) + "\n"
           "[Shadow Sphere] \"E\"\n{\n\"Position\" 1.0 2.0 3.0\n\"Radius\" 4.5\n}\n"
           "\"Receive Shadow\" " + std::to_string(receiveShadow) + "\n"
           "\"Shadow Update Interval\" 7\n}\n";
}

bool Near(const Vector3& a, const Vector3& b) {
    // A squared distance below 1e-8 means the points lie within 1e-4 of each other.
    return (a - b).SquaredLength() < 1e-8f;
}

class GameElementTest : public ElementTestBase {};

TEST_F(GameElementTest, ANewElementHasTheDefaultsAndIsInTheContainer) {
    TestElement element;
    EXPECT_EQ(element.statusFlags, 0x4063);
    EXPECT_EQ(element.startStatusFlags, 0x4063);
    // GetStatus with a mask of several bits is true only when all of them are set: SF(3) covers
    // 0x1 and 0x2, both in the default, while ENABLED|ACTIVE fails because ACTIVE is clear. The
    // empty mask SF(0) counts as set.
    EXPECT_TRUE(element.GetStatus(SF(3)));
    EXPECT_FALSE(element.GetStatus(GameElement::STATUS_ACTIVE));
    EXPECT_FALSE(element.GetStatus(GameElement::STATUS_TRANSPARENT));
    EXPECT_TRUE(element.GetStatus(SF(0)));
    EXPECT_FALSE(element.GetStatus(GameElement::STATUS_ENABLED | GameElement::STATUS_ACTIVE));
    EXPECT_TRUE(Near(element.boundingSphere.position, Vector3::ZERO));
    EXPECT_EQ(element.boundingSphere.radius, 1.0f);
    EXPECT_EQ(element.shadowSphere.radius, 1.0f);
    EXPECT_EQ(element.shadowUpdateRate, 1);
    EXPECT_EQ(element.shadowMapResolution, 64);
    EXPECT_FALSE(element.isCulled);
    EXPECT_FALSE(element.shadowRendering);
    EXPECT_FALSE(element.IsUsingSaveData());
    // By default an element does not handle a message.
    EXPECT_FALSE(element.OnMessage(1, nullptr));
    ASSERT_EQ(container->GetElements().size(), 1u);
    EXPECT_EQ(container->GetElements()[0], &element);
}

TEST_F(GameElementTest, ResetRestoresTheStartFlags) {
    struct Case {
        const char* what;
        void (*change)(GameElement&);
        bool visibleAfterReset;
        bool transparentAfterReset;
    };
    // The second argument decides whether the start flags change too: with true, Reset keeps the
    // change, and with false it is undone. SetVisible changes only the current flags.
    const Case cases[] = {
        {"hidden at run time", [](GameElement& e) { e.SetVisible(false); }, true, false},
        {"transparent for good", [](GameElement& e) { e.SetStatus(GameElement::STATUS_TRANSPARENT, true); }, true, true},
        {"transparent at run time", [](GameElement& e) { e.SetStatus(GameElement::STATUS_TRANSPARENT, false); }, true, false},
        {"hidden for good", [](GameElement& e) { e.ClearStatus(GameElement::STATUS_VISIBLE, true); }, false, false},
    };
    for (const Case& c : cases) {
        TestElement element;
        c.change(element);
        element.Reset();
        EXPECT_EQ(element.GetStatus(GameElement::STATUS_VISIBLE), c.visibleAfterReset) << c.what;
        EXPECT_EQ(element.GetStatus(GameElement::STATUS_TRANSPARENT), c.transparentAfterReset) << c.what;
    }
}

TEST_F(GameElementTest, TheSettersSwitchTheirFlagOnly) {
    TestElement element;
    element.SetActive(true);
    element.SetEnabled(false);
    // SetActive(true) adds 0x800 and SetEnabled(false) takes away 0x1, in statusFlags only.
    EXPECT_EQ(element.statusFlags, 0x4063 + 0x800 - 0x1);
    EXPECT_EQ(element.startStatusFlags, 0x4063);
}

TEST_F(GameElementTest, LoadingSetsFlagsSphereAndShadowRegistration) {
    TestElement element;
    element.SetName("E");
    ReadSettings(element, ShadowSettings(1, 1000, 1));

    // Enabled, active, transparent, both shadow flags; the unsaved default bits are kept.
    const int expected = 0x1 + 0x800 + 0x10 + 0x200 + 0x400 + 0x20 + 0x40 + 0x4000;
    EXPECT_EQ(element.startStatusFlags, expected);
    EXPECT_EQ(element.statusFlags, expected);
    EXPECT_EQ(element.shadowMapResolution, 1000);
    EXPECT_TRUE(Near(element.shadowSphere.position, Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(element.shadowSphere.radius, 4.5f);
    EXPECT_EQ(element.shadowUpdateRate, 7);

    const ShadowManager::ShadowCasterItem* caster = shadows->FindCaster(&element);
    ASSERT_NE(caster, nullptr);
    // The element keeps 1000, but its caster is registered at ShadowManager::MAX_RESOLUTION.
    EXPECT_EQ(caster->resolution, ShadowManager::MAX_RESOLUTION);
    EXPECT_TRUE(shadows->IsReceiver(&element));

    // Reading again with both shadow settings on must not register a second caster or receiver.
    ReadSettings(element, ShadowSettings(1, 16, 1));
    EXPECT_EQ(shadows->GetCasters().size(), 1u);
    EXPECT_EQ(shadows->GetReceivers().size(), 1u);

    // Turning both settings off removes both registrations.
    ReadSettings(element, ShadowSettings(0, 16, 0));
    EXPECT_EQ(shadows->FindCaster(&element), nullptr);
    EXPECT_FALSE(shadows->IsReceiver(&element));
}

TEST_F(GameElementTest, AResolutionBelowTheRangeAsksForTheSmallestMap) {
    TestElement element;
    element.SetName("E");
    ReadSettings(element, ShadowSettings(1, -5, 0));
    const ShadowManager::ShadowCasterItem* caster = shadows->FindCaster(&element);
    ASSERT_NE(caster, nullptr);
    // A resolution of -5 is registered as MIN_RESOLUTION.
    EXPECT_EQ(caster->resolution, ShadowManager::MIN_RESOLUTION);
}

TEST_F(GameElementTest, MissingKeysKeepTheDefaults) {
    TestElement element;
    element.SetName("E");
    element.SetVisible(false);
    // Only Active is given: it is added to the start flags, and statusFlags comes out equal to
    // them, so the earlier SetVisible(false) does not last through the read.
    ReadSettings(element, "[GameElement] \"E\"\n{\n\"Active\" 1\n}\n");
    EXPECT_EQ(element.startStatusFlags, 0x4063 + 0x800);
    EXPECT_EQ(element.statusFlags, 0x4063 + 0x800);
    EXPECT_EQ(element.shadowMapResolution, 64);
    EXPECT_EQ(element.shadowSphere.radius, 1.0f);
}

TEST_F(GameElementTest, WrittenSettingsReadBackTheSame) {
    TestElement source;
    source.SetName("E");
    ReadSettings(source, ShadowSettings(1, 128, 0));
    const std::string text = WriteSettings(source);

    TestElement copy;
    copy.SetName("E");
    ReadSettings(copy, text);
    EXPECT_EQ(copy.startStatusFlags, source.startStatusFlags);
    EXPECT_EQ(copy.shadowMapResolution, 128);
    EXPECT_TRUE(Near(copy.shadowSphere.position, source.shadowSphere.position));
    EXPECT_EQ(copy.shadowSphere.radius, source.shadowSphere.radius);
    EXPECT_EQ(copy.shadowUpdateRate, source.shadowUpdateRate);
    // The copy registers as a caster on reading, just as the source did.
    EXPECT_NE(shadows->FindCaster(&copy), nullptr);
}

TEST_F(GameElementTest, DestructionLeavesTheContainerAndTheShadowManager) {
    TestElement keep;
    {
        TestElement element;
        element.SetName("E");
        ReadSettings(element, ShadowSettings(1, 64, 1));
        ASSERT_EQ(shadows->GetCasters().size(), 1u);
        // The container holds keep and element.
        EXPECT_EQ(container->GetElements().size(), 2u);
    }
    // Destroying a registered element removes its caster and receiver entries and its place in the
    // container.
    EXPECT_TRUE(shadows->GetCasters().empty());
    EXPECT_TRUE(shadows->GetReceivers().empty());
    ASSERT_EQ(container->GetElements().size(), 1u);
    EXPECT_EQ(container->GetElements()[0], &keep);
}

TEST_F(GameElementTest, ShadowBoxOfALightStraightDownUsesTheZAxis) {
    TestElement element;
    element.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    element.shadowSphere.Set(Vector3(0.0f, 2.0f, 0.0f), 1.5f);
    // The light runs along Y, so Y cannot be the box's up axis; the test expects Z as up, X as
    // right, and the light normalised to (0,-1,0) as the box's direction.
    const Box box = element.CalcShadowBox(Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_TRUE(Near(box.matrix.GetRight(), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(box.matrix.GetUp(), Vector3(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(box.matrix.GetDir(), Vector3(0.0f, -1.0f, 0.0f)));
    // The sphere's centre is the position plus its offset, (10,2,0). The box centre lies 2.5
    // further along the light at (10,-0.5,0), and its half-length of 4 reaches from 1.5 behind the
    // sphere's centre to 6.5 ahead.
    EXPECT_TRUE(Near(box.matrix.GetTranslation(), Vector3(10.0f, -0.5f, 0.0f)));
    EXPECT_TRUE(Near(box.extent, Vector3(1.5f, 1.5f, 4.0f)));
}

TEST_F(GameElementTest, ShadowBoxCoversTheSphereAndReachesAlongTheLight) {
    TestElement element;
    element.SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    const Sphere sphere(Vector3(0.0f, 0.0f, 1.0f), 2.0f);
    const Vector3 light(2.0f, -1.0f, 0.5f);
    Vector3 dir = light;
    dir.Normalize();
    const Box box = element.CalcShadowBox(light, sphere);
    const Vector3 centre(0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(box.matrix.GetDir(), dir));
    EXPECT_NEAR(box.matrix.GetRight().DotProduct(dir), 0.0f, 1e-5f);
    EXPECT_NEAR(box.matrix.GetUp().DotProduct(dir), 0.0f, 1e-5f);
    EXPECT_TRUE(box.IsInside(centre - dir * 1.99f));
    EXPECT_TRUE(box.IsInside(centre + box.matrix.GetRight() * 1.99f));
    EXPECT_TRUE(box.IsInside(centre + dir * 6.99f));
    // The box reaches one radius, 2, behind the centre and 7 ahead along the light, so 6.99 is
    // inside and 7.01 is not.
    EXPECT_FALSE(box.IsInside(centre + dir * 7.01f));
}

TEST_F(GameElementTest, AnElementIsItsOwnSingleSubObject) {
    TestElement element;
    const Quaternion turn(Vector3::Y_AXIS, 0.5f);
    // The index is ignored: every index names the element itself, so index 9 reads back the
    // position set through index 4.
    element.SetSubPosition(Vector3(1.0f, 2.0f, 3.0f), 4);
    element.SetSubRotation(turn, 4);
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 1u);
    EXPECT_TRUE(Near(element.GetSubPosition(9), Vector3(1.0f, 2.0f, 3.0f)));
    // The absolute value of the dot product is compared, because q and -q describe the same
    // rotation.
    EXPECT_NEAR(std::abs(element.GetSubRotation(0).DotProduct(turn)), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(element.GetSubScale(0), Vector3::ONE));
    // An element with only itself as a sub-object refuses both deletes and inserts.
    EXPECT_FALSE(element.DeleteSubObject(0));
    EXPECT_FALSE(element.InsertSubObject(0));
}

TEST_F(GameElementTest, DeclaringAllInitializedFlagsTheElementsOfEveryCast) {
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("ElementTestCast", "", Cast::GROUP_GAMESTATE);
    ASSERT_NE(cast, nullptr);
    TestElement member;
    TestElement outsider;
    Object plain;
    cast->AddMember(&member, "Member", false, false);
    cast->AddMember(&plain, "Plain", false, false);

    // The initialized flag goes to game elements that belong to a cast: outsider belongs to none,
    // and plain is a bare Object.
    GameElement::DeclareAllGameElementsInitialized();
    EXPECT_TRUE(member.GetStatus(GameElement::STATUS_INITIALIZED));
    EXPECT_FALSE(outsider.GetStatus(GameElement::STATUS_INITIALIZED));
    // Only statusFlags changes; the start flags stay at 0x4063.
    EXPECT_EQ(member.startStatusFlags, 0x4063);
    casts->DestroyCast("ElementTestCast", false, false);
}

TEST_F(GameElementTest, APointerStoresTheElementsName) {
    TestElement target;
    target.SetName("Gate|Left");
    GameElementPointer pointer(&target);
    TextBufferFile file;
    {
        AsciiSerializer writer(&file, true);
        writer.Section("Holder", "H");
        // The pointer is written as the name of its target, which the cases below edit in the
        // text.
        writer.Update("Target", pointer);
        writer.SectionEnd();
    }
    struct Case {
        const char* replaceWith;
        GameElement* expected;
    };
    // Unchanged text resolves back to target; a name that no element has, or an empty name, reads
    // as null.
    for (const Case& c : {Case{nullptr, &target}, Case{"Gate|Right", nullptr}, Case{"", nullptr}}) {
        std::string text = file.GetText();
        if (c.replaceWith != nullptr) {
            const std::size_t at = text.find("Gate|Left");
            ASSERT_NE(at, std::string::npos);
            // 9 is the length of "Gate|Left".
            text.replace(at, 9, c.replaceWith);
        }
        TextBufferFile input;
        input.Write(text.data(), static_cast<unsigned int>(text.size()));
        input.Seek(0, 0);
        AsciiSerializer reader(&input, false);
        GameElementPointer read;
        reader.Section("Holder", "H");
        reader.Update("Target", read);
        reader.SectionEnd();
        EXPECT_EQ(read.Get(), c.expected) << (c.replaceWith ? c.replaceWith : "unchanged");
    }
}

TEST_F(GameElementTest, APointerLetsGoOfItsElementWhenTheElementIsDestroyed) {
    TestElement kept;
    auto gone = std::make_unique<TestElement>();
    GameElementPointer pointer(gone.get());
    const GameElementPointer copy(pointer);
    GameElementPointer assigned;
    assigned = pointer;
    GameElementPointer other(&kept);
    // Destroying the element clears every pointer to it, including the copy-constructed and
    // assigned ones, while a pointer to another element keeps its target.
    gone.reset();
    EXPECT_EQ(pointer.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(assigned.Get(), nullptr);
    EXPECT_EQ(other.Get(), &kept);
}

}  // namespace
