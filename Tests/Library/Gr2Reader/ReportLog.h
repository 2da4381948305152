#pragma once
#include "Library/Debug/Debug.h"
#include "Tests/Support/TempFolder.h"

#include <string>

// Keeps the reports made while it lives in a log file of its own, so that a test can tell one
// refusal from another by its text.
class ReportLog {
public:
    ReportLog() : path((folder.Path() / "reports.log").string()), errors(Debug::Instance()->GetErrorCount()) {
        Debug::Instance()->SetLogFilename(path.c_str());
    }
    ~ReportLog() { Debug::Instance()->SetLogFilename(""); }

    std::string Text() const { return TempFolder::ReadFile(path); }
    int NewErrors() const { return Debug::Instance()->GetErrorCount() - errors; }

private:
    TempFolder folder;
    std::string path;
    int errors;
};
