#pragma once
#include "Library/CompetitionType.h"
#include "Library/Util/String.h"

class MenuItem;

// The pictures the event screens show of an event: the large screenshot and the map (by the
// competition and the event's number, 1 or 2) and the wide screenshot (by the event). They lie
// in two archives that the screens mount while they are shown. A picture is shown only when
// its file exists; the callers decide what a missing one leaves behind.
class EventPictures {
public:
    static constexpr const char* BIG_SCREENSHOT_ARCHIVE = "data/bigscreenshots.dat";
    static constexpr const char* LONG_SCREENSHOT_ARCHIVE = "data/longscreenshots.dat";
    static constexpr const char* BIG_SCREENSHOT = "<CP>//Menu//<TP>//Events//screenshot_big_%s_%i.tga";
    static constexpr const char* MAP = "<CP>//Menu//<TP>//Events//map_<MC>_%s_%i.tga";
    static constexpr const char* LONG_SCREENSHOT = "<CP>//Menu//<TP>//Events//screenshot_long_%s_%i.tga";

    static String BigScreenshot(CompetitionType competition, int number);
    static String Map(CompetitionType competition, int number);
    // By the event's competition and its number.
    static String LongScreenshot(CompetitionType competition, int number);

    // Whether the picture's file is on the disc (its platform twin counts).
    static bool Exists(const String& path);
    // Puts the picture on the image item's frame (-1: every frame) when its file exists;
    // false, with the image untouched, when it does not or the item is no image.
    static bool Show(MenuItem* image, const String& path, int frame);

    // The archives are optional: a disc may hold the pictures loose.
    static void OpenArchive(const char* archive);
    static void CloseArchive(const char* archive);
};
