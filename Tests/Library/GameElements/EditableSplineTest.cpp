/*
 * Exercises EditableSpline and the EditableSplineElement that wraps it: adding, inserting,
 * deleting and removing points, position and arc-length queries after each edit, and reading and
 * writing the points as text settings. Most tests get a spline from MakeSpline, bound to the
 * fixture's TestElement owner, so node 0 sits at the owner's position plus the offset and later
 * points step 3 units along the normalised orientation. Settings tests build an element named "S"
 * and feed it a block from ElementSettings through the support header's ReadSettings or
 * ReadSettingsReported. The fixture base resets the container and the shadow, hook and camera
 * services around every test.
 */
#include "ElementTestSupport.h"

#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Main/ProgramElements.h"

#include <string>
#include <vector>

namespace {

// An editor's view of the settings: it counts points by name and never lists them.
class EditorSerializer : public AsciiSerializer {
public:
    using AsciiSerializer::AsciiSerializer;
    // The editor tests depend on this returning false: through this reader the spline takes its
    // size from the key "Spline Point Count" followed by its name, and ignores the plain count key
    // (see AnEditorGrowsAndShrinksTheSplineByItsNamedCount).
    bool IsSerializingToDisk() const override { return false; }
};

// The settings block of a spline element with these points.
std::string ElementSettings(const std::string& count, const std::vector<Vector3>& points) {
    // The count is passed as text so tests can write counts that disagree with the listed points,
    // such as "4" over three points or "-1"; keys are numbered from 1, so {{0,0,0},{10,0,0}} gives
    // "Point 1" and "Point 2".
    std::string text = "[EditableSplineElement] \"S\"\n{\n\"Spline Point Count\" " + count + "\n";
    for (size_t i = 0; i < points.size(); ++i) {
        // std::to_string prints each float with six decimals, so 10 is written as 10.000000.
        text += "\"Point " + std::to_string(i + 1) + "\" " + std::to_string(points[i].x) + " " +
                std::to_string(points[i].y) + " " + std::to_string(points[i].z) + "\n";
    }
    return text + "}\n";
}

// The length of the curve summed over many short chords: what an arc length must come to.
float SampledLength(const EditableSpline& spline) {
    // Each chord is never longer than the arc it spans, so the sum undercounts a bent curve; 20000
    // chords over t from 0 to 1 keep that shortfall small against the 0.01 tolerance the
    // arc-length tests allow.
    constexpr int STEPS = 20000;
    float length = 0.0f;
    Vector3 previous = spline.GetPosition(0.0f);
    for (int i = 1; i <= STEPS; ++i) {
        const Vector3 p = spline.GetPosition(static_cast<float>(i) / STEPS);
        length += (p - previous).Length();
        previous = p;
    }
    return length;
}

class EditableSplineTest : public ElementTestBase {
protected:
    // The true argument binds the spline to its owner: with no nodes such a spline reports one
    // point, the owner's position (see ASplineBoundToItsOwnerWithoutNodesIsTheOwnersPosition).
    EditableSpline MakeSpline(const Vector3& offset = Vector3::ZERO, const Vector3& orientation = Vector3::X_AXIS) {
        return EditableSpline(&owner, true, offset, orientation);
    }

