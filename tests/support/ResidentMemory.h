// The memory the process holds, as the kernel counts it.
#pragma once

#include <cstdio>
#include <unistd.h>

// Resident pages in kB, 0 when /proc cannot tell.
inline long ResidentKilobytes()
{
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
