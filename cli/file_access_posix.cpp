// The settings file through POSIX calls: the bounded read, the writers' lock and the safe
// replace.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/escaped_name.h"
#include "cli/file_access.h"
#include "cli/print.h"

namespace {

// Links followed before giving up, as the kernel's own limit for a path.
constexpr int mostLinksFollowed = 40;

// Every writer of a directory's settings files holds the lock on that directory, so one name
// serves them all, and one left there is a dead writer's. Short enough beside any file name.
constexpr char temporaryName[] = ".morvane-config.tmp";

// How often a waiting writer looks at the lock; under a second.
constexpr long lockPollMs = 20;

// What a file that is not a regular one is, as a message names it.
struct FileKind {
  mode_t type;
  const char* name;
};
constexpr FileKind otherKinds[] = {
    {S_IFDIR,  "it is a directory"                   },
    {S_IFIFO,  "it is a FIFO, not a regular file"    },
    {S_IFCHR,  "it is a character device, not a file"},
    {S_IFBLK,  "it is a block device, not a file"    },
    {S_IFSOCK, "it is a socket, not a regular file"  },
};

const char* kindOf(mode_t mode) {
  for (const FileKind& kind : otherKinds)
    if ((mode & S_IFMT) == kind.type) return kind.name;
  return "it is not a regular file";
}

// Regular files only: opening anything else may block (a FIFO) or do things (a device).
bool isReadable(const struct stat& status, const char* path, const char* what, FileError& error) {
  if (!S_ISREG(status.st_mode)) return fail(error, path, what, kindOf(status.st_mode));
  const auto bytes = static_cast<unsigned long long>(status.st_size);
  return bytes <= largestSettingsFileBytes || failAsOversize(error, path, what, bytes);
}

bool readAll(int file, unsigned char* data, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t count = read(file, data + got, size - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  return true;
}

bool writeAll(int file, const char* text, size_t size) {
  size_t written = 0;
  while (written < size) {
    const ssize_t count = write(file, text + written, size - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    written += static_cast<size_t>(count);
  }
  return true;
}

// The kernel's rule for links in shared sticky directories, applied to every link: root does
// not follow one that another user owns, or a planted link would make it write any file.
bool mayFollow(const struct stat& link, const std::string& name, const char* path,
               FileError& error) {
  if (geteuid() != 0 || link.st_uid == 0) return true;
  char reason[PATH_MAX + 64];
  formatInto(reason, sizeof reason, "the link %s belongs to another user",
             escapedName(name.c_str()).text);
  return fail(error, path, "root does not write through it", reason);
}

// Walks path one name at a time, as the kernel does, into the absolute path of the file it
// leads to, with no link in it. The file itself need not exist (a dangling link names the
// file to create); its directory must.
bool resolveTarget(const char* path, std::string& target, FileError& error) {
  if (std::strlen(path) >= PATH_MAX)
    return fail(error, path, "cannot look at the file", ENAMETOOLONG);
  char start[PATH_MAX] = "";
  if (path[0] != '/' && getcwd(start, sizeof start) == nullptr)
    return fail(error, path, "cannot find the working directory", errno);
  // The root is "" while walking, so that every name adds "/name".
  target = std::strcmp(start, "/") == 0 ? "" : start;
  std::string rest = path;
  int linksFollowed = 0;
  for (size_t at = 0; (at = rest.find_first_not_of('/', at)) != std::string::npos;) {
    const size_t end = std::min(rest.find('/', at), rest.size());
    const std::string name = rest.substr(at, end - at);
    at = end;
    if (name == "..") target.erase(std::min(target.rfind('/'), target.size()));
    if (name == "." || name == "..") continue;
    target += '/' + name;
    if (target.size() >= PATH_MAX)
      return fail(error, path, "cannot look at the file", ENAMETOOLONG);
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) {
      const bool isNewFile =
          errno == ENOENT && rest.find_first_not_of('/', at) == std::string::npos;
      return isNewFile || fail(error, path, "cannot reach it", errno);
    }
    if (!S_ISLNK(status.st_mode)) continue;
    if (++linksFollowed > mostLinksFollowed)
      return fail(error, path, "cannot follow the link", ELOOP);
    if (!mayFollow(status, target, path, error)) return false;
    char link[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), link, sizeof link - 1);
    if (length < 0) return fail(error, path, "cannot read the link", errno);
    // The link's text takes the place of its name in what is left to walk.
    rest = std::string(link, static_cast<size_t>(length)) + '/' + rest.substr(at);
    if (rest.size() >= PATH_MAX) return fail(error, path, "cannot follow the link", ENAMETOOLONG);
    at = 0;
    target.erase(link[0] == '/' ? 0 : target.rfind('/'));
  }
  if (target.empty()) target = "/";
  return true;
}

// The directory of a target resolveTarget gave, opened to lock or flush it; -1 when it cannot be.
int openDirectoryOf(const std::string& target, const char* path, const char* what,
                    FileError& error) {
  const std::string directory = target.substr(0, std::max<size_t>(target.rfind('/'), 1));
  const int file = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) fail(error, path, what, errno);
  return file;
}

