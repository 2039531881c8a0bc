#pragma once
// An exclusive lock on a data folder, held while one game (or one writing tool) uses it, so that a
// second copy cannot save over the first. The lock is the kernel's (flock on "<folder>/dreadlane.lock"):
// it goes with the process, so a crash or a kill never leaves the folder locked.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "dreadlane.lock";

  // Takes the lock of `folder` without waiting. Nothing, with the reason in `error`, when another
  // process holds it or the lock file cannot be opened. A folder that cannot be written (read-only)
  // and has no lock file yet gives a lock that holds nothing: no process can save there anyway.
  static std::unique_ptr<FolderLock> TryAcquire(const std::filesystem::path& folder, std::string& error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace engine
