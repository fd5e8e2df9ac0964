#pragma once

// Figures of the running process read from the kernel, for the window benchmarks: wake-ups
// (voluntary context switches) of every thread, CPU time, memory, and the time since exec.

#include <dirent.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace benchfigures {

inline double secondsOf(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

inline double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Milliseconds since this process was started by exec, from the kernel's own record.
inline double msSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;  // field 22: start time in clock ticks since boot
    const double startedMs = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
           startedMs;
}

// A value of a "Name:   value kB" line of a /proc status file, or -1.
inline long statusValue(const std::string& path, const std::string& name) {
    std::ifstream status(path);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

inline std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// One look at the process.
struct Sample {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long allThreadsSwitches = 0;                 // getrusage: every thread, ended ones too
    std::map<std::string, long> threadSwitches;  // "name/tid" of each living thread
    long liveThreadsSwitches = 0;                // the sum of those

    static Sample take() {
        Sample s;
        s.wallSeconds = monotonicSeconds();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        s.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
        s.allThreadsSwitches = usage.ru_nvcsw;
        if (DIR* tasks = opendir("/proc/self/task")) {
            while (const dirent* entry = readdir(tasks)) {
                const std::string tid = entry->d_name;
                if (tid == "." || tid == "..") continue;
                const std::string dir = "/proc/self/task/" + tid;
                const long switches = statusValue(dir + "/status", "voluntary_ctxt_switches");
                if (switches < 0) continue;
                s.threadSwitches[firstLine(dir + "/comm") + "/" + tid] = switches;
                s.liveThreadsSwitches += switches;
            }
            closedir(tasks);
        }
        return s;
    }
};

// Prints the figures of the span between two samples, and the memory now.
inline void printSpan(const char* prefix, const Sample& from, const Sample& to, bool perThread) {
    const double wall = to.wallSeconds - from.wallSeconds;
    std::printf("%s_span_seconds: %.1f\n", prefix, wall);
    std::printf("%s_wakeups_per_second: %.1f\n", prefix,
                static_cast<double>(to.liveThreadsSwitches - from.liveThreadsSwitches) / wall);
    std::printf("%s_wakeups_per_second_with_ended_threads: %.1f\n", prefix,
                static_cast<double>(to.allThreadsSwitches - from.allThreadsSwitches) / wall);
    std::printf("%s_cpu_per_second: %.5f\n", prefix, (to.cpuSeconds - from.cpuSeconds) / wall);
    std::printf("%s_peak_rss_mb: %.1f\n", prefix,
                static_cast<double>(statusValue("/proc/self/status", "VmHWM")) / 1024.0);
    std::printf("%s_rss_anon_mb: %.1f\n", prefix,
                static_cast<double>(statusValue("/proc/self/status", "RssAnon")) / 1024.0);
    if (perThread) {
        for (const auto& [thread, switches] : to.threadSwitches) {
            const auto before = from.threadSwitches.find(thread);
            const long start = before == from.threadSwitches.end() ? 0 : before->second;
            std::printf("%s_thread_wakeups_per_second %s: %.1f\n", prefix, thread.c_str(),
                        static_cast<double>(switches - start) / wall);
        }
    }
    std::fflush(stdout);
}

}  // namespace benchfigures
