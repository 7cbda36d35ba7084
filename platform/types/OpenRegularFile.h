#pragma once
// The one open of a file that the user named: for reading, and only when it is a regular file.
// The open does not wait (a FIFO without a writer, a device), and the kind is checked on the
// opened descriptor, so a name swapped for something else after it was looked at is refused too.
#include <filesystem>
#include <sys/stat.h>

// The descriptor, blocking again for its reads, with the file's status in `status`; -1 with
// errno set otherwise: the open's own error, EISDIR for a folder, EINVAL for any other kind.
int OpenRegularFile(const std::filesystem::path& path, struct stat& status);
