/*
 * Draws the event screens' pictures in memory and writes them below the disc's root. Draw picks a
 * canvas per kind: a map is filled from MapCourse, which takes GroundCourse's points in course
 * units and stretches each axis on its own into the map's texels, while the two screenshot kinds
 * paint a Landscape and caption the event's number. Write stores the big and long screenshots as
 * TGA entries in two archives, writes each map once per menu colour and each stage picture as
 * loose files, and writes the archives last. Every texel change goes through Set, which clips to
 * the picture and blends by alpha.
 */
#include "Tools/SampleDisc/SampleEventPictures.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/CompetitionType.h"
#include "Library/Math/Vector3.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using EventPicturesPicture = SampleTextures::Picture;
using Glyph = FontRasterizer::Glyph;

// Colour components from 0 to 255, as Set blends them.
struct EventPicturesRgb {
    int r, g, b;
};

// Sky and ground of each competition's pictures: alpine blues, board oranges, sled greens,
// the ice reds and the biathlon's forest.
constexpr EventPicturesRgb SKY[SampleEventPictures::COMPETITIONS] = {
    {70, 120, 200}, {60, 110, 190}, {90, 140, 220}, {50, 100, 180}, {230, 130, 50}, {220, 120, 40}, {240, 150, 70},
    {210, 110, 30}, {60, 160, 90}, {70, 170, 110}, {190, 60, 60}, {170, 60, 110}, {40, 110, 70}};
// Snow: the ground below a landscape's slope line and the whole background of a map.
constexpr EventPicturesRgb GROUND = {245, 248, 255};

// Pixel height the caption font is rasterized at; a third of it (9) is the space width until the
// rasterizer sets its own.
constexpr int TEXT_HEIGHT = 28;

// Every byte starts at 255, so the picture is opaque white; Set never writes the fourth byte, so
// alpha stays 255 throughout.
EventPicturesPicture EventPicturesBlank(std::uint32_t width, std::uint32_t height) {
    EventPicturesPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(std::size_t(width) * height * 4, 255);
    return picture;
}

// Points outside the picture are dropped silently, so dots, frames and shadows may run over the
// edges.
void Set(EventPicturesPicture& picture, int x, int y, EventPicturesRgb colour, int alpha = 255) {
    if (x < 0 || y < 0 || x >= int(picture.width) || y >= int(picture.height)) {
        return;
    }
    std::uint8_t* const texel = &picture.rgba[(std::size_t(y) * picture.width + std::size_t(x)) * 4];
    // Linear blend, new = (old·(255−alpha) + colour·alpha) / 255: with alpha 255 the colour
    // replaces the texel; with old 255, colour 0 and alpha 128 the result is 255·127/255 = 127.
    const int keep = 255 - alpha;
    texel[0] = std::uint8_t((texel[0] * keep + colour.r * alpha) / 255);
    texel[1] = std::uint8_t((texel[1] * keep + colour.g * alpha) / 255);
    texel[2] = std::uint8_t((texel[2] * keep + colour.b * alpha) / 255);
}

// A sky fading down to a white slope whose line rises and falls with the competition.
void Landscape(EventPicturesPicture& picture, EventPicturesRgb sky, int seed) {
    const int w = int(picture.width);
    const int h = int(picture.height);
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h);
        // Going down, red and green darken by up to 40% and blue by up to 20%, so a sky of {70,
        // 120, 200} ends near {42, 72, 160} at the bottom row.
        const EventPicturesRgb shade = {int(sky.r * (1.0f - 0.4f * t)), int(sky.g * (1.0f - 0.4f * t)), int(sky.b * (1.0f - 0.2f * t))};
        for (int x = 0; x < w; ++x) {
            // The slope line sits at 62% ± 12% of the height, one sine period across the width,
            // shifted by the seed in radians; on a 128-row picture with seed 0 it starts at row
            // 79.4, so rows from 80 down are snow.
            const float slope = 0.62f + 0.12f * std::sin(float(x) / float(w) * 6.28f + float(seed));
            Set(picture, x, y, float(y) / float(h) > slope ? GROUND : shade);
        }
    }
}

constexpr int MAP_SIDE = 128;
// The course keeps this far from the map's edges, clear of its frame.
constexpr float MAP_MARGIN = 14.0f;
constexpr int COURSE_RADIUS = 3;

// The level of the competition's event of that number (from 1), empty for none.
std::string LevelOf(CompetitionType type, int number) {
    // A fresh EventLogic is built and initialised on every call; a number of 0 or less is clamped
    // to the first event of the competition.
    EventLogic events;
    events.Init();
    const DisciplineEvent* const event = events.GetEventByCompetition(type, static_cast<unsigned int>(std::max(number - 1, 0)));
    return event != nullptr ? event->level.c_str() : "";
}

