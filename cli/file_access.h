// The settings file on disk for the command line: read whole, locked and replaced safely.
#pragma once

#include <cstddef>
#include <cstdint>

// Why a file could not be read or replaced: the file as messages name it, the problem (the step
// that failed and the reason, "cannot read it: another program has it open") and what the user
// can do as a sentence of its own, or null. The command line lays them out for the console.
struct FileError {
  char path[1024];
  char problem[1024];
  const char* advice;
};

// Fills the error for the file at `path` with "<what>: <reason>" and the advice. Answers false.
bool fail(FileError& error, const char* path, const char* what, const char* reason,
          const char* advice = nullptr);

#ifndef _WIN32
// The same with the reason of a C library error number, in the library's words.
bool fail(FileError& error, const char* path, const char* what, int errorNumber);
#endif

// A file's bytes in a buffer of its own; no buffer and `exists` false when there is no file.
struct FileBytes {
  unsigned char* data;
  size_t size;
  bool exists;
};

// Hand-edited settings files are a few hundred bytes; anything larger than this is some other
// file named by mistake, and is refused without being read whole, on every platform.
inline constexpr size_t largestSettingsFileBytes = 64 * 1024;

// Fills the error for a file of `bytes` refused as too large: "70000 bytes, over 64 KiB".
bool failAsOversize(FileError& error, const char* path, const char* what, unsigned long long bytes);

// Fills the error for a read-only file: that, and how to make it writable here. Answers false.
bool failAsReadOnly(const char* path, FileError& error);

// Reads the whole file; a missing one reads as absent. False, with the reason, when it is there
// but cannot be read (no regular file, too large, refused, failed); never waits on a FIFO or
// device.
bool readSettingsFile(const char* path, FileBytes& bytes, FileError& error);
void releaseFileBytes(FileBytes& bytes);

// How long a writer waits for another one to finish; help tells it.
inline constexpr long lockWaitMs = 3000;

// Keeps every other morvane-config from writing the same file until released or its holder
// dies, so that no read-change-replace undoes another. Waits lockWaitMs for a holder to
// finish; false, with the reason, when it does not.
struct WriteLock {
  intptr_t handle;
};
bool lockForWriting(const char* path, WriteLock& lock, FileError& error);
void releaseWriteLock(WriteLock& lock);

// Replaces the file with `text` (NUL-terminated) as Save does: a temporary file beside the
// target, every write checked, flushed, then renamed over the old file. A link stays a link:
// the file it leads to is replaced. A read-only file or a directory is refused. On failure the
// old file keeps its bytes and no temporary file is left. Call it under the write lock.
bool replaceSettingsFile(const char* path, const char* text, FileError& error);
