#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "tools/bake/job.h"

namespace Bake {

/// A parsed SVG file that knows which line each element is on.
class SvgFile {
public:
    /// Reports what is wrong with the text, and gives none then.
    static std::unique_ptr<SvgFile> Parse(Job& job, const std::filesystem::path& path, std::string text);

    pugi::xml_node Root() const { return m_document.document_element(); }
    int LineOf(pugi::xml_node element) const { return LineAt(element.offset_debug()); }

private:
    int LineAt(std::ptrdiff_t offset) const;

    std::string m_text;
    pugi::xml_document m_document;
};

}  // namespace Bake