// A slope race's racing line on the run of its event's level.
std::vector<Vector3> SlopeRacingLine(CompetitionType type, int number) {
    // The run's bend family comes from the level's name, so an empty name from LevelOf still
    // reaches FamilyOfLevel.
    const SampleRunBend& bend = SampleRunBend::Of(SampleRunBend::FamilyOfLevel(LevelOf(type, number)));
    return SampleSlopeEvents::RacingLine(SampleSlopeEvents::LayoutOf(type, bend));
}

// The course as it lies on the ground, (x, z) from above or (z, height) from the side.
std::vector<Vector2> GroundCourse(int competition, int number) {
    const auto type = static_cast<CompetitionType>(competition);
    std::vector<Vector2> course;
    // These three have 3-D courses and are seen from above, keeping x and z and dropping the
    // height.
    if (SampleSlopeEvents::IsSlopeRace(type) || type == BOBSLEDDING_COMPETITION || type == BIATHLON_COMPETITION) {
        const std::vector<Vector3> nodes = type == BOBSLEDDING_COMPETITION
                                               ? SampleBobsled::CentreLine(SampleBobsled::TrackOfLevel(LevelOf(type, number)))
                                           : type == BIATHLON_COMPETITION ? SampleBiathlonLevel::CourseNodes()
                                                                          : SlopeRacingLine(type, number);
        for (const Vector3& node : nodes) {
            course.emplace_back(node.x, node.z);
        }
        return course;
    }
    if (SampleFreeStyle::IsFreeStyle(type)) {
        // Down the in-run, up the kicker's lip, through the air and onto the landing below;
        // heights up, drawn with the sky at the top.
        const float lip = SampleFreeStyle::KICKER_LIP_Z;
        const Vector2 profile[] = {{SampleFreeStyle::IN_RUN_START_Z, 6.0f},
                                   {SampleFreeStyle::KICKER_FOOT_Z - 4.0f, 0.5f},
                                   {SampleFreeStyle::KICKER_FOOT_Z, 0.0f},
                                   {lip, 1.5f}};
        for (const Vector2& point : profile) {
            // Heights are negated because the picture's y grows downward, so a higher point lands
            // nearer the top.
            course.emplace_back(point.x, -point.y);
        }
        for (int step = 1; step <= 8; ++step) {
            const float t = float(step) / 8.0f;
            // The flight runs 24 units past the lip: at t = 0 the height is 1.5, matching the lip;
            // at t = 1 it is 1.5 − 14.5 = −13, below the lip.
            course.emplace_back(lip + 24.0f * t, -(1.5f - 14.5f * t + 14.0f * t * (1.0f - t)));
        }
        course.emplace_back(lip + 40.0f, 17.0f);
        return course;
    }
    // Curling: the stone slides straight from the hack and curls into the house at the far end.
    for (int step = 0; step <= 12; ++step) {
        const float t = float(step) / 12.0f;
        // The cubic drift keeps the stone nearly straight at first and bends it late, ending at
        // (1.5, 40), the house's centre.
        course.emplace_back(1.5f * t * t * t, 40.0f * t);
    }
    constexpr int RING = 16;
    for (int step = 0; step <= RING; ++step) {
        const float angle = 6.2831853f * float(step) / float(RING);
        // A circle of radius 1.8 around (1.5, 40), starting at its near point (1.5, 38.2) and
        // closing on step 16.
        course.emplace_back(1.5f + 1.8f * std::sin(angle), 40.0f - 1.8f * std::cos(angle));
    }
    return course;
}

// A disc of the colour at (x, y).
void Dot(EventPicturesPicture& picture, float x, float y, int radius, EventPicturesRgb colour) {
    // Filled disc around the rounded centre; radius 3 covers 29 texels.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) {
                Set(picture, int(std::lround(x)) + dx, int(std::lround(y)) + dy, colour);
            }
        }
    }
}

