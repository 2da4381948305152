#pragma once
#include "Tests/Support/ScriptedGameRun.h"
#include "Tests/Support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

// A whole run whose storage folder the test reads once the run is over. The run happens in a
// fresh copy of the test program, which makes folders of its own: the folder is handed down to
// it in an environment variable named by the test.
class HandedDownStorageRun : public ScriptedGameRun {
protected:
    explicit HandedDownStorageRun(const char* variable) : variable(variable) {}

    void SetUp() override {
        if (std::getenv(variable) == nullptr) {
            setenv(variable, (storage.Path() / "storage").c_str(), 1);
        }
        ScriptedGameRun::SetUp();
    }
    void TearDown() override {
        ScriptedGameRun::TearDown();
        unsetenv(variable);
    }
    std::filesystem::path Storage() const override { return std::getenv(variable); }

private:
    const char* const variable;
    TempFolder storage;
};
