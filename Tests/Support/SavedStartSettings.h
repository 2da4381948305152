/*
 * Snapshots eight fields of the CommonSettings singleton on construction and writes them back on
 * destruction, so a test may change start-up settings freely within a scope. The pointer is taken
 * once, so the restore goes to the same object the values were read from. Copying is deleted so
 * only one object restores each snapshot.
 */
#pragma once
#include "Library/CommonSettings.h"

// The configuration values a program start-up reads, kept while a test changes them and put
// back when it ends.
class SavedStartSettings {
public:
    // Members initialize in declaration order, and settings is declared first, so it is set before
    // the other initializers read through it.
    SavedStartSettings()
        : settings(CommonSettings::Instance()), startState(settings->startState),
          startLevel(settings->startLevel), startCompetition(settings->startCompetition),
          startEvent(settings->startEvent), language(settings->language),
          commonPath(settings->commonPath), projectPath(settings->projectPath),
          minGameElemDisplayDist(settings->minGameElemDisplayDist) {}
    // This runs on any scope exit, including a failed assertion that returns early from the test.
    ~SavedStartSettings() {
        settings->startState = startState;
        settings->startLevel = startLevel;
        settings->startCompetition = startCompetition;
        settings->startEvent = startEvent;
        settings->language = language;
        settings->commonPath = commonPath;
        settings->projectPath = projectPath;
        settings->minGameElemDisplayDist = minGameElemDisplayDist;
    }
    SavedStartSettings(const SavedStartSettings&) = delete;
    SavedStartSettings& operator=(const SavedStartSettings&) = delete;

private:
    CommonSettings* settings;
    String startState;
    String startLevel;
    CompetitionType startCompetition;
    int startEvent;
    CommonSettings::Language language;
    String commonPath;
    String projectPath;
    float minGameElemDisplayDist;
};
