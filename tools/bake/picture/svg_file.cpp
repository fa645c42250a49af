/*
 * Parses SVG text with pugixml and turns byte offsets into line numbers for error messages.
 */
#include "tools/bake/picture/svg_file.h"

#include <algorithm>

namespace Bake {

std::unique_ptr<SvgFile> SvgFile::Parse(Job& job, const std::filesystem::path& path, std::string text) {
    auto file = std::make_unique<SvgFile>();
    // The text is kept beside the document because LineAt counts its line breaks later.
    file->m_text = std::move(text);
    const auto result = file->m_document.load_buffer(file->m_text.data(), file->m_text.size());
    if (!result) {
        job.Error(path, file->LineAt(result.offset), result.description());
        return nullptr;
    }
    if (std::string_view(file->Root().name()) != "svg") {
        job.Error(path, file->LineOf(file->Root()), "expected an <svg> element");
        return nullptr;
    }
    return file;
}

int SvgFile::LineAt(std::ptrdiff_t offset) const {
    return 1 + std::ranges::count(std::string_view(m_text).substr(0, offset), '\n');
}

}  // namespace Bake
