// A file written beside the one it is to become and put in place whole: a
// failure on the way (a full disk, a stop) leaves no half-written file, and a
// file that was there stays as it was until the new one replaces it.
#pragma once

#include <string>

namespace platform {

// A new, empty file beside target under a hidden name of its own
// (".NAME.random"), created with the permissions a new file gets here (0666
// less the umask). Returns its descriptor, or -1 with errno set; name is the
// path it was made at.
int createAside(const std::string& target, std::string& name);

// The folder that holds path, as a path of its own ("." for a bare name).
std::string folderOf(const std::string& path);

// Has the folder that holds path write its entries to the disk, so that a
// rename into it is there after a crash. Nothing to report: the file is in
// place whatever this says.
void syncFolder(const std::string& path);

} // namespace platform
