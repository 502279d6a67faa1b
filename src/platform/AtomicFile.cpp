/*
 * Replaces files through a temporary neighbour, reads whole files, and sets unreadable ones aside
 * under a free name. Write and ReadFile ask Faulted before several of their system calls, so an
 * injected error takes the same route to Fail as a real one. Cleanup calls may overwrite errno, so
 * it is saved before close or unlink runs.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileFaults.h"
#include "platform/Log.h"

namespace qm {

namespace {

bool Fail(std::string* err, const std::string& what, int code, int* codeOut = nullptr) {
    if (err) *err = what + ": " + std::strerror(code);
    if (codeOut) *codeOut = code;
    return false;
}

// Asks the fault seam first; sets errno like the call it stands in front of.
bool Faulted(FileOp op, const std::string& path) {
    if (const int code = FileFaults::Check(op, path)) {
        errno = code;
        return true;
    }
    return false;
}

// "save" gives ".", "/save" gives "/" and "/a/save" gives "/a".
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// One write may accept only part of the data: if 4 of 10 bytes go out, the loop continues with the
// other 6. On false, errno holds the cause.
bool WriteAll(int fd, const std::string& path, std::string_view bytes) {
    if (Faulted(FileOp::Write, path)) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* err, int* codeOut) {
    if (path.empty() || path.back() == '/') return Fail(err, "cannot write \"" + path + "\"", EISDIR, codeOut);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const std::string tmp = path + ".tmp";

    // The name is fixed, so O_TRUNC clears whatever an interrupted earlier write left there.
    const int fd =
        Faulted(FileOp::Open, tmp) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(err, "cannot create " + tmp, errno, codeOut);
    int code = 0;
    std::string step;
    // The bytes must be on disk before the rename, or a power cut could leave the target's name on
    // incomplete content.
    if (!WriteAll(fd, tmp, bytes)) {
        code = errno;
        step = "cannot write " + tmp;
    } else if (Faulted(FileOp::Sync, tmp) || ::fsync(fd) != 0) {
        code = errno;
        step = "cannot flush " + tmp;
    }
    // The descriptor is closed whatever happened, but its error counts only if no earlier step
    // failed, so the first cause is reported.
    if (::close(fd) != 0 && code == 0) {
        code = errno;
        step = "cannot close " + tmp;
    }
    if (code == 0 && (Faulted(FileOp::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0)) {
        code = errno;
        step = "cannot replace " + path;
    }
    if (code != 0) {
        ::unlink(tmp.c_str());
        return Fail(err, step, code, codeOut);
    }

    // The rename is only durable once the folder entry is on disk. The new
    // content is in place either way, so a failure here is worth a line only.
    const std::string dir = ParentOf(path);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        // Some file systems answer EINVAL because they cannot sync a folder; that is not worth a
        // warning.
        if (::fsync(dfd) != 0 && errno != EINVAL)
            Log::Warn("could not flush folder " + dir + ": " + std::strerror(errno));
        ::close(dfd);
    }
    // The result is ignored because the replacement has already happened.
    FileFaults::Check(FileOp::Replaced, path);
    return true;
}

bool ReadFile(const std::string& path, std::string& out, std::string* err, int* codeOut) {
    const int fd = Faulted(FileOp::Open, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(err, "cannot open " + path, errno, codeOut);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return Fail(err, "cannot read " + path, code, codeOut);
    }
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(err, "cannot read " + path, EISDIR, codeOut);
    }
    if (Faulted(FileOp::Read, path)) {
        const int code = errno;
        ::close(fd);
        return Fail(err, "cannot read " + path, code, codeOut);
    }
    std::string data;
    // The size is only a hint for reserving memory. The loop reads until end of file, so a file
    // that grows or reports size 0 is still read whole.
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return Fail(err, "cannot read " + path, code, codeOut);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

namespace {

// path.unreadable, then path.unreadable.1, .2, ...
std::string AsideName(const std::string& path, int n) {
    return path + ".unreadable" + (n == 0 ? std::string() : "." + std::to_string(n));
}

// Bounds the search, so running out of names ends in an EEXIST error.
constexpr int kAsideTries = 10000;

}  // namespace

std::string MoveAside(const std::string& path, std::string* err) {
    for (int n = 0; n < kAsideTries; ++n) {
        const std::string aside = AsideName(path, n);
        // No-replace rename: a name taken meanwhile is never written over.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        // Only a taken name moves on to the next number; any other error would recur, so the
        // search ends.
        if (errno != EEXIST) {
            Fail(err, "cannot move " + path + " to " + aside, errno);
            return {};
        }
    }
    Fail(err, "cannot move " + path + " aside", EEXIST);
    return {};
}

std::string CopyAside(const std::string& path, std::string_view bytes, std::string* err) {
    for (int n = 0; n < kAsideTries; ++n) {
        const std::string aside = AsideName(path, n);
        // O_EXCL tests for the name and claims it in one step, so an existing file is never
        // opened.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Fail(err, "cannot create " + aside, errno);
            return {};
        }
        const bool ok = WriteAll(fd, aside, bytes) && ::fsync(fd) == 0;
        const int code = errno;
        ::close(fd);
        if (!ok) {
            ::unlink(aside.c_str());
            // The partial copy is gone by now, leaving this name free again.
            Fail(err, "cannot write " + aside, code);
            return {};
        }
        return aside;
    }
    Fail(err, "cannot copy " + path + " aside", EEXIST);
    return {};
}

}  // namespace qm
