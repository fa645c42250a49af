#pragma once

#include <map>
#include <set>

#include "engine/render/material.h"
#include "engine/render/private/gpu_objects.h"

namespace Engine {

/// What every shader knows about the view, laid out as the block `Frame` in the GLSL prelude.
struct FrameUniforms {
    Matrix4 viewProjection{1};
    Vector3 eye;
    float time = 0;
    Vector3 towardsSun = Axis::Up;
    float seaLevel = 0;
    Color sun, skyLight, groundLight, horizon, zenith;
    Vector4 fog;  ///< Where it starts, one over the distance in which it thickens, and its greatest amount.
};

inline constexpr int RipplesUnit = 14;

/// Why a shader does not compile, at the line of its file that the compiler names.
struct ShaderComplaint {
    SourceLocation where;
    std::string text;
};

/// Compiles a shader as a `Program` does, in the context that is current, else in one of its own that draws in
/// software. None when it compiles, or when there is no OpenGL ES 3 to compile it with (which is logged once).
/// It is compiled without the defines that the engine adds as it draws, and with every one that its code asks after
/// but no shader of `authored` defines for itself.
std::optional<ShaderComplaint> CompileForCheck(const Shader& shader, const std::set<std::string>& authored);

/// A compiled shader. If it does not compile, that is logged once and it is not valid.
class Program {
public:
    Program(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource);
    ~Program();
    Program(const Program&) = delete;

    bool IsValid() const { return m_valid; }
    void Use() const { glUseProgram(m_name); }
    /// -1 when the code does not use it.
    GLint Location(const std::string& uniform);

private:
    GLuint m_name;
    bool m_valid = false;
    std::map<std::string, GLint> m_locations;
};

/// Compiles each shader once for each set of extra defines, however many worlds load it.
class ProgramCache {
public:
    /// `defines` are names with spaces between them.
    Program& For(const Shader& shader, const std::string& defines);

private:
    struct Known {
        Ref<const Shader> shader;
        Program* program = nullptr;
    };

    std::map<std::pair<const Shader*, std::string>, Known> m_byShader;
    std::map<std::string, Program> m_bySource;
};

}  // namespace Engine
