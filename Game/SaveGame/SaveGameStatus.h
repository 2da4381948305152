#pragma once

// How the last storage operation of the save manager and its file system ended. The values
// choose the texts of the save and load error popups.
enum SaveGameStatus : int {
    STATUS_OK = 0,
    STATUS_NOT_ENOUGH_SPACE = 1,
    STATUS_NOT_ENOUGH_INODES = 2,
    STATUS_FILESYSTEM_CORRUPTED = 3,
    STATUS_READ_ERROR = 4,
    STATUS_WRITE_ERROR = 5,
    STATUS_DELETE_ERROR = 6,
};