// The old file's owner, group and permission bits, or for a new file no owner or group to give
// (-1 leaves them as they are) and what the umask allows.
struct Ownership {
  uid_t owner;
  gid_t group;
  mode_t mode;
};

bool ownershipForReplacement(const char* path, const char* target, Ownership& ownership,
                             FileError& error) {
  struct stat status {};
  if (stat(target, &status) != 0) {
    if (errno != ENOENT) return fail(error, path, "cannot look at the file", errno);
    const mode_t mask = umask(0);
    umask(mask);
    ownership = Ownership{static_cast<uid_t>(-1), static_cast<gid_t>(-1),
                          static_cast<mode_t>(0666 & ~mask)};
    return true;
  }
  if (!isReadable(status, path, "cannot replace it", error)) return false;
  // Root may write a file without any write permission; the editor leaves such a file alone.
  if ((status.st_mode & 0222) == 0) return failAsReadOnly(path, error);
  if (access(target, W_OK) != 0) return fail(error, path, "the file is read-only", errno);
  ownership = Ownership{status.st_uid, status.st_gid, status.st_mode & 07777};
  return true;
}

// As `sed -i` does: the owner and group where the caller may give them, the group alone
// where only that is allowed, else the caller's; then the bits, which a change of owner clears.
void carryOwnership(int file, const Ownership& ownership) {
  if (fchown(file, ownership.owner, ownership.group) != 0) {
    const int ignored = fchown(file, static_cast<uid_t>(-1), ownership.group);
    (void)ignored;
  }
}

// Whether the directory path names its file in is there: the working directory for a bare name.
bool directoryOfExists(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string directory =
      slash == nullptr ? "." : std::string(path, slash == path ? slash + 1 : slash);
  struct stat status {};
  return stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// At most one byte more than a settings file may have, so that a file grown since its size
// was looked at is still refused.
bool readOpenFile(int file, const char* path, FileBytes& bytes, FileError& error) {
  struct stat status {};
  if (fstat(file, &status) != 0) return fail(error, path, "cannot look at it", errno);
  if (!isReadable(status, path, "cannot read it", error)) return false;
  bytes.data = static_cast<unsigned char*>(std::malloc(largestSettingsFileBytes + 1));
  if (bytes.data == nullptr) return fail(error, path, "cannot read it", ENOMEM);
  if (!readAll(file, bytes.data, largestSettingsFileBytes + 1, bytes.size))
    return fail(error, path, "cannot read it", errno);
  if (bytes.size > largestSettingsFileBytes)
    return fail(error, path, "cannot read it", "it grew beyond a settings file's size");
  bytes.exists = true;
  return true;
}

// The directory the temporary file is made in, kept where a signal handler can reach it, or
// -1 while there is none. Set before the file is made, so that no moment leaves one unknown.
volatile sig_atomic_t temporaryDirectory = -1;

constexpr int cleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: the file goes, then the signal ends the process as it would
// have without this handler, so that the caller sees the same status.
extern "C" void removeTemporaryAndDie(int signalNumber) {
  if (temporaryDirectory >= 0) unlinkat(temporaryDirectory, temporaryName, 0);
  raise(signalNumber);
}

void removeTemporaryOnSignals() {
  struct sigaction action {};
  action.sa_handler = removeTemporaryAndDie;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : cleanedUpSignals) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : cleanedUpSignals) sigaction(signalNumber, &action, nullptr);
}

bool writeTemporary(int file, const char* text, const Ownership& ownership, const char* path,
                    FileError& error) {
  if (!writeAll(file, text, std::strlen(text)))
    return fail(error, path, "cannot write the temporary file", errno);
  carryOwnership(file, ownership);
  if (fchmod(file, ownership.mode) != 0)
    return fail(error, path, "cannot set the temporary file's permissions", errno);
  if (fsync(file) != 0) return fail(error, path, "cannot flush the temporary file", errno);
  return true;
}

