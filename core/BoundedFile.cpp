// Whole-file reads limited to regular files of a sane size.
#include "core/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens without blocking, so a FIFO with no writer cannot hang the open.
int OpenForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

DataFileRead ReadDataFile(const std::string& path, std::string& content)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        return DataFileRead::Missing;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // A folder is no file at all: missing, as far as its readers go.
        return known && S_ISDIR(info.st_mode) ? DataFileRead::Missing : DataFileRead::NotRegular;
    }
    if (static_cast<unsigned long long>(info.st_size) > MaxDataFileBytes) {
        ::close(fd);
        return DataFileRead::TooLarge;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[4096];
    bool failed = false;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failed = true;
            break;
        }
        // A file that grows while it is read stops at the limit too.
        if (text.size() + static_cast<size_t>(count) > MaxDataFileBytes) {
            ::close(fd);
            return DataFileRead::TooLarge;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    if (failed)
        return DataFileRead::Failed;
    content = std::move(text);
    return DataFileRead::Ok;
}

void ReportDataFileRead(const std::string& path, DataFileRead result)
{
    switch (result) {
    case DataFileRead::NotRegular:
        std::printf("%s not read: not a regular file\n", path.c_str());
        break;
    case DataFileRead::TooLarge:
        std::printf("%s not read: larger than %zu bytes\n", path.c_str(), MaxDataFileBytes);
        break;
    case DataFileRead::Failed:
        std::printf("%s not read: read error\n", path.c_str());
        break;
    case DataFileRead::Ok:
    case DataFileRead::Missing:
        break;
    }
}
