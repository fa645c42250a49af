/*
 * Runs the whole driver on real folders: a test authors sources, bakes, then reads the baked files
 * or the problem lines. The manifest stays in the baked folder between the bakes of one test, so
 * an unchanged source is skipped the second time.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "tools/bake/driver.h"

/// A content folder and a baked folder of the test's own.
class BakeTest : public testing::Test {
protected:
    std::filesystem::path Content(std::string_view file = "") const { return m_folder.Path() / "content" / file; }
    std::filesystem::path Baked(std::string_view file = "") const { return m_folder.Path() / "baked" / file; }

    // A failed assertion here leaves this helper, not the test that called it.
    void Author(std::string_view file, std::string_view text) { ASSERT_TRUE(Engine::WriteFile(Content(file), text)); }
    Bake::Report BakeAll() { return Bake::BakeContent(Content(), Baked(), m_bakers); }

    /// Bakes, and gives each problem as "file:line: message".
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const Bake::Problem& problem : BakeAll().problems) {
            lines.push_back(Engine::Format("{0}:{1}: {2}", problem.file.string(), problem.line, problem.message));
        }
        return lines;
    }

    std::vector<Bake::Baker> m_bakers = Bake::RegisteredBakers();

private:
    Engine::TemporaryFolder m_folder;
};
