/*
 * Writes the skinned strip sample with Gr2FileWriter's default options and checks Gr2Inspector's
 * printout of it. The printout must name sections, member types, bones, weights and curves, and
 * shorten long arrays unless told not to. On damaged or unreadable bytes, Print returns false and
 * shows whatever it could still read.
 */
#include "Tools/Gr2Inspector/Gr2Inspector.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test writes a fresh copy, so damage done in one test never reaches another.
std::vector<std::uint8_t> StripFile() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).Write(SampleModels::SkinnedStrip(), bytes, error)) << error;
    return bytes;
}

TEST(Gr2Inspector, PrintsSectionsTypesAndObjects) {
    std::ostringstream out;
    Gr2Inspector inspector(out);
    ASSERT_TRUE(inspector.Print(StripFile()));
    const std::string text = out.str();
    for (const char* expected :
         {"64-bit pointers, little-endian, revision 7, type tag 0x80000024", "0 - StandardMainSection: none",
          "  Animations: ArrayOfReferencesMember", "Bones: [3]", "Name: \"middle\"", "BoneWeights: 255 0 0 0",
          "OrientationCurve:\n", "CurveData: curve D4nK16uC15u, degree 2, 3 knots of dimension 4",
          "ScaleShearCurve:\n"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // The mesh is listed once and shown above where the model binds it.
    EXPECT_NE(text.find("Mesh: (shown above)"), std::string::npos);
}

TEST(Gr2Inspector, LongArraysShowTheirFirstElementsUnlessAllAreAsked) {
    std::ostringstream shortened;
    Gr2Inspector first(shortened);
    ASSERT_TRUE(first.Print(StripFile()));
    EXPECT_NE(shortened.str().find("... 2 more"), std::string::npos);  // ten vertices, eight shown
    std::ostringstream whole;
    Gr2Inspector all(whole);
    // A limit of 0 lifts the shortening, so no "more" line appears anywhere.
    all.SetElementLimit(0);
    ASSERT_TRUE(all.Print(StripFile()));
    EXPECT_EQ(whole.str().find("more\n"), std::string::npos);
}

TEST(Gr2Inspector, DamagedFileShowsItsSectionsAndTheRefusal) {
    std::vector<std::uint8_t> bytes = StripFile();
    bytes[32 + 72 + 4 * 8] ^= 0x40;  // the fix-up count of the one section
    std::ostringstream out;
    Gr2Inspector inspector(out);
    EXPECT_FALSE(inspector.Print(bytes));
    EXPECT_NE(out.str().find("sections: 1"), std::string::npos);
    EXPECT_NE(out.str().find("refused"), std::string::npos);
    std::ostringstream none;
    Gr2Inspector nothing(none);
    // Bytes that are no model file at all print only the single refusal line, with no sections.
    EXPECT_FALSE(nothing.Print({1, 2, 3}));
    EXPECT_EQ(none.str(), "not a readable model file\n");
}

}  // namespace
