#include "engine/render/shader.h"

#include "engine/assets/resources.h"
#include "engine/reflection/reflect.h"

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
