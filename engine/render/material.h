#pragma once

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine {

/// A shader with values for its properties. It is shared until copied (`CopyAsset`), and its values survive a change of
/// shader. A property that was never set reads as the shader's default.
class Material final : public Asset {
public:
    Material() = default;
    explicit Material(Shader* shader) : m_shader(shader) {}

    Shader* GetShader() const { return m_shader; }
    void SetShader(Shader* shader) { m_shader = shader; }
    /// Whether the present shader takes it.
    bool HasProperty(const std::string& name) const { return m_shader && m_shader->HasProperty(name); }

    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& color) { m_colors[name] = color; }
    Texture* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Texture* texture) { m_textures[name] = texture; }

    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

private:
    REFLECTED(Material);
    void Check(ContentCheck& check) const override;

    Ref<Shader> m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Ref<Texture>> m_textures;
};

}  // namespace Engine
