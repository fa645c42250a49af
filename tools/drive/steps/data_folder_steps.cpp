// "disk fill" and "disk free": the data folder's disk runs full, and has room again. "copy data DIR": a copy of the
// data folder as it is between two frames, which a game started on it finds as this run left it.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/device/application.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// Only a small file system of the test's own is ever filled, never a real disk that others need.
constexpr std::uintmax_t LargestFilled = 64ull << 20;
constexpr std::string_view FillerName = "disk-filler";

std::filesystem::path Filler() { return Application::DataFolder() / FillerName; }

void Fill(Driver& driver) {
    const std::filesystem::path& folder = Application::DataFolder();
    struct statvfs disk {};
    if (folder.empty() || statvfs(folder.c_str(), &disk) != 0)
        throw Failure("cannot tell how large the data folder's disk is");
    const std::uintmax_t size = static_cast<std::uintmax_t>(disk.f_blocks) * disk.f_frsize;
    if (size > LargestFilled) {
        throw Failure("the data folder's disk holds {0} MB; only one of at most {1} MB is filled", size >> 20,
                      LargestFilled >> 20);
    }
    const int file = open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (file < 0) throw Failure("cannot make {0}", Filler().string());
    // Ever smaller pieces, down to a byte, until not one more fits.
    const std::vector<char> zeros(1 << 20);
    for (std::size_t piece = zeros.size(); piece > 0; piece /= 2) {
        while (write(file, zeros.data(), piece) == static_cast<ssize_t>(piece)) {
        }
    }
    fsync(file);
    close(file);
    driver.SetDiskFull(true);
    driver.StepFrame();
}

void Free(Driver& driver) {
    std::error_code error;
    if (!std::filesystem::remove(Filler(), error)) throw Failure("the disk was not filled");
    driver.SetDiskFull(false);
    driver.StepFrame();
}

void Disk(Driver& driver, Words& words) {
    const std::string what = words.Word("fill or free");
    if (what == "fill") return Fill(driver);
    if (what == "free") return Free(driver);
    throw Failure("expected fill or free");
}

/// Whether `inner` is `outer` or lies below it, however either is written.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code error;
    const std::filesystem::path from = std::filesystem::weakly_canonical(outer, error);
    const std::filesystem::path to = std::filesystem::weakly_canonical(inner, error);
    return std::ranges::mismatch(from, to).in1 == from.end();
}

void Copy(Driver&, Words& words) {
    if (!words.Take("data")) throw Failure("expected \"copy data DIR\"");
    const std::filesystem::path copy = words.Word("a folder");
    std::error_code error;
    // The copy goes only where nothing would be lost: a folder that is new, or empty.
    if (std::filesystem::exists(copy, error) &&
        (!std::filesystem::is_directory(copy, error) || !std::filesystem::is_empty(copy, error))) {
        throw Failure("{0} is already there and not an empty folder; the data folder is copied only to a new one",
                      copy.string());
    }
    if (IsWithin(copy, Application::DataFolder()))
        throw Failure("{0} is inside the data folder, which cannot hold a copy of itself", copy.string());
    std::filesystem::create_directories(copy, error);
    std::filesystem::copy(Application::DataFolder(), copy, std::filesystem::copy_options::recursive, error);
    if (error) throw Failure("cannot copy the data folder to {0}: {1}", copy.string(), error.message());
    std::cout << Format("kept {0}\n", copy.string());
}

const Step disk("disk", &Disk);
const Step copy("copy", &Copy);

}  // namespace
}  // namespace Drive
