/*
 * Ties a non-blocking kernel lock on a file in the data folder to an object's lifetime: closing
 * the descriptor in the destructor releases it.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::filesystem::path& folder, std::string& error) {
  const auto file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // In a read-only folder without a lock file, the first open fails with EACCES or EROFS and the
    // second with ENOENT; -1 then marks a lock with no descriptor.
    if (errno == ENOENT && ::access(folder.c_str(), W_OK) != 0 && std::filesystem::is_directory(folder))
      return std::unique_ptr<FolderLock>(new FolderLock(-1));
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder.string()
                               : "cannot lock " + file.string() + ": " + std::strerror(why);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
