/*
 * Turns an SVG source into PNG files with rsvg-convert. Included files are parsed first, because
 * the check of ids and references has to see their ids too, and rendering starts only if the job
 * has not failed by then. Each picture is then wrapped in an SVG document of its own, rendered at
 * its scale, tagged with that scale and any border, and written out. The parsed source and its
 * includes are shared by these steps and are only read.
 */
#include <array>
#include <sstream>

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "tools/bake/baker.h"
#include "tools/bake/picture/png_text.h"
#include "tools/bake/picture/svg_file.h"

namespace Bake {
namespace {

constexpr float kDefaultScale = 2;
constexpr float kMostPixelsAcross = 4096;

bool IsNamedPicture(pugi::xml_node node) { return std::string_view(node.name()) == "svg" && node.attribute("id"); }

std::vector<std::string> Words(pugi::xml_attribute attribute) {
    return Engine::Split(attribute.value(), " ", Engine::EmptyPieces::Drop);
}

/// The id in "#id" as a link or in "url(#id)", or nothing.
std::string ReferenceIn(pugi::xml_attribute attribute) {
    const std::string_view value = attribute.value();
    // The prefix "url(#" is 5 characters long, so in "url(#ab)" the bracket is at 7 and the id is
    // the 2 characters from 5.
    if (value.starts_with("url(#")) return std::string(value.substr(5, value.find(')') - 5));
    // The ending covers both href and xlink:href. Elsewhere a leading # is no reference: in a fill
    // it starts a colour.
    if (value.starts_with('#') && std::string_view(attribute.name()).ends_with("href")) return value.data() + 1;
    return "";
}

/// Bakes an SVG file: either one picture, or a sheet of named pictures that land beside it.
class PictureBaker {
public:
    PictureBaker(Job& job, const SvgFile& file) : m_job(job), m_file(file) {}

    void BakeAll() {
        ReadIncludes();
        if (m_job.Failed()) return;
        CheckReferences();
        if (m_job.Failed()) return;
        // Without a named <svg> directly under the root, the root itself is the one picture and
        // takes the job's own stem.
        if (!m_file.Root().find_child(IsNamedPicture)) return BakePicture(m_file.Root(), m_job.Stem());
        for (pugi::xml_node child : m_file.Root()) {
            if (IsNamedPicture(child)) BakePicture(child, m_job.Source().parent_path() / child.attribute("id").value());
        }
    }

private:
    void ReadIncludes() {
        for (const std::string& name : Words(m_file.Root().attribute("data-include"))) {
            // Names are relative to the folder of the source, and normalising turns "a/../b.svg"
            // into "b.svg".
            const auto path = (m_job.Source().parent_path() / name).lexically_normal();
            auto text = m_job.Read(path);
            if (!text) {
                m_job.Error(m_file.LineOf(m_file.Root()), Engine::Format("there is no \"{0}\" to include", name));
            } else if (auto included = SvgFile::Parse(m_job, path, std::move(*text))) {
                // The parsed files are kept because StandAlone copies their elements into every
                // picture.
                m_includes.push_back(std::move(included));
            }
        }
    }

    /// The renderer passes over a broken reference in silence, and takes the first of two equal ids.
    void CheckReferences() {
        std::map<std::string, int> uses;
        for (const auto& included : m_includes) {
            for (const auto& id : included->Root().select_nodes("//@id")) ++uses[id.attribute().value()];
        }
        for (const auto& id : m_file.Root().select_nodes("//@id")) {
            // The ids of the includes are already counted here, so a count above 1 means that an
            // include or an earlier element of this file has the id.
            if (++uses[id.attribute().value()] == 1) continue;
            m_job.Error(m_file.LineOf(id.parent()), Engine::Format("the id \"{0}\" is taken", id.attribute().value()));
        }
        for (const auto& found : m_file.Root().select_nodes("//@*")) {
            const std::string id = ReferenceIn(found.attribute());
            // This must look up with contains, since uses[id] would add the missing id and hide
            // the next reference to it.
            if (id.empty() || uses.contains(id)) continue;
            m_job.Error(m_file.LineOf(found.parent()), Engine::Format("nothing has the id \"{0}\"", id));
        }
    }

    /// A picture of a sheet takes from the sheet's root what it does not say itself.
    pugi::xml_attribute Setting(pugi::xml_node picture, const char* name) const {
        // An attribute that is present but empty still counts as the picture's own.
        const auto own = picture.attribute(name);
        return own ? own : m_file.Root().attribute(name);
    }

