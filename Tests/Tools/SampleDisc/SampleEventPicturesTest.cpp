#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/CompetitionType.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tools/SampleDisc/SampleEventPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The box around the texels drawn in the caption's pure white: the slope's snow is never quite
// white, so only writing is.
struct EventPicturesWriting {
    int left = 1 << 20;
    int right = -1;
    int bottom = -1;
};

EventPicturesWriting WritingOf(const SampleTextures::Picture& picture) {
    EventPicturesWriting box;
    for (std::size_t y = 0; y < picture.height; ++y) {
        for (std::size_t x = 0; x < picture.width; ++x) {
            const Texel texel = TexelAt(picture, x, y);
            if (texel.r == 255 && texel.g == 255 && texel.b == 255) {
                box.left = std::min(box.left, int(x));
                box.right = std::max(box.right, int(x));
                box.bottom = std::max(box.bottom, int(y));
            }
        }
    }
    return box;
}

// The tiles sit under the event's name in the player's language: a name written into the
// picture would show English under it. Only the number is written, narrow, and in the sky
// above the slope, where white stands out.
TEST(SampleEventPictures, TheTilesCarryOnlyTheEventsNumberAboveTheSnow) {
    using Kind = SampleEventPictures::Kind;
    constexpr int NUMBER_WIDTH = 40;
    constexpr int SNOW_TOP = 64;
    for (const Kind kind : {Kind::BIG, Kind::LONG}) {
        for (int competition = 0; competition < SampleEventPictures::COMPETITIONS; ++competition) {
            for (int number = 1; number <= SampleEventPictures::NUMBERS; ++number) {
                const EventPicturesWriting box = WritingOf(SampleEventPictures::Draw(kind, competition, number));
                ASSERT_GE(box.right, box.left) << "no number on " << competition << " " << number;
                EXPECT_LT(box.right - box.left, NUMBER_WIDTH) << competition << " " << number;
                EXPECT_LT(box.bottom, SNOW_TOP) << competition << " " << number;
            }
        }
    }
}

// Where a map shows a course: the texels inside its frame in the frame's colour.
std::vector<bool> EventPicturesCourseTexels(const SampleTextures::Picture& map) {
    const Texel frame = TexelAt(map, 0, 0);
    std::vector<bool> course(map.width * map.height, false);
    for (std::size_t y = 4; y + 4 < map.height; ++y) {
        for (std::size_t x = 4; x + 4 < map.width; ++x) {
            const Texel texel = TexelAt(map, x, y);
            course[y * map.width + x] = texel.r == frame.r && texel.g == frame.g && texel.b == frame.b;
        }
    }
    return course;
}

// Each event's map tile shows its own course: the line lies where the course runs, and events
// on different courses have different pictures (not one curve for all): the slope races' on
// their own level's run, so that the same competition on two families' runs shows two lines.
TEST(SampleEventPictures, EveryMapShowsItsOwnCourse) {
    using Kind = SampleEventPictures::Kind;
    std::vector<std::vector<Vector2>> courses;
    std::vector<std::vector<bool>> shown;
    for (int competition = 0; competition < SampleEventPictures::COMPETITIONS; ++competition) {
        for (int number = 1; number <= SampleEventPictures::NUMBERS; ++number) {
            const std::vector<Vector2> course = SampleEventPictures::MapCourse(competition, number);
            ASSERT_GE(course.size(), 2u) << competition;
            const SampleTextures::Picture map = SampleEventPictures::Draw(Kind::MAP, competition, number);
            const std::vector<bool> texels = EventPicturesCourseTexels(map);
            for (const Vector2& point : course) {
                const long x = std::lround(point.x);
                const long y = std::lround(point.y);
                ASSERT_TRUE(x >= 0 && y >= 0 && x < long(map.width) && y < long(map.height)) << competition;
                // The start's mark covers the course where it begins.
                if ((point - course.front()).GetLength() > 6.0f) {
                    EXPECT_TRUE(texels[std::size_t(y) * map.width + std::size_t(x)])
                        << competition << " " << number << " at " << x << ", " << y;
                }
            }
            courses.push_back(course);
            shown.push_back(texels);
        }
    }
    // The ski slalom's first event lies on the skiers' run, its second on the boarders'.
    const std::size_t slalom = std::size_t(SKIING_SLALOM) * SampleEventPictures::NUMBERS;
    EXPECT_NE(shown[slalom], shown[slalom + 1]);
    for (std::size_t a = 0; a < courses.size(); ++a) {
        for (std::size_t b = a + 1; b < courses.size(); ++b) {
            const bool sameCourse = courses[a].size() == courses[b].size() &&
                                    std::equal(courses[a].begin(), courses[a].end(), courses[b].begin(),
                                               [](const Vector2& p, const Vector2& q) { return p.x == q.x && p.y == q.y; });
            if (sameCourse) {
                continue;
            }
            int differing = 0;
            for (std::size_t i = 0; i < shown[a].size(); ++i) {
                differing += shown[a][i] != shown[b][i] ? 1 : 0;
            }
            EXPECT_GT(differing, 100) << a << " and " << b;
        }
    }
}

// Every competition the table holds two events of shows two courses on their tiles: the
// second event's course is its own, not the first one's drawn again.
TEST(SampleEventPictures, TheTilesOfACompetitionsTwoEventsShowTwoCourses) {
    EventLogic events;
    events.Init();
    int pairs = 0;
    for (int competition = 0; competition < SampleEventPictures::COMPETITIONS; ++competition) {
        if (events.GetEventByCompetition(static_cast<CompetitionType>(competition), 1) == nullptr) {
            continue;
        }
        ++pairs;
        const std::vector<bool> first =
            EventPicturesCourseTexels(SampleEventPictures::Draw(SampleEventPictures::Kind::MAP, competition, 1));
        const std::vector<bool> second =
            EventPicturesCourseTexels(SampleEventPictures::Draw(SampleEventPictures::Kind::MAP, competition, 2));
        int differing = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            differing += first[i] != second[i] ? 1 : 0;
        }
        EXPECT_GT(differing, 100) << competition;
    }
    EXPECT_EQ(pairs, 9);
}

}  // namespace
