/*
 * Builds a model by walking a recipe's tree of parts, passing down a `Style` by value. `AddPart`
 * reads a part, builds its contents afresh for each place and adds the copies to the parent.
 * `BuildContents` makes the shapes, then what `use` names, then the parts below, which leads back
 * into `AddPart`. That order matters, because parts are placed on the faces that the parent has so
 * far. The loaded files, the random generator and the chain of uses are shared by the whole walk,
 * and node names are settled at the end.
 */
#include "tools/bake/model/recipe.h"

#include <algorithm>
#include <set>

#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "engine/reflection/yaml.h"
#include "tools/bake/model/land.h"
#include "tools/bake/model/part.h"

namespace Bake {

using namespace Engine;

namespace {

constexpr std::string_view kSuffix = ".model.yaml";
constexpr const char* kCommonPalette = "Models/palette.parts";

/// What a part hands down to those below it.
struct Style {
    std::string color = "white";
    Palette palette;
    Lines lines;
};

/// The recipe and the piece that a `use` names: "piece" in the same file, all of "Models/X", or "Models/X#piece".
std::pair<std::string, std::string> Resolve(const Node& use) {
    // In "Models/Cart.model.yaml", both "wheel" and "Models/Cart#wheel" give {"Models/Cart",
    // "wheel"}, while "Models/Cart" gives the whole file with an empty piece.
    const std::size_t mark = use.text.find('#');
    if (mark != std::string::npos) return {use.text.substr(0, mark), use.text.substr(mark + 1)};
    if (ContainsText(use.text, "/")) return {use.text, ""};
    return {ReplaceAll(use.where.File(), kSuffix, ""), use.text};
}

/// Builds one model, reading each file that it uses once.
class RecipeBuilder {
public:
    RecipeBuilder(const RecipeSource& source, Problems& problems)
        : m_source(source), m_problems(problems), m_reader(problems) {}

    Model Build(const std::string& path) {
        if (const Node* common = Load(kCommonPalette)) m_reader.Read(*common, "palette", m_commonPalette);
        Model model{.name = path.substr(path.rfind('/') + 1)};
        const SourceLocation where(path + std::string(kSuffix));
        if (const Node* recipe = Load(path)) {
            AddPart(model, *recipe, {});
        } else if (m_problems.Empty()) {
            m_problems.Add(where, "cannot be read");
        }
        NumberNodes(model, where);
        return model;
    }

private:
    const Node* Load(const std::string& path) {
        // A failed read is kept too, as an empty entry, so a missing file is asked for once and
        // gives null each time.
        const auto [entry, isNew] = m_files.try_emplace(path);
        const std::string file = path + std::string(kSuffix);
        if (const auto text = isNew ? m_source(file) : std::nullopt) entry->second = ParseYaml(*text, file, m_problems);
        return entry->second ? &*entry->second : nullptr;
    }

    void AddUsed(Model& model, const Node& use, Style style) {
        const auto [path, piece] = Resolve(use);
        const Node* file = Load(path);
        const Node* pieces = file ? file->Find("pieces") : nullptr;
        const Node* used = piece.empty() ? file : pieces ? pieces->Find(piece) : nullptr;
        if (!used) return m_reader.Problem(use, "there is no recipe or piece \"{0}\"", use.text);
        // Holds the chain of uses being built, not all uses so far. The entry is taken out again
        // after `AddPart`, so a piece can be used twice side by side but not inside itself.
        if (!m_inUse.insert(used).second) return m_reader.Problem(use, "\"{0}\" uses itself", use.text);

        Palette filePalette;
        m_reader.Read(*file, "palette", filePalette);
        style.palette.merge(filePalette);
        AddPart(model, *used, std::move(style));
        m_inUse.erase(used);
    }

    void AddPart(Model& parent, const Node& node, Style style) {
        if (node.IsList()) {
            // Items share the parent, but each gets its own copy of the style. They are added in
            // order, so land must come before the parts that stand on it.
            for (const Node& item : node.items) AddPart(parent, item, style);
            return;
        }
        if (!node.IsMap()) return m_reader.Expected(node, "a part");
        Part part;
        m_reader.Read(PartKeys(node), part);
        if (const std::string fault = part.Fault(); !fault.empty()) return m_reader.Problem(node, "{0}", fault);

        if (!part.color.empty()) style.color = part.color;
        if (part.lines) style.lines = *part.lines;
        style.palette.merge(part.palette);  // The outer entry stays, so that whoever uses a recipe can recolour it.
        if (part.fit && style.lines.beam.Keys().empty()) return m_reader.Problem(node, "there are no lines to fit to");

        m_namedAt[part.name] = node.where;
        Model copies;
        for (const Matrix4& place : Places(part, node, parent.faces)) {
            Model copy = BuildContents(node, style);  // Afresh, so that each copy has shades of its own.
            // Pivot and sections are worked out in the part's own space, so this comes before the
            // copy is moved.
            part.MakeNode(copy);
            copy.Transform(place);
            copies.Add(std::move(copy));
        }
        // Bends the copies together where they stand, so that a row follows the lines as one. The
        // mirror image is taken afterwards and so matches the bent side.
        if (part.fit) style.lines.Bend(copies, *part.fit);
        parent.Add(part.mirror ? WithMirrorImage(std::move(copies)) : std::move(copies));
    }

