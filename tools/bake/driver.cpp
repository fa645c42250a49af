/*
 * Brings the baked folder up to date in one pass under a lock. Each source becomes a task that
 * starts with its receipt from the last manifest, and threads bake those whose version, inputs or
 * outputs no longer match. After the threads have ended, the outputs of all receipts are claimed,
 * old outputs that nobody claims are removed, and the receipts become the new manifest. An empty
 * version in a receipt is the sign to bake that source again next time.
 */
#include "tools/bake/driver.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/format.h"
#include "tools/bake/folder_lock.h"
#include "tools/bake/manifest.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kManifestName = ".manifest";

/// One source, and what became of it in this run.
struct Task {
    std::string source;
    const Baker* baker = nullptr;
    // Holds the last run's receipt until a bake succeeds. A source new to the manifest has an
    // empty one.
    Receipt receipt;
    bool baked = false;
    std::vector<Problem> problems;
};

const Baker* BakerFor(const fs::path& file, std::span<const Baker> bakers) {
    const std::string name = file.filename();
    // Takes everything from the first dot, so "shared.defs.svg" gives ".defs.svg", which doesn't
    // equal ".svg". That keeps files meant for inclusion from being baked.
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == name.npos) return nullptr;
    const auto found = std::ranges::find(bakers, name.substr(dot), &Baker::suffix);
    return found == bakers.end() ? nullptr : &*found;
}

std::vector<Task> FindTasks(const fs::path& contentFolder, std::span<const Baker> bakers, const Manifest& manifest) {
    std::vector<Task> tasks;
    for (const auto& entry : fs::recursive_directory_iterator(contentFolder)) {
        const Baker* baker = BakerFor(entry.path(), bakers);
        if (!baker || !entry.is_regular_file()) continue;
        Task& task = tasks.emplace_back(entry.path().lexically_relative(contentFolder).generic_string(), baker);
        if (const auto known = manifest.find(task.source); known != manifest.end()) task.receipt = known->second;
    }
    // Folders are walked in no set order. Sorting keeps the report steady, and also decides which
    // of two tasks claims an output first.
    std::ranges::sort(tasks, {}, &Task::source);
    return tasks;
}

// The version is compared first, which spares reading the inputs when the baker has changed. An
// input recorded as absent counts as changed once the file appears. Outputs need only exist; their
// contents aren't compared.
bool IsUpToDate(const Task& task, const fs::path& contentFolder, const fs::path& bakedFolder) {
    const auto unchanged = [&](const auto& input) {
        return Fingerprint(Engine::ReadFile(contentFolder / input.first)) == input.second;
    };
    const auto present = [&](const std::string& output) { return fs::exists(bakedFolder / output); };
    return task.receipt.version == task.baker->version && std::ranges::all_of(task.receipt.inputs, unchanged) &&
           std::ranges::all_of(task.receipt.outputs, present);
}

void StoreOutputs(Job& job, const fs::path& bakedFolder) {
    for (const auto& [output, bytes] : job.Outputs()) {
        if (!Engine::WriteFile(bakedFolder / output, bytes)) job.Error(1, "cannot write " + output);
    }
}

void BakeIfChanged(Task& task, const fs::path& contentFolder, const fs::path& bakedFolder) {
    Job job(contentFolder, task.source, task.baker->suffix);
    // This runs on a thread of its own, where an exception that got out would end the program.
    try {
        if (IsUpToDate(task, contentFolder, bakedFolder)) return;
        if (job.ReadSource()) task.baker->bake(job);
        if (!job.Failed()) StoreOutputs(job, bakedFolder);
    } catch (const std::exception& exception) {
        job.Error(1, exception.what());
    }
    // Asked a second time because storing the outputs can fail too.
    if (job.Failed()) {
        task.problems = job.Problems();
        // The old output names stay in the receipt, so the earlier files still have a maker and
        // aren't removed.
        task.receipt.version.clear();
        return;
    }
    task.baked = true;
    task.receipt = {task.baker->version, job.Inputs()};
    for (const auto& [output, bytes] : job.Outputs()) task.receipt.outputs.push_back(output);
}

void InParallel(std::span<Task> tasks, const std::function<void(Task&)>& work) {
    std::atomic<std::size_t> next = 0;
    // The hardware count may be 0 when it isn't known. The threads are declared after the counter,
    // so they are joined before it goes.
    std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            // Each index is handed out once, so a task is touched by one thread and needs no lock.
            for (std::size_t index = next++; index < tasks.size(); index = next++) work(tasks[index]);
        });
    }
}

/// The task that makes each output. Where two make the same, either may have written it last, so both must run again.
std::map<std::string, Task*> ClaimOutputs(std::span<Task> tasks) {
    std::map<std::string, Task*> makers;
    for (Task& task : tasks) {
        for (const std::string& output : task.receipt.outputs) {
            // emplace keeps the first claim, so with a.x and b.x both making one output, a.x stays
            // the maker and the problem is put on b.x.
            Task& maker = *makers.emplace(output, &task).first->second;
            if (&maker == &task) continue;
            task.problems.push_back({task.source, 1, Engine::Format("{0} makes \"{1}\" too", maker.source, output)});
            task.receipt.version.clear();
            maker.receipt.version.clear();
        }
    }
    return makers;
}

}  // namespace

Report BakeContent(const fs::path& contentFolder, const fs::path& bakedFolder, std::span<const Baker> bakers) {
    // The folder has to exist before it can be locked, and the manifest is read under the lock so
    // that another run can't change it in between.
    fs::create_directories(bakedFolder);
    // The presets share the baked folder, and may be built side by side.
    const FolderLock lock(bakedFolder);
    const Manifest before = ReadManifest(bakedFolder / kManifestName);
    std::vector<Task> tasks = FindTasks(contentFolder, bakers, before);
    InParallel(tasks, [&](Task& task) { BakeIfChanged(task, contentFolder, bakedFolder); });
    const auto makers = ClaimOutputs(tasks);

    Report report;
    for (const auto& [source, receipt] : before) {
        for (const std::string& output : receipt.outputs) {
            // Looks at names from the old manifest alone, which is why files from elsewhere
            // survive. Removing gives false for a file already gone, and that isn't reported.
            if (!makers.contains(output) && fs::remove(bakedFolder / output)) report.removed.push_back(output);
        }
    }
    Manifest after;
    for (const Task& task : tasks) {
        after[task.source] = task.receipt;
        if (task.baked) report.baked.push_back(task.source);
        report.problems.insert(report.problems.end(), task.problems.begin(), task.problems.end());
    }
    if (after != before && !WriteManifest(bakedFolder / kManifestName, after)) {
        throw std::runtime_error("cannot write " + (bakedFolder / kManifestName).string());
    }
    return report;
}

}  // namespace Bake
