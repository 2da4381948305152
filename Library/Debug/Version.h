#pragma once

// The texts that name this build in fatal messages. They are fixed when the program is built
// (see this folder's CMakeLists.txt).
class Version {
public:
    static const char* const buildVersion;   // the build number
    static const char* const sourceVersion;  // the source revision: the build number again
    static const char* const dataVersion;    // the data revision
    static const char* const buildDateTime;  // "year/month/day hour:minute"
};
