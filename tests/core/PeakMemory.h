#pragma once
// Peak resident memory of this process, for tests that show a large transfer is not held in memory.
#include <fstream>
#include <ios>
#include <string>

// Peak resident memory in KiB, -1 where the system does not tell (Linux's /proc only); writing "5" to
// /proc/self/clear_refs first lowers the peak to the current size.
inline long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}
