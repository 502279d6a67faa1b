#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace qm {

namespace {

bool Fail(std::string* err, const std::string& what, int code) {
    if (err) *err = what + ": " + std::strerror(code);
    return false;
}

std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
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

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* err) {
    if (path.empty() || path.back() == '/') return Fail(err, "cannot write \"" + path + "\"", EISDIR);
    const std::string tmp = path + ".tmp";

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(err, "cannot create " + tmp, errno);
    int code = 0;
    std::string step;
    if (!WriteAll(fd, bytes)) {
        code = errno;
        step = "cannot write " + tmp;
    } else if (::fsync(fd) != 0) {
        code = errno;
        step = "cannot flush " + tmp;
    }
    if (::close(fd) != 0 && code == 0) {
        code = errno;
        step = "cannot close " + tmp;
    }
    if (code == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) {
        code = errno;
        step = "cannot replace " + path;
    }
    if (code != 0) {
        ::unlink(tmp.c_str());
        return Fail(err, step, code);
    }

    // The rename is only durable once the folder entry is on disk. The new
    // content is in place either way, so a failure here is worth a line only.
    const std::string dir = ParentOf(path);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        if (::fsync(dfd) != 0 && errno != EINVAL)
            Log::Warn("could not flush folder " + dir + ": " + std::strerror(errno));
        ::close(dfd);
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& out, std::string* err) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(err, "cannot open " + path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return Fail(err, "cannot read " + path, code);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(err, "cannot read " + path, EISDIR);
    }
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return Fail(err, "cannot read " + path, code);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

}  // namespace qm
