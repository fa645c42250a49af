/*
 * Looks up a material's properties by name, first among its own values and then, for floats and
 * colours, among the defaults of its shader. Check compares the same names with those the shader
 * takes.
 */
#include "engine/render/material.h"

#include "engine/assets/content_check.h"
#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Material, Asset) {
    FIELD_AS(m_shader, "shader");
    FIELD_AS(m_floats, "floats");
    FIELD_AS(m_colors, "colors");
    FIELD_AS(m_textures, "textures");
}

float Material::GetFloat(const std::string& name) const {
    const float* value = FindValue(m_floats, name);
    if (!value && m_shader) value = FindValue(m_shader->Floats, name);
    // An unknown name is no error here: it reads as 0, and a colour as clear.
    return value ? *value : 0;
}

Color Material::GetColor(const std::string& name) const {
    const Color* value = FindValue(m_colors, name);
    if (!value && m_shader) value = FindValue(m_shader->Colors, name);
    return value ? *value : Color::Clear;
}

// Does not fall back on the shader; a texture that was never set is null.
Texture* Material::GetTexture(const std::string& name) const {
    const Ref<Texture>* texture = FindValue(m_textures, name);
    return texture ? texture->Get() : nullptr;
}

void Material::Check(ContentCheck& check) const {
    // Without a shader there are no names to compare with, so the check ends here.
    if (!m_shader) return check.Problem("a material needs a shader");
    const auto checkNames = [&](const auto& given, const auto& taken, std::string_view kind) {
        for (const auto& [name, value] : given) {
            // Values outlive a change of shader, so names left from an earlier one are reported
            // too.
            if (!taken.contains(name)) check.Problem("the shader {0} takes no {1} {2}", m_shader->Name(), kind, name);
        }
    };
    checkNames(m_floats, m_shader->Floats, "float");
    checkNames(m_colors, m_shader->Colors, "colour");
    checkNames(m_textures, m_shader->Textures, "texture");
}

}  // namespace Engine