    Model BuildContents(const Node& node, const Style& style) {
        Model model{.faces = BuildShapes(node, style.lines, m_reader)};
        // Painted before `use` and `parts` add faces in styles of their own. This also fills in
        // the swatch names that `Scatter::Places` compares with `on`.
        Paint(model.faces, node, style);
        if (const Node* use = node.Find("use")) AddUsed(model, *use, style);
        if (const Node* parts = node.Find("parts")) AddPart(model, *parts, style);
        return model;
    }

    void Paint(Faces& faces, const Node& node, const Style& style) {
        for (Face& face : faces) {
            if (face.swatch.empty()) face.swatch = style.color;
            if (const Swatch* swatch = FindSwatch(face.swatch, style.palette, m_commonPalette)) {
                swatch->Paint(face, m_random);
            } else {
                m_reader.Problem(node, "the palette has no colour \"{0}\"", face.swatch);
            }
        }
    }

    std::vector<Matrix4> Places(const Part& part, const Node& node, const Faces& ground) {
        std::vector<Matrix4> spots = part.scatter ? part.scatter->Places(ground) : std::vector<Matrix4>();
        if (part.scatter && std::ssize(spots) < part.scatter->count) {
            m_reader.Problem(node, "there is room to scatter only {0} of {1}", spots.size(), part.scatter->count);
        }
        for (const Pose& pose : part.each) spots.push_back(pose.Matrix());
        // Without scatter or poses there is one spot, the identity, so that a plain part is still
        // built.
        if (spots.empty()) spots.emplace_back(1);

        std::vector<Matrix4> places;
        for (const Matrix4& spot : spots) {
            // Applied from the right: the part's own pose, then the step, then the spot. A part at
            // x 2 with a turn of 90 degrees and a count of 4 makes a ring of radius 2; 2 spots
            // with 3 steps give 6 places.
            for (const Matrix4& step : part.repeat.Places()) places.push_back(spot * step * part.Matrix());
        }
        if (part.grounded) {
            for (Matrix4& place : places) place[3].y += GroundHeight(ground, place[3], node);
        }
        return places;
    }

    float GroundHeight(const Faces& ground, const Vector3& place, const Node& node) {
        if (const std::optional<Footing> footing = FindGround(ground, place)) return footing->height;
        m_reader.Problem(node, "there is no land at {0}", place);
        return 0;
    }

    static Model WithMirrorImage(Model model) {
        Model image = model;
        image.Transform(Compose({}, {}, {-1, 1, 1}));
        model.Add(std::move(image));
        return model;
    }

    void NumberNodes(Model& model, SourceLocation file) {
        std::map<std::string, int> counts;
        std::set<std::string> names;
        model.ForEachNode([&](Model& node) {
            // Looked up by the name as written, before "#" is replaced. Names that no part gave,
            // such as those of sections, are located at the file.
            const SourceLocation where = m_namedAt.try_emplace(node.name, file).first->second;
            // Three nodes named "wheel_#" become "wheel_0", "wheel_1" and "wheel_2". Copies of a
            // name without "#" stay alike and are reported.
            node.name = ReplaceAll(node.name, "#", ToText(counts[node.name]++));
            if (!names.insert(node.name).second) m_problems.Add(where, "two nodes are named \"{0}\"", node.name);
        });
    }

    const RecipeSource& m_source;
    Problems& m_problems;
    Reader m_reader;
    RandomGenerator m_random;
    Palette m_commonPalette;
    // Entries of a map do not move, so nodes handed out by `Load` stay valid while further files
    // are loaded.
    std::map<std::string, std::optional<Node>> m_files;
    std::map<std::string, SourceLocation> m_namedAt;
    std::set<const Node*> m_inUse;
};

}  // namespace

Model BuildRecipe(const std::string& path, const RecipeSource& source, Problems& problems) {
    return RecipeBuilder(source, problems).Build(path);
}

}  // namespace Bake
