/*
 * Dispatches sound-archive-tool's commands by first word and exact argument count, so extra or
 * missing arguments print the usage. Pack and List report failures through Fail to the error
 * stream, and only List writes to the output stream.
 */
#include "Tools/SoundArchiveTool/SoundArchiveTool.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SoundArchive/SoundArchiveLister.h"
#include "Tools/SoundArchive/SoundArchivePacker.h"

namespace {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_MISUSED = 2;

}  // namespace

int SoundArchiveTool::Run(const std::vector<std::string>& arguments) {
    if (arguments.size() == 4 && arguments[0] == "pack")
        return Pack(arguments);
    if (arguments.size() == 2 && arguments[0] == "list")
        return List(arguments);
    return Usage();
}

int SoundArchiveTool::Pack(const std::vector<std::string>& arguments) {
    std::string error;
    if (!SoundArchivePacker::Pack(arguments[1], arguments[2], arguments[3], error))
        return Fail(error);
    return EXIT_DONE;
}

int SoundArchiveTool::List(const std::vector<std::string>& arguments) {
    std::vector<uint8_t> bytes;
    std::string error;
    std::string listing;
    // A read failure skips the listing; either way the single error string carries the reason.
    if (!HostFile::ReadAll(arguments[1], bytes, error) || !SoundArchiveLister::List(bytes, listing, error))
        return Fail(error);
    out << listing;
    return EXIT_DONE;
}

int SoundArchiveTool::Usage() {
    err << "usage: sound-archive-tool pack <folder> <group list> <archive>\n"
           "       sound-archive-tool list <archive>\n";
    return EXIT_MISUSED;
}

int SoundArchiveTool::Fail(const std::string& message) {
    // Every failure is one line on the error stream, prefixed with the tool's name.
    err << "sound-archive-tool: " << message << "\n";
    return EXIT_FAILED;
}
