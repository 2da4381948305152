#pragma once
#include <ostream>
#include <string>
#include <vector>

// The command line of archive-tool: pack a folder into a data archive, list an archive,
// extract one, and two helpers for test data (a path's hash and a path with the same hash).
// Run answers the process exit code: 0 done, 1 failed, 2 misused.
class ArchiveTool {
public:
    ArchiveTool(std::ostream& out, std::ostream& err) : out(out), err(err) {}

    int Run(const std::vector<std::string>& arguments);

private:
    int Pack(const std::vector<std::string>& arguments);
    int List(const std::vector<std::string>& arguments);
    int Extract(const std::vector<std::string>& arguments);
    int Hash(const std::vector<std::string>& arguments);
    int Collide(const std::vector<std::string>& arguments);
    int Usage();
    int Fail(const std::string& message);

    std::ostream& out;
    std::ostream& err;
};