// The course's line in the competition's colour on snow, its start marked, in a frame.
void Course(EventPicturesPicture& picture, EventPicturesRgb colour, const std::vector<Vector2>& course) {
    const int w = int(picture.width);
    const int h = int(picture.height);
    // The blank is pure white; this repaints it with the slightly blue snow.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Set(picture, x, y, GROUND);
        }
    }
    for (std::size_t i = 0; i + 1 < course.size(); ++i) {
        const Vector2 step = course[i + 1] - course[i];
        // One stamp per texel of the segment's longer axis, so consecutive dots overlap into a
        // solid line; a zero-length segment still gets one stamp, drawing two dots on the same
        // spot.
        const int stamps = std::max(1, int(std::ceil(std::max(std::fabs(step.x), std::fabs(step.y)))));
        for (int k = 0; k <= stamps; ++k) {
            const Vector2 at = course[i] + step * (float(k) / float(stamps));
            Dot(picture, at.x, at.y, COURSE_RADIUS, colour);
        }
    }
    if (!course.empty()) {
        // The start gets a larger green disc, radius 5, drawn over the line.
        Dot(picture, course.front().x, course.front().y, COURSE_RADIUS + 2, {40, 150, 60});
    }
    // A frame, so the map reads as a card on any background.
    for (int x = 0; x < w; ++x) {
        // Two-texel border along the top and bottom edges, then the left and right ones.
        for (int y : {0, 1, h - 2, h - 1}) {
            Set(picture, x, y, colour);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x : {0, 1, w - 2, w - 1}) {
            Set(picture, x, y, colour);
        }
    }
}

// The text centred at the height, white with a dark shadow; letters the font cannot render
// are left out.
void EventPicturesCaption(EventPicturesPicture& picture, const std::string& text, int centreY, EventPicturesRgb colour) {
    static const std::string set = SampleFonts::EuropeanSet();
    // The glyphs are rendered once and kept across calls; glyphs[i] belongs to set[i], which the
    // lookups below rely on.
    static std::vector<Glyph> glyphs;
    static int spaceWidth = TEXT_HEIGHT / 3;
    if (glyphs.empty()) {
        std::string ignored;
        if (!FontRasterizer::Render(SampleFonts::DEJAVU_SANS, TEXT_HEIGHT, set, glyphs, spaceWidth, ignored)) {
            // On a failed render nothing is drawn and glyphs stays empty, so the next caption
            // tries again.
            return;
        }
    }
    int width = 0;
    for (char c : text) {
        const std::size_t at = set.find(c);
        // Measured the same way the drawing loop advances, so the centring below matches what is
        // drawn: each glyph's width plus one texel, spaces and unknown letters the space width.
        width += c == ' ' || at == std::string::npos ? spaceWidth : glyphs[at].width + 1;
    }
    // Text wider than the picture starts at a negative x; Set clips what falls outside.
    int x = (int(picture.width) - width) / 2;
    for (char c : text) {
        const std::size_t at = set.find(c);
        if (c == ' ' || at == std::string::npos) {
            x += spaceWidth;
            continue;
        }
        const Glyph& glyph = glyphs[at];
        const int top = centreY - glyph.height / 2;
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                const int alpha = glyph.coverage[std::size_t(gy) * std::size_t(glyph.width) + std::size_t(gx)];
                // The shadow is drawn first, two texels down and right at half coverage, so the
                // letter drawn after it covers it where they overlap.
                Set(picture, x + gx + 2, top + gy + 2, {10, 20, 40}, alpha / 2);
                Set(picture, x + gx, top + gy, colour, alpha);
            }
        }
        x += glyph.width + 1;
    }
}

const char* CompetitionFile(int competition) {
    const char* const name = CompetitionName(static_cast<CompetitionType>(competition));
    // An unnamed competition gives an empty name, so its paths start with the underscore and
    // number.
    return name != nullptr ? name : "";
}

}  // namespace

std::string SampleEventPictures::PathOf(Kind kind, int competition, int number, const char* mapColour) {
    // For example, Kind::BIG with competition name N and number 1 gives FOLDER +
    // "/screenshot_big_N_1.tga".
    const std::string tail = std::string(CompetitionFile(competition)) + "_" + std::to_string(number) + ".tga";
    switch (kind) {
        case Kind::BIG:
            return std::string(FOLDER) + "/screenshot_big_" + tail;
        case Kind::LONG:
            return std::string(FOLDER) + "/screenshot_long_" + tail;
        case Kind::MAP:
        default:
            // Only this branch appends mapColour; the other kinds ignore it.
            return std::string(FOLDER) + "/map_" + mapColour + "_" + tail;
    }
}