    // A TestElement joins the container when it is constructed, so every test here starts with
    // this owner registered.
    TestElement owner;
};

// Each case expects point i at owner + offset + normalised orientation * 3i; for the third case
// the owner (10,5,-2) plus offset (0,1,0) puts point 0 at (10,6,-2), and (0,0,2) normalises to z,
// so point 3 lands at (10,6,7).
TEST_F(EditableSplineTest, AddPointsOnAnEmptySplineStartsAtTheOwnerAndRunsAlongTheDefaultOrientation) {
    struct Case {
        int count;
        Vector3 offset;
        Vector3 orientation;
    };
    const Case cases[] = {
        {1, Vector3::ZERO, Vector3::X_AXIS},
        {3, Vector3::ZERO, Vector3::X_AXIS},
        {4, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f)},
        {2, Vector3(1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f)},
    };
    // The owner moves before any spline is made, and the expectation reads the position back, so
    // the first point must follow the owner rather than the origin.
    owner.SetPosition(Vector3(10.0f, 5.0f, -2.0f));
    for (const Case& c : cases) {
        EditableSpline spline = MakeSpline(c.offset, c.orientation);
        spline.AddPoints(c.count);
        ASSERT_EQ(spline.GetNodeCount(), static_cast<unsigned int>(c.count));
        Vector3 direction = c.orientation;
        direction.Normalize();
        const Vector3 first = owner.GetPosition() + c.offset;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_TRUE(NearVector(spline.GetPoint(i), first + direction * (3.0f * i))) << "count " << c.count << ", point " << i;
        }
    }
}

TEST_F(EditableSplineTest, NewPointsFollowTheDefaultOrientationUntilTheSplineHasTwoNodesThenItsEnd) {
    EditableSpline spline = MakeSpline(Vector3::ZERO, Vector3::Z_AXIS);
    spline.AddPoints(1);
    // With one node there is no end direction yet, so the two new points still follow the default
    // Z orientation: (0,0,3) and (0,0,6).
    spline.AddPoints(2);
    EXPECT_TRUE(NearVector(spline.GetPoint(1), Vector3(0.0f, 0.0f, 3.0f)));
    EXPECT_TRUE(NearVector(spline.GetPoint(2), Vector3(0.0f, 0.0f, 6.0f)));

    // Bend the end towards x: the next point continues along the curve's end direction.
    spline.SetPoint(2, Vector3(3.0f, 0.0f, 6.0f));
    Vector3 endDirection;
    // The optional second argument receives the curve's direction at that parameter; it is read
    // before AddPoints so it describes the end the new point continues from.
    spline.GetPosition(1.0f, &endDirection);
    spline.AddPoints(1);
    EXPECT_TRUE(NearVector(spline.GetPoint(3), Vector3(3.0f, 0.0f, 6.0f) + endDirection * 3.0f));
    // Had the end direction stayed pure Z, the new point would also fit; this check makes the test
    // fail unless the bend really turned it towards x.
    EXPECT_GT(endDirection.x, 0.1f);
}

