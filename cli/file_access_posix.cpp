// The settings file through POSIX calls: the bounded read, the writers' lock, the safe replace.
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

// Calls `step(done)`, one read or write from byte `done` on, until `size` bytes went through,
// as one call may move fewer; a read ends early at the file's end. False when a call fails.
template <typename Step>
bool moveAll(size_t size, size_t& done, Step step) {
  for (done = 0; done < size;) {
    const ssize_t count = step(done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count == 0;
    done += static_cast<size_t>(count);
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

// The directory a path names its file in: "." for a bare name, "/" for a name in the root.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
}

// The directory of a target resolveTarget gave, opened to lock or flush it; -1 when it cannot be.
int openDirectoryOf(const std::string& target, const char* path, const char* what,
                    FileError& error) {
  const int file = open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) fail(error, path, what, errno);
  return file;
}

// The old file's status, whose owner, group and permission bits the new one takes; for a new
// file no owner or group to give (-1 leaves them as they are) and the bits the umask allows.
bool ownershipForReplacement(const char* path, const char* target, struct stat& old,
                             FileError& error) {
  if (stat(target, &old) != 0) {
    if (errno != ENOENT) return fail(error, path, "cannot look at the file", errno);
    const mode_t mask = umask(0);
    umask(mask);
    old.st_uid = static_cast<uid_t>(-1);
    old.st_gid = static_cast<gid_t>(-1);
    old.st_mode = 0666 & ~mask;
    return true;
  }
  if (!isReadable(old, path, "cannot replace it", error)) return false;
  // Root may write a file without any write permission; the editor leaves such a file alone.
  if ((old.st_mode & 0222) == 0) return failAsReadOnly(path, error);
  if (access(target, W_OK) != 0) return fail(error, path, "the file is read-only", errno);
  return true;
}

// As `sed -i` does: the owner and group where the caller may give them, the group alone
// where only that is allowed, else the caller's; then the bits, which a change of owner clears.
void carryOwnership(int file, const struct stat& old) {
  if (fchown(file, old.st_uid, old.st_gid) != 0) {
    const int ignored = fchown(file, static_cast<uid_t>(-1), old.st_gid);
    (void)ignored;
  }
}

// One byte more than a settings file may have is read, so that a file grown since is refused.
bool readOpenFile(int file, const char* path, FileBytes& bytes, FileError& error) {
  struct stat status {};
  if (fstat(file, &status) != 0) return fail(error, path, "cannot look at it", errno);
  if (!isReadable(status, path, "cannot read it", error)) return false;
  constexpr size_t most = largestSettingsFileBytes + 1;
  bytes.data = static_cast<unsigned char*>(std::malloc(most));
  if (bytes.data == nullptr) return fail(error, path, "cannot read it", ENOMEM);
  if (!moveAll(most, bytes.size, [&](size_t at) { return read(file, bytes.data + at, most - at); }))
    return fail(error, path, "cannot read it", errno);
  if (bytes.size > largestSettingsFileBytes)
    return fail(error, path, "cannot read it", "it grew beyond a settings file's size");
  bytes.exists = true;
  return true;
}

// Holds off the signals that ask a process to end while the temporary file exists; the answer,
// put back as the mask, lets any that came end the process then, with no file left behind.
sigset_t holdEndingSignals() {
  sigset_t signals;
  sigset_t previous;
  sigemptyset(&signals);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signalNumber);
  sigprocmask(SIG_BLOCK, &signals, &previous);
  return previous;
}

bool writeTemporary(int file, const char* text, const struct stat& old, const char* path,
                    FileError& error) {
  const size_t size = std::strlen(text);
  size_t written = 0;
  if (!moveAll(size, written, [&](size_t at) { return write(file, text + at, size - at); }) ||
      written < size)
    return fail(error, path, "cannot write the temporary file", errno);
  carryOwnership(file, old);
  if (fchmod(file, old.st_mode & 07777) != 0)
    return fail(error, path, "cannot set the temporary file's permissions", errno);
  if (fsync(file) != 0) return fail(error, path, "cannot flush the temporary file", errno);
  return true;
}

// The temporary file, written whole, flushed and renamed over the target's `name` in
// `directory`; on failure it is gone again.
bool replaceThroughTemporary(int directory, const char* name, const char* text,
                             const struct stat& old, const char* path, FileError& error) {
  const int file =
      openat(directory, temporaryName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return fail(error, path, "cannot create a temporary file beside it", errno);
  bool ok = writeTemporary(file, text, old, path, error);
  if (close(file) != 0 && ok) ok = fail(error, path, "cannot close the temporary file", errno);
  if (ok && renameat(directory, temporaryName, directory, name) != 0)
    ok = fail(error, path, "cannot rename the temporary file over it", errno);
  if (!ok) unlinkat(directory, temporaryName, 0);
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
    return (reason == ENOENT && stat(directoryOf(path).c_str(), &status) == 0 &&
            S_ISDIR(status.st_mode)) ||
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
  lock.handle = openDirectoryOf(target, path, "cannot open its directory to lock it", error);
  if (lock.handle < 0) return false;
  const int directory = static_cast<int>(lock.handle);
  const int lockError = waitForLock(directory);
  if (lockError == 0 && (unlinkat(directory, temporaryName, 0) == 0 || errno == ENOENT))
    return true;
  const int reason = errno;
  releaseWriteLock(lock);
  if (lockError == 0)
    return fail(error, path, "cannot remove the temporary file a stopped writer left", reason);
  if (lockError == EWOULDBLOCK)
    return fail(error, path, "cannot write it", "another program is writing it");
  return fail(error, path, "cannot lock its directory", lockError);
}

void releaseWriteLock(WriteLock& lock) {
  if (lock.handle >= 0) close(static_cast<int>(lock.handle));
  lock.handle = -1;
}

// The rename is only lasting once the directory that records it is flushed too.
bool replaceSettingsFile(const char* path, const char* text, FileError& error) {
  std::string target;
  struct stat old {};
  if (!resolveTarget(path, target, error) ||
      !ownershipForReplacement(path, target.c_str(), old, error))
    return false;
  const int directory =
      openDirectoryOf(target, path, "cannot open its directory to flush it", error);
  if (directory < 0) return false;
  const std::string name = target.substr(target.rfind('/') + 1);
  const sigset_t previous = holdEndingSignals();
  bool ok = replaceThroughTemporary(directory, name.c_str(), text, old, path, error);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (ok && fsync(directory) != 0) ok = fail(error, path, "cannot flush its directory", errno);
  close(directory);
  return ok;
}