    void BakePicture(pugi::xml_node picture, const std::string& stem) {
        const int line = m_file.LineOf(picture);
        const float scale = Setting(picture, "data-scale").as_float(kDefaultScale);
        const Engine::Vector2 size(Setting(picture, "width").as_float(), Setting(picture, "height").as_float());
        // A missing or unreadable size reads as 0 and fails here. As units must be positive,
        // passing also proves the scale positive. At a scale of 2, 2048 units give 4096 pixels and
        // just fit.
        const auto fits = [&](float units) {
            return units > 0 && units * scale >= 1 && units * scale <= kMostPixelsAcross;
        };
        if (!fits(size.x) || !fits(size.y)) {
            return m_job.Error(line,
                               Engine::Format("expected a width and a height of 1 to {0} pixels", kMostPixelsAcross));
        }
        // The result has three cases: none is an error, an empty text means no border, and
        // anything else goes into the PNG.
        const auto border = BorderInPixels(Words(Setting(picture, "data-border")), size, scale);
        if (!border) return m_job.Error(line, "expected a data-border of \"left bottom right top\" inside the picture");

        const std::string svg = m_job.Scratch("picture.svg", StandAlone(picture));
        auto png = m_job.Run({"rsvg-convert", "--zoom", Engine::ToText(scale), svg}, line);
        if (!png) return;
        // Both texts are inserted straight after the header, so the border, added second, ends up
        // before the scale.
        AddPngText(*png, "scale", Engine::ToText(scale));
        if (!border->empty()) AddPngText(*png, "border", *border);
        m_job.Write(stem + ".png", std::move(*png));
    }

    /// Empty for a picture without a border, and none for a bad one.
    static std::optional<std::string> BorderInPixels(std::vector<std::string> words, Engine::Vector2 size,
                                                     float scale) {
        if (words.empty()) return "";
        std::array<float, 4> sides{};
        if (words.size() != sides.size()) return std::nullopt;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            // A word that is no number becomes -1, so the test below refuses it together with
            // negative numbers. Written as a negated comparison, that test refuses NaN as well.
            sides[i] = Engine::ParseFloat(words[i]).value_or(-1);
            if (!(sides[i] >= 0)) return std::nullopt;
            words[i] = Engine::Format("{0:0}", sides[i] * scale);
        }
        // The sides are still in SVG units here, like the size; only the words were scaled.
        // Opposite sides may meet but not overlap: 20 and 12 pass for a width of 32, 20 and 13 do
        // not.
        if (sides[0] + sides[2] > size.x || sides[1] + sides[3] > size.y) return std::nullopt;
        return Engine::Join(words, " ");
    }

    /// The text of a plain SVG file that draws only this picture, and can still refer to everything around it.
    std::string StandAlone(pugi::xml_node picture) const {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("svg");
        for (pugi::xml_attribute attribute : m_file.Root().attributes()) root.append_copy(attribute);
        for (const char* name : {"width", "height"}) {
            // The root's own size was copied above, so it has to go first, or the element would
            // carry the attribute twice. BakePicture has already made sure that both settings
            // exist.
            root.remove_attribute(name);
            root.append_copy(Setting(picture, name));
        }
        // What is inside <defs> is not drawn but can still be referred to by id.
        pugi::xml_node hidden = root.append_child("defs");
        for (const auto& included : m_includes) {
            for (pugi::xml_node child : included->Root()) hidden.append_copy(child);
        }
        // In a sheet only the chosen child is drawn and its siblings go into the defs. When the
        // picture is the root itself, every child is drawn.
        for (pugi::xml_node child : m_file.Root()) {
            (child == picture || picture == m_file.Root() ? root : hidden).append_copy(child);
        }
        std::ostringstream text;
        document.save(text, "", pugi::format_raw);
        return text.str();
    }

    // Both references must outlive the baker; BakePictures keeps the file alive until BakeAll
    // returns.
    Job& m_job;
    const SvgFile& m_file;
    std::vector<std::unique_ptr<SvgFile>> m_includes;
};

void BakePictures(Job& job) {
    if (const auto file = SvgFile::Parse(job, job.Source(), job.ReadSource().value_or(""))) {
        PictureBaker(job, *file).BakeAll();
    }
}

const Registration kRegistration(".svg", "picture", BakePictures);

}  // namespace
}  // namespace Bake
