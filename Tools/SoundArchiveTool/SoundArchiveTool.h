#pragma once
#include <ostream>
#include <string>
#include <vector>

// The command line of sound-archive-tool: pack a folder of WAV files and its group list into
// a sound archive, or list one. Run answers the process exit code: 0 done, 1 failed, 2 misused.
//   sound-archive-tool pack <folder> <group list> <archive>
//   sound-archive-tool list <archive>
class SoundArchiveTool {
public:
    SoundArchiveTool(std::ostream& out, std::ostream& err) : out(out), err(err) {}

    int Run(const std::vector<std::string>& arguments);

private:
    int Pack(const std::vector<std::string>& arguments);
    int List(const std::vector<std::string>& arguments);
    int Usage();
    int Fail(const std::string& message);

    std::ostream& out;
    std::ostream& err;
};
