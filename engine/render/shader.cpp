#include "engine/render/shader.h"

#include <set>

#include "engine/assets/content_check.h"
#include "engine/assets/resources.h"
#include "engine/reflection/reflect.h"
#include "engine/render/private/program.h"

namespace Engine {

REFLECT(Shader, Asset) {
    FIELD_AS(Queue, "queue");
    FIELD_AS(TwoSided, "twoSided");
    FIELD_AS(Lod, "lod");
    FIELD_AS(Fallback, "fallback");
    FIELD_AS(Floats, "floats");
    FIELD_AS(Colors, "colors");
    FIELD_AS(Textures, "textures");
    FIELD_AS(Defines, "defines");
    FIELD_AS(Varyings, "varyings");
    FIELD_AS(VertexCode, "vertex");
    FIELD_AS(FragmentCode, "fragment");
    READER(Read);
}

namespace {

/// A block's text begins below its key; any other stands beside it.
SourceLocation FirstLineOf(const Node* code, SourceLocation otherwise) {
    if (!code) return otherwise;
    return code->block ? code->where.AtLine(code->where.Line() + 1) : code->where;
}

}  // namespace

void Shader::Read(Reader& reader, const Node& node) {
    reader.ReadFields(node, *this);
    // A shader that builds on another is read over it, so each piece stands where it was given last.
    m_varyingsAt = FirstLineOf(node.Find("varyings"), m_varyingsAt);
    m_vertexAt = FirstLineOf(node.Find("vertex"), m_vertexAt);
    m_fragmentAt = FirstLineOf(node.Find("fragment"), m_fragmentAt);
}

SourceLocation Shader::LineOf(Piece piece, int line) const {
    const SourceLocation first = piece == Piece::Varyings ? m_varyingsAt
                                 : piece == Piece::Vertex ? m_vertexAt
                                                          : m_fragmentAt;
    if (!first.IsKnown()) return Source();
    // The varyings are one line of declarations, however many the compiler makes of them.
    return piece == Piece::Varyings ? first : first.AtLine(first.Line() + std::max(line, 1) - 1);
}

/// The game compiles a shader when it first draws with it; the check compiles each one beforehand, as the game will.
void Shader::Check(ContentCheck& check) const {
    // What a shader of the content defines for itself marks its own variant, which is checked on its own.
    std::set<std::string> authored;
    for (const Shader* shader : check.All<Shader>()) authored.insert(shader->Defines.begin(), shader->Defines.end());
    if (const std::optional<ShaderComplaint> complaint = CompileForCheck(*this, authored)) {
        check.ProblemAt(complaint->where, "the shader does not compile: {0}", complaint->text);
    }
}

Shader* Shader::Find(std::string_view name) { return Resources::Load<Shader>("Shaders/" + std::string(name)); }

bool Shader::HasProperty(const std::string& name) const {
    return Floats.contains(name) || Colors.contains(name) || Textures.contains(name);
}

const Shader& Shader::InUse() const {
    const Shader* shader = this;
    while (shader->Lod > m_maximumLod && shader->Fallback && shader->Fallback->Lod < shader->Lod)
        shader = shader->Fallback;
    return *shader;
}

}  // namespace Engine