TEST_F(EditableSplineTest, AddPointsOnASplineOfOnePlaceFallsBackToTheDefaultOrientation) {
    // Every node on the same spot: the spline's end has no direction to continue in, and new
    // points go along the X axis, the element's default orientation.
    EditableSplineElement element;
    element.SetName("S");
    // Two nodes on the same spot give the end no direction; the test expects AddPoints to fall
    // back to X in 3-unit steps from the last node, giving (3,0,0) and then (6,0,0).
    ReadSettings(element, ElementSettings("2", {{0, 0, 0}, {0, 0, 0}}));
    EditableSpline& spline = *element.GetSpline();
    ASSERT_EQ(spline.GetNodeCount(), 2u);
    spline.AddPoints(2);
    EXPECT_TRUE(NearVector(spline.GetPoint(2), Vector3(3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(spline.GetPoint(3), Vector3(6.0f, 0.0f, 0.0f)));
}

TEST_F(EditableSplineTest, InsertNodePlacesTheNodeByWhereItGoes) {
    owner.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    EditableSpline spline = MakeSpline();
    // On an empty spline the first node goes to the owner's position; once nodes exist, the index
    // names the node the new one follows.
    EXPECT_TRUE(spline.InsertNode(0));
    EXPECT_TRUE(NearVector(spline.GetPoint(0), Vector3(1.0f, 2.0f, 3.0f)));

    EXPECT_TRUE(spline.InsertNode(0));  // after the last node: 3 along x and z, same height
    // From (1,2,3), adding 3 to x and to z gives (4,2,6).
    EXPECT_TRUE(NearVector(spline.GetPoint(1), Vector3(4.0f, 2.0f, 6.0f)));

    EXPECT_TRUE(spline.InsertNode(0));  // between two nodes: halfway
    ASSERT_EQ(spline.GetNodeCount(), 3u);
    // Halfway between (1,2,3) and (4,2,6) is (2.5,2,4.5); the old node 1 shifts to index 2.
    EXPECT_TRUE(NearVector(spline.GetPoint(1), Vector3(2.5f, 2.0f, 4.5f)));
    EXPECT_TRUE(NearVector(spline.GetPoint(2), Vector3(4.0f, 2.0f, 6.0f)));

    // Indices from 0 to count-1 are accepted (0 also on an empty spline); with three nodes, -1, 3
    // and 100 are refused and the count stays 3.
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(spline.InsertNode(index)) << index;
    }
    EXPECT_EQ(spline.GetNodeCount(), 3u);
}

TEST_F(EditableSplineTest, DeleteNodeKeepsAtLeastThreeNodes) {
    EditableSpline spline = MakeSpline();
    spline.AddPoints(3);
    // Three nodes is the floor: the delete is refused and nothing changes.
    EXPECT_FALSE(spline.DeleteNode(1));
    EXPECT_EQ(spline.GetNodeCount(), 3u);

    spline.AddPoints(1);
    for (int index : {-1, 4}) {
        EXPECT_FALSE(spline.DeleteNode(index)) << index;
    }
    // From 0, 3, 6 and 9 along x, deleting node 1 leaves 0, 6 and 9, so node 1 becomes (6,0,0).
    EXPECT_TRUE(spline.DeleteNode(1));
    ASSERT_EQ(spline.GetNodeCount(), 3u);
    EXPECT_TRUE(NearVector(spline.GetPoint(1), Vector3(6.0f, 0.0f, 0.0f)));
}

TEST_F(EditableSplineTest, RemovePointsNeverRemovesMoreThanThereAre) {
    struct Case {
        int remove;
        unsigned int left;
    };
    // From four points: removing 1 leaves 3, removing 4 or 9 leaves none (the count is clamped),
    // and removing -2 adds two points, leaving 6.
    for (const Case& c : {Case{1, 3}, Case{4, 0}, Case{9, 0}, Case{-2, 6}}) {
        EditableSpline spline = MakeSpline();
        spline.AddPoints(4);
        spline.RemovePoints(c.remove);
        EXPECT_EQ(spline.GetNodeCount(), c.left) << c.remove;
        // The end check needs at least two nodes; the curve at t=1 must sit on the last node that
        // is left.
        if (c.left >= 2) {
            EXPECT_TRUE(NearVector(spline.GetPosition(1.0f), spline.GetPoint(c.left - 1))) << c.remove;
        }
    }
}

TEST_F(EditableSplineTest, EveryChangeOfThePointsKeepsPositionQueriesCurrent) {
    EditableSpline spline = MakeSpline();
    spline.AddPoints(3);  // 0, 3, 6 along x

    // Moving the end stretches the chords: node 1 now sits at a quarter of the way.
    spline.SetPoint(2, Vector3(12.0f, 0.0f, 0.0f));
    // The parameter follows chord length: chords of 3 and 9 make 12, so node 1 at (3,0,0) sits at
    // t = 3/12 = 0.25.
    EXPECT_TRUE(NearVector(spline.GetPosition(0.25f), Vector3(3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(spline.GetPosition(1.0f), Vector3(12.0f, 0.0f, 0.0f)));

    // Inserting after the last node adds 3 to x and z, as in InsertNodePlacesTheNodeByWhereItGoes:
    // (12,0,0) gives (15,0,3).
    spline.InsertNode(2);  // (15, 0, 3)
    EXPECT_TRUE(NearVector(spline.GetPosition(1.0f), Vector3(15.0f, 0.0f, 3.0f)));
    spline.AddPoints(1);
    spline.DeleteNode(3);
    EXPECT_TRUE(NearVector(spline.GetPosition(1.0f), spline.GetPoint(3)));
    // GetMaxDistance must equal the sum of the chords between the four nodes left after the add
    // and delete.
    EXPECT_NEAR(spline.GetMaxDistance(),
                (spline.GetPoint(1) - spline.GetPoint(0)).Length() + (spline.GetPoint(2) - spline.GetPoint(1)).Length() +
                    (spline.GetPoint(3) - spline.GetPoint(2)).Length(),
                1e-3f);
}

TEST_F(EditableSplineTest, TheCurveDependsOnItsPointsAloneNotOnTheirHistory) {
    // The second node first lands 3 along x and z, then moves onto the x axis: the two-point
    // curve is the straight line, as the same points read from a file give.
    EditableSpline edited = MakeSpline();
    // The first insert puts node 0 at the owner, here the origin; the second adds (3,0,3);
    // SetPoint then moves that node to (10,0,0).
    edited.InsertNode(0);
    edited.InsertNode(0);
    edited.SetPoint(1, Vector3(10.0f, 0.0f, 0.0f));

    EditableSplineElement element;
    element.SetName("S");
    ReadSettings(element, ElementSettings("2", {{0, 0, 0}, {10, 0, 0}}));
    const EditableSpline& read = *element.GetSpline();
    // Both curves must pass through (2.5,0,0), (5,0,0) and (7.5,0,0): the edited one must not keep
    // a tangent from the node's earlier place.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_TRUE(NearVector(edited.GetPosition(t), Vector3(10.0f * t, 0.0f, 0.0f))) << t;
        EXPECT_TRUE(NearVector(edited.GetPosition(t), read.GetPosition(t))) << t;
    }
}

TEST_F(EditableSplineTest, TheArcLengthIsTheLengthOfTheCurve) {
    EditableSpline spline = MakeSpline();
    spline.AddPoints(1);
    // A single node has no length, and the result must be exactly zero.
    EXPECT_EQ(spline.GetTotalArcLength(), 0.0f);

    spline.AddPoints(2);  // straight: the chords
    // Nodes at 0, 3 and 6 on a straight line: the arc length equals the chords, 3 + 3.
    EXPECT_NEAR(spline.GetTotalArcLength(), 6.0f, 1e-3f);

    // A bend: the curve is longer than its chords, and its length is measured along the
    // tangents the change gave it.
    spline.SetPoint(2, Vector3(3.0f, 0.0f, 3.0f));
    // The exact arc length must agree with the sum of 20000 chords to within 0.01, which a length
    // measured with tangents from before the change would miss.
    EXPECT_NEAR(spline.GetTotalArcLength(), SampledLength(spline), 0.01f);
    EXPECT_GT(spline.GetTotalArcLength(), 6.0f);
}

TEST_F(EditableSplineTest, ASplineBoundToItsOwnerWithoutNodesIsTheOwnersPosition) {
    EditableSpline spline = MakeSpline();
    // With no nodes, the bound spline reports one point, read from the owner at each call.
    EXPECT_EQ(spline.GetPointCount(), 1u);
    owner.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(NearVector(spline.GetPoint(0), Vector3(1.0f, 2.0f, 3.0f)));
    owner.SetPosition(Vector3(-4.0f, 0.0f, 8.0f));
    // Any index, here 5, returns that same single point, which follows the owner as it moves.
    EXPECT_TRUE(NearVector(spline.GetPoint(5), Vector3(-4.0f, 0.0f, 8.0f)));

    // Setting point 0 while there are no nodes moves the owner instead of adding a node.
    spline.SetPoint(0, Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_TRUE(NearVector(owner.GetPosition(), Vector3(7.0f, 7.0f, 7.0f)));
    EXPECT_EQ(spline.GetNodeCount(), 0u);

    EditableSpline unbound(&owner, false, Vector3::ZERO, Vector3::X_AXIS);
    // An unbound spline with no nodes has no points at all.
    EXPECT_EQ(unbound.GetPointCount(), 0u);
}

TEST_F(EditableSplineTest, PointsReadFromAFileBuildTheSpline) {
    EditableSplineElement element;
    element.SetName("S");
    ReadSettings(element, ElementSettings("3", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
    EditableSpline& spline = *element.GetSpline();
    ASSERT_EQ(spline.GetNodeCount(), 3u);
    // Chords of 10 and 10 make 20, so node 1 at (10,0,0) sits at t = 0.5.
    EXPECT_TRUE(NearVector(spline.GetPosition(0.5f), Vector3(10.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(spline.GetTotalArcLength(), SampledLength(spline), 0.01f);

    // A count of 0 leaves no nodes.
    ReadSettings(element, ElementSettings("0", {}));
    EXPECT_EQ(spline.GetNodeCount(), 0u);
    EXPECT_FALSE(spline.IsCutShort());
}

// A file that ends inside the points (a disc's file cut short) holds fewer than it counts: the
// spline keeps those it holds, in place of a line run on to the origin, and says it is cut short,
// in a report that names the file. A whole file read again mends it.
TEST_F(EditableSplineTest, AFileThatHoldsFewerPointsThanItCountsLeavesASplineCutShort) {
    EditableSplineElement element;
    element.SetName("S");
    // The file name is used only in the reports; the returned text is what reading wrote to
    // standard error.
    const std::string reports =
        ReadSettingsReported(element, ElementSettings("4", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}), "Course01.txt");
    EditableSpline& spline = *element.GetSpline();
    EXPECT_TRUE(spline.IsCutShort());
    ASSERT_EQ(spline.GetNodeCount(), 3u);
    // The three listed points are kept in place; none is invented for the missing fourth.
    EXPECT_TRUE(NearVector(spline.GetPoint(2), Vector3(10.0f, 0.0f, 10.0f)));
    EXPECT_NE(reports.find("Course01.txt"), std::string::npos) << reports;
    // The course's files hold several splines: the report names the one cut short.
    EXPECT_NE(reports.find("spline S "), std::string::npos) << reports;

    // A complete block clears the flag and replaces the nodes, here three with two.
    ReadSettings(element, ElementSettings("2", {{0, 0, 0}, {10, 0, 0}}));
    EXPECT_FALSE(spline.IsCutShort());
    EXPECT_EQ(spline.GetNodeCount(), 2u);
}

TEST_F(EditableSplineTest, AnImplausiblePointCountInAFileLeavesTheSplineAsItWas) {
    // Each of these counts must be refused; each case starts from a fresh element so one case
    // cannot affect the next.
    for (const char* count : {"-1", "4097", "2000000000"}) {
        EditableSplineElement element;
        element.SetName("S");
        // Starting from the element at the origin with the default X orientation, the nodes are
        // (0,0,0) and (3,0,0), which must survive the read.
        element.GetSpline()->AddPoints(2);
        ReadSettings(element, ElementSettings(count, {{1, 2, 3}}));
        EXPECT_EQ(element.GetSpline()->GetNodeCount(), 2u) << count;
        EXPECT_TRUE(NearVector(element.GetSpline()->GetPoint(1), Vector3(3.0f, 0.0f, 0.0f))) << count;
    }
}

TEST_F(EditableSplineTest, WrittenSettingsReadBackTheSame) {
    EditableSplineElement source;
    source.SetName("S");
    EditableSpline& written = *source.GetSpline();
    // Settings besides the points are set too, so the round trip covers them as well.
    written.forceLinear = true;
    written.splineColor = Color::BLUE;
    written.renderDelta = 0.05f;
    written.AddPoints(3);
    written.SetPoint(2, Vector3(4.0f, 1.0f, -2.0f));
    // WriteSettings writes with the serializer in writing mode; the same Serialize call then reads
    // the text back into the copy.
    const std::string text = WriteSettings(source);

    EditableSplineElement copy;
    copy.SetName("S");
    ReadSettings(copy, text);
    const EditableSpline& read = *copy.GetSpline();
    EXPECT_TRUE(read.forceLinear);
    // The colour is compared channel by channel: blue 1 and green 0.
    EXPECT_EQ(read.splineColor.blue, 1.0f);
    EXPECT_EQ(read.splineColor.green, 0.0f);
    EXPECT_FLOAT_EQ(read.renderDelta, 0.05f);
    ASSERT_EQ(read.GetNodeCount(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_TRUE(NearVector(read.GetPoint(i), written.GetPoint(i))) << i;
    }
}

TEST_F(EditableSplineTest, AnEditorGrowsAndShrinksTheSplineByItsNamedCount) {
    EditableSplineElement element;
    element.SetName("S");
    EditableSpline& spline = *element.GetSpline();
    // The named count key is built from this name, giving "Spline Point Count Track".
    spline.splineName = "Track";
    spline.AddPoints(2);
    // Growing from 2 to 4 nodes goes on in 3-unit steps along x, so node 3 lands at (9,0,0).
    ReadSettings<EditorSerializer>(element, "[EditableSplineElement] \"S\"\n{\n\"Spline Point Count Track\" 4\n}\n");
    ASSERT_EQ(spline.GetNodeCount(), 4u);
    EXPECT_TRUE(NearVector(spline.GetPoint(3), Vector3(9.0f, 0.0f, 0.0f)));
    // The named count shrinks the spline as well, here to a single node.
    ReadSettings<EditorSerializer>(element, "[EditableSplineElement] \"S\"\n{\n\"Spline Point Count Track\" 1\n}\n");
    EXPECT_EQ(spline.GetNodeCount(), 1u);
    // The count without the name is not the editor's.
    ReadSettings<EditorSerializer>(element, "[EditableSplineElement] \"S\"\n{\n\"Spline Point Count\" 5\n}\n");
    EXPECT_EQ(spline.GetNodeCount(), 1u);
}

TEST_F(EditableSplineTest, TheElementHandsItsSubObjectsToTheSpline) {
    EditableSplineElement element;
    // A new element has no nodes, and the sub-object count reports none.
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 0u);
    element.SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    // Each inserted sub-object becomes a node; the first goes to the element's position, (2,0,0).
    EXPECT_TRUE(element.InsertSubObject(0));
    EXPECT_TRUE(NearVector(element.GetSubPosition(0), Vector3(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(element.InsertSubObject(0));
    EXPECT_TRUE(element.InsertSubObject(1));
    EXPECT_TRUE(element.InsertSubObject(2));
    ASSERT_EQ(element.GetNumPositionableSubObjects(), 4u);

    // Sub-object 0 is the element itself: moving it moves the element to (-1,0,0), and moving
    // sub-object 2 does not.
    element.SetSubPosition(Vector3(-1.0f, 0.0f, 0.0f), 0);
    EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(-1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(element.GetSubPosition(0), Vector3(-1.0f, 0.0f, 0.0f)));
    element.SetSubPosition(Vector3(0.0f, 9.0f, 0.0f), 2);
    EXPECT_TRUE(NearVector(element.GetSubPosition(2), Vector3(0.0f, 9.0f, 0.0f)));
    EXPECT_TRUE(NearVector(element.GetPosition(), Vector3(-1.0f, 0.0f, 0.0f)));

    EXPECT_TRUE(element.DeleteSubObject(2));
    // With three nodes left, the delete is refused, as DeleteNode refuses it.
    EXPECT_FALSE(element.DeleteSubObject(0));
    EXPECT_EQ(element.GetNumPositionableSubObjects(), 3u);
    // Sub-objects report unit scale.
    EXPECT_TRUE(NearVector(element.GetSubScale(1), Vector3::ONE));
}

TEST_F(EditableSplineTest, LevelFilesCreateTheElementByClassName) {
    ProgramElements::Register();
    // The second call checks that registering again does no harm and creation by name still works.
    ProgramElements::Register();
    GameElement* const element = GenericFactory<GameElement>::Instance()->Create("EditableSplineElement", false);
    EXPECT_NE(dynamic_cast<EditableSplineElement*>(element), nullptr);
    // The caller owns what Create returns.
    delete element;
}

}  // namespace
