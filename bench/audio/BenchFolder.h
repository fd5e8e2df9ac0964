/*
 * Ties a per-process directory under the system's temporary folder, with its sound subfolder, to
 * an object's lifetime.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A scratch folder for the generated sounds, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("zibbo-audio-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_ / "sound");
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