// The temporary file, written whole, flushed and renamed over the target's `name` in
// `directory`; on failure it is gone again.
bool replaceThroughTemporary(int directory, const char* name, const char* text,
                             const Ownership& ownership, const char* path, FileError& error) {
  removeTemporaryOnSignals();
  temporaryDirectory = directory;
  const int file =
      openat(directory, temporaryName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) {
    const int reason = errno;
    temporaryDirectory = -1;
    return fail(error, path, "cannot create a temporary file beside it", reason);
  }
  bool ok = writeTemporary(file, text, ownership, path, error);
  if (close(file) != 0 && ok) ok = fail(error, path, "cannot close the temporary file", errno);
  if (ok && renameat(directory, temporaryName, directory, name) != 0)
    ok = fail(error, path, "cannot rename the temporary file over it", errno);
  if (!ok) unlinkat(directory, temporaryName, 0);
  temporaryDirectory = -1;
  return ok;
}

// Polls rather than blocks, so that the wait has an end. Answers 0 with the lock, EWOULDBLOCK
// when another writer kept it all the time, or the reason the system cannot lock at all.
int waitForLock(int directory) {
  const struct timespec pause { 0, lockPollMs * 1000000L };
  for (long waitedMs = 0;; waitedMs += lockPollMs) {
    if (flock(directory, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (waitedMs >= lockWaitMs) return EWOULDBLOCK;
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

bool readSettingsFile(const char* path, FileBytes& bytes, FileError& error) {
  bytes = FileBytes{nullptr, 0, false};
  struct stat status {};
  if (stat(path, &status) != 0) {
    // No file yet reads as the defaults; a directory that is not there either is more likely a
    // typing error, and is one on Windows too.
    const int reason = errno;
    return (reason == ENOENT && directoryOfExists(path)) ||
           fail(error, path, "cannot read it", reason);
  }
  if (!isReadable(status, path, "cannot read it", error)) return false;
  // Should the file have been swapped for a FIFO since, the open must not wait for a writer.
  const int file = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return fail(error, path, "cannot read it", errno);
  const bool ok = readOpenFile(file, path, bytes, error);
  close(file);
  if (!ok) releaseFileBytes(bytes);
  return ok;
}

void releaseFileBytes(FileBytes& bytes) {
  std::free(bytes.data);
  bytes = FileBytes{nullptr, 0, false};
}

// The lock is on the target's directory: unlike the file, it stays the same object across the
// rename, and it covers the temporary file, which lets the holder remove a dead writer's one.
bool lockForWriting(const char* path, WriteLock& lock, FileError& error) {
  lock.handle = -1;
  std::string target;
  if (!resolveTarget(path, target, error)) return false;
  if (target.substr(target.rfind('/') + 1) == temporaryName)
    return fail(error, path, "cannot replace it", "its name is the one its temporary file takes");
  const int file = openDirectoryOf(target, path, "cannot open its directory to lock it", error);
  if (file < 0) return false;
  const int lockError = waitForLock(file);
  if (lockError != 0) {
    close(file);
    return lockError == EWOULDBLOCK
               ? fail(error, path, "cannot write it", "another program is writing it")
               : fail(error, path, "cannot lock its directory", lockError);
  }
  if (unlinkat(file, temporaryName, 0) != 0 && errno != ENOENT) {
    const int reason = errno;
    close(file);
    return fail(error, path, "cannot remove the temporary file a stopped writer left", reason);
  }
  lock.handle = file;
  return true;
}

void releaseWriteLock(WriteLock& lock) {
  if (lock.handle >= 0) close(static_cast<int>(lock.handle));
  lock.handle = -1;
}

// The rename is only lasting once the directory that records it is flushed too.
bool replaceSettingsFile(const char* path, const char* text, FileError& error) {
  std::string target;
  Ownership ownership{};
  if (!resolveTarget(path, target, error) ||
      !ownershipForReplacement(path, target.c_str(), ownership, error))
    return false;
  const int directory =
      openDirectoryOf(target, path, "cannot open its directory to flush it", error);
  if (directory < 0) return false;
  const std::string name = target.substr(target.rfind('/') + 1);
  bool ok = replaceThroughTemporary(directory, name.c_str(), text, ownership, path, error);
  if (ok && fsync(directory) != 0) ok = fail(error, path, "cannot flush its directory", errno);
  close(directory);
  return ok;
}