EventPicturesPicture SampleEventPictures::Draw(Kind kind, int competition, int number) {
    // An out-of-range competition takes the nearest sky in the table: −1 gets the first, 20 the
    // forest of entry 12.
    const EventPicturesRgb sky = SKY[std::clamp(competition, 0, COMPETITIONS - 1)];
    // Only the course's number is drawn into the pictures: the menus name the event in the
    // player's language above them, and a name drawn here would stay in one language.
    const std::string label = std::to_string(number);
    switch (kind) {
        case Kind::MAP: {
            EventPicturesPicture picture = EventPicturesBlank(MAP_SIDE, MAP_SIDE);
            Course(picture, sky, MapCourse(competition, number));
            return picture;
        }
        case Kind::LONG: {
            EventPicturesPicture picture = EventPicturesBlank(512, 128);
            // The seed moves the slope line's phase, so each competition and number gets its own
            // skyline; competition 2, number 1 gives 7 radians.
            Landscape(picture, sky, competition * 3 + number);
            EventPicturesCaption(picture, label, 48, {255, 255, 255});
            return picture;
        }
        case Kind::BIG:
        default: {
            EventPicturesPicture picture = EventPicturesBlank(256, 128);
            Landscape(picture, sky, competition * 3 + number);
            // In the sky, well above the white slope, where white reads.
            EventPicturesCaption(picture, label, 44, {255, 255, 255});
            return picture;
        }
    }
}

std::vector<Vector2> SampleEventPictures::MapCourse(int competition, int number) {
    // The competition is clamped before the cast inside GroundCourse, so only types 0 to 12 are
    // built.
    std::vector<Vector2> course = GroundCourse(std::clamp(competition, 0, COMPETITIONS - 1), number);
    if (course.empty()) {
        return course;
    }
    Vector2 low = course.front();
    Vector2 high = course.front();
    for (const Vector2& point : course) {
        low.Set(std::min(low.x, point.x), std::min(low.y, point.y));
        high.Set(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    // Each direction fills the map on its own; a course with no breadth runs down the middle.
    const float room = float(MAP_SIDE) - 2.0f * MAP_MARGIN;
    const auto place = [room](float value, float from, float to) {
        // An axis whose span is at most 0.001 goes to the map's centre, 64, avoiding a division by
        // zero.
        return to - from > 1e-3f ? MAP_MARGIN + room * (value - from) / (to - from) : 0.5f * float(MAP_SIDE);
    };
    for (Vector2& point : course) {
        point.Set(place(point.x, low.x, high.x), place(point.y, low.y, high.y));
    }
    return course;
}

EventPicturesPicture SampleEventPictures::Stage(int stage) {
    EventPicturesPicture picture = EventPicturesBlank(256, 128);
    // Stages take every second sky, wrapping at 13: stage 1 gets entry 2, stage 6 entry 12.
    Landscape(picture, SKY[(stage * 2) % COMPETITIONS], stage);
    EventPicturesCaption(picture, std::to_string(stage), 56, {255, 255, 255});
    return picture;
}

bool SampleEventPictures::Write(const std::filesystem::path& root, std::string& error) {
    ArchiveWriter big;
    ArchiveWriter wide;
    for (int competition = 0; competition < COMPETITIONS; ++competition) {
        for (int number = 1; number <= NUMBERS; ++number) {
            std::vector<std::uint8_t> bytes;
            // The big and long pictures of an event are encoded into the same byte buffer one
            // after the other, and each is added to its archive before the next encode.
            if (!SampleTextures::EncodeTga(Draw(Kind::BIG, competition, number), 2, bytes, error) ||
                !big.AddEntry(PathOf(Kind::BIG, competition, number, ""), bytes, ArchiveWriter::Storage::Smallest, error) ||
                !SampleTextures::EncodeTga(Draw(Kind::LONG, competition, number), 2, bytes, error) ||
                !wide.AddEntry(PathOf(Kind::LONG, competition, number, ""), bytes, ArchiveWriter::Storage::Smallest,
                               error)) {
                return false;
            }
            // A map is drawn once and written under each of the four colour names.
            const EventPicturesPicture map = Draw(Kind::MAP, competition, number);
            for (const char* colour : MAP_COLOURS) {
                if (!SampleTextures::WriteTga(root, PathOf(Kind::MAP, competition, number, colour), map, 2, error)) {
                    return false;
                }
            }
        }
    }
    for (int stage = 1; stage <= STAGES; ++stage) {
        char path[96];
        // STAGE_PICTURE's %d takes the stage number, giving stage_1.tga to stage_6.tga.
        std::snprintf(path, sizeof(path), STAGE_PICTURE, stage);
        if (!SampleTextures::WriteTga(root, path, Stage(stage), 2, error)) {
            return false;
        }
    }
    // The archives are written only after every loose file succeeded; one MakeParent serves both,
    // since they share the "data" folder. Any failure returns false at once, with error filled and
    // earlier files left on disk.
    return HostFile::MakeParent(root / BIG_ARCHIVE, error) && big.WriteFile(root / BIG_ARCHIVE, error) &&
           wide.WriteFile(root / LONG_ARCHIVE, error);
}
