#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The drawn part of a feature's picture, in its texture coordinates.
struct FaceDrawn {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    int texels = 0;
};

FaceDrawn DrawnPart(const SampleTextures::Picture& picture) {
    FaceDrawn drawn;
    for (std::size_t y = 0; y < picture.height; ++y) {
        for (std::size_t x = 0; x < picture.width; ++x) {
            if (TexelAt(picture, x, y).a == 0) {
                continue;
            }
            ++drawn.texels;
            drawn.left = std::min(drawn.left, double(x) / picture.width);
            drawn.right = std::max(drawn.right, double(x + 1) / picture.width);
            drawn.top = std::min(drawn.top, double(y) / picture.height);
            drawn.bottom = std::max(drawn.bottom, double(y + 1) / picture.height);
        }
    }
    return drawn;
}

// The head mesh's corners, where they are and their coordinates in a feature's picture, and
// its triangles.
struct FaceHead {
    std::vector<std::vector<double>> positions, places;
    std::vector<double> indices;
};

FaceHead HeadMesh(char gender, const char* coordinates) {
    FaceHead head;
    const Gr2ObjectPtr file = SampleCharacterSet::Head(gender);
    for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
        EXPECT_EQ(*mesh->members.at("Name").text, "HeadShape");
        for (const Gr2ObjectPtr& vertex : mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
            head.positions.push_back(vertex->members.at("Position").numbers);
            head.places.push_back(vertex->members.at(coordinates).numbers);
        }
        head.indices = mesh->members.at("PrimaryTopology").object->members.at("Indices16").numbers;
    }
    return head;
}

bool SamePicture(const SampleTextures::Picture& a, const SampleTextures::Picture& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

// The face technique lays the eyes' picture over the skin with the head's second coordinates
// and the mouth's with its third, clamping at the picture's edges: each feature must be drawn
// inside a clear border, the head's front must reach over all of the drawn part, and the back
// of the head must lie beside the picture, where the clamped clear edge lets the skin show.
TEST(SampleFace, TheEyesAndTheMouthLieOnTheFrontOfTheHeadAndNowhereElse) {
    const struct {
        const char* coordinates;
        std::function<SampleTextures::Picture(char gender)> picture;
    } features[] = {{"TextureCoordinates1", [](char g) { return SampleFace::Eyes(g, 1, 1); }},
                    {"TextureCoordinates2", [](char g) { return SampleFace::Mouth(g, 1, 1); }}};
    for (char gender : {'M', 'F'}) {
        for (const auto& feature : features) {
            const SampleTextures::Picture picture = feature.picture(gender);
            const FaceDrawn drawn = DrawnPart(picture);
            ASSERT_GT(drawn.texels, 0) << feature.coordinates;
            EXPECT_GT(drawn.left, 0.0) << feature.coordinates;
            EXPECT_LT(drawn.right, 1.0) << feature.coordinates;
            EXPECT_GT(drawn.top, 0.0) << feature.coordinates;
            EXPECT_LT(drawn.bottom, 1.0) << feature.coordinates;

            const FaceHead head = HeadMesh(gender, feature.coordinates);
            ASSERT_FALSE(head.indices.empty());
            // A triangle with a corner behind the head's middle lies wholly beside the drawn part
            // (or above or below it): the back of the head shows none of the feature.
            for (std::size_t i = 0; i + 2 < head.indices.size(); i += 3) {
                bool behind = false;
                int sides[4] = {0, 0, 0, 0};
                for (std::size_t k = i; k < i + 3; ++k) {
                    const std::size_t corner = std::size_t(head.indices[k]);
                    behind = behind || head.positions.at(corner)[2] < -0.01;
                    const double u = head.places.at(corner).at(0);
                    const double v = head.places.at(corner).at(1);
                    sides[0] += u < drawn.left ? 1 : 0;
                    sides[1] += u > drawn.right ? 1 : 0;
                    sides[2] += v < drawn.top ? 1 : 0;
                    sides[3] += v > drawn.bottom ? 1 : 0;
                }
                EXPECT_TRUE(!behind || std::find(std::begin(sides), std::end(sides), 3) != std::end(sides))
                    << gender << " " << feature.coordinates << " triangle " << i / 3;
            }
            // The front reaches over the drawn part, its left to the picture's left.
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (std::size_t corner = 0; corner < head.positions.size(); ++corner) {
                if (head.positions[corner][2] < 0.0) {
                    continue;
                }
                const double u = head.places[corner].at(0);
                const double v = head.places[corner].at(1);
                left = std::min(left, u);
                right = std::max(right, u);
                top = std::min(top, v);
                bottom = std::max(bottom, v);
                if (head.positions[corner][0] < -0.02) {
                    EXPECT_LT(u, 0.5) << gender << " " << feature.coordinates;
                }
            }
            EXPECT_LE(left, drawn.left) << gender << " " << feature.coordinates;
            EXPECT_GE(right, drawn.right) << gender << " " << feature.coordinates;
            EXPECT_LE(top, drawn.top) << gender << " " << feature.coordinates;
            EXPECT_GE(bottom, drawn.bottom) << gender << " " << feature.coordinates;
        }
    }
}

// A change of Eyes, Mouth or Skin in the customisation must change the face: every choice's
// picture differs from every other of its kind, and so does every expression of one shape.
TEST(SampleFace, EveryChoiceAndExpressionHasAPictureOfItsOwn) {
    const std::function<SampleTextures::Picture(int choice)> kinds[] = {
        [](int n) { return SampleFace::Eyes('F', n, 1); }, [](int n) { return SampleFace::Mouth('M', n, 1); },
        [](int n) { return SampleFace::Skin(n); }, [](int n) { return SampleFace::Eyes('M', 2, 1 + n % 4); },
        [](int n) { return SampleFace::Mouth('F', 3, 1 + n % 4); }};
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        const int choices = kind < 3 ? SampleFace::SHAPES : SampleFace::EXPRESSIONS;
        for (int a = 1; a <= choices; ++a) {
            for (int b = a + 1; b <= choices; ++b) {
                EXPECT_FALSE(SamePicture(kinds[kind](a), kinds[kind](b))) << "kind " << kind << ": " << a << " and " << b;
            }
        }
    }
}
