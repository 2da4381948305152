/*
 * Walks a folder tree and hands each regular file to the writer under its path relative to that
 * folder, stopping at the first failure. Folders themselves add nothing, since the iterator
 * descends into them on its own. With directory_options::none, the iterator does not enter links
 * to folders, and AddOne refuses them outright.
 */
#include "Tools/Archive/FolderPacker.h"

namespace fs = std::filesystem;

namespace {

bool AddOne(const fs::directory_entry& item, const fs::path& folder, ArchiveWriter& writer,
            ArchiveWriter::Storage storage, std::string& error) {
    std::error_code code;
    // The error_code overloads keep these checks from throwing, so a failed check reads as false.
    // Because is_directory follows links, isLink together with isFolder means a link to a folder.
    const bool isLink = item.is_symlink(code);
    const bool isFolder = item.is_directory(code);
    if (isFolder) {
        if (isLink) {
            error = item.path().string() + " is a link to a folder, which is not followed";
            return false;
        }
        return true;
    }
    if (!item.is_regular_file(code)) {
        error = item.path().string() + " is not a regular file";
        return false;
    }
    // generic_string gives "/" delimiters on every host. AddFile normalises the name further.
    const std::string name = item.path().lexically_relative(folder).generic_string();
    return writer.AddFile(name, item.path(), storage, error);
}

}  // namespace

bool FolderPacker::Pack(const fs::path& folder, ArchiveWriter& writer,
                        ArchiveWriter::Storage storage, std::string& error) {
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, code);
    // increment(code) reports a listing error instead of throwing. The loop stops on such an
    // error, and the check after the loop reports it.
    for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
        if (!AddOne(*it, folder, writer, storage, error)) {
            return false;
        }
    }
    if (code) {
        error = "cannot list " + folder.string() + ": " + code.message();
        return false;
    }
    return true;
}
