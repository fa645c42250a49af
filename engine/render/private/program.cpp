#include "engine/render/private/program.h"

#include <sstream>

#include "engine/base/log.h"

namespace Engine {
namespace {

// Lesser precisions are slower in software, where they are converted at every step.
constexpr std::string_view CommonPrelude = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
layout(std140) uniform Frame {
    mat4 ViewProjection;
    vec3 Eye;
    float Time;
    vec3 TowardsSun;
    float SeaLevel;
    vec4 Sun, SkyLight, GroundLight, Horizon, Zenith, FogRange;
};
uniform sampler2D Ripples;
vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

constexpr std::string_view VertexPrelude = R"(
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec4 VertexColor;
layout(location = 3) in vec2 Uv;
layout(location = 4) in vec2 Uv1;
layout(location = 5) in vec4 Tint;
layout(location = 6) in mat4 Model;
vec3 WorldPosition() { return (Model * vec4(Position, 1.0)).xyz; }
vec3 WorldNormal() {
    vec3 x = Model[0].xyz, y = Model[1].xyz, z = Model[2].xyz;
    return normalize(mat3(x, y, z) * (Normal / max(vec3(dot(x, x), dot(y, y), dot(z, z)), 1e-12)));
}
vec4 Project(vec3 world) { return ViewProjection * vec4(world, 1.0); }
vec3 Lighting(vec3 normal) {
    return mix(GroundLight.rgb, SkyLight.rgb, normal.y * 0.5 + 0.5) + Sun.rgb * max(dot(normal, TowardsSun), 0.0);
}
float Fog(vec3 world) {
    float depth = clamp((distance(world, Eye) - FogRange.x) * FogRange.y, 0.0, 1.0);
    return depth * (2.0 - depth) * FogRange.z;
}
)";

std::string Declarations(const Shader& shader, const std::string& extraDefines) {
    std::string text = "#version 300 es\n";
    for (const std::string& name : shader.Defines) text += "#define " + name + "\n";
    std::istringstream extras(extraDefines);
    for (std::string name; extras >> name;) text += "#define " + name + "\n";
    text += CommonPrelude;
    for (const auto& property : shader.Floats) text += "uniform float " + property.first + ";\n";
    for (const auto& property : shader.Colors) text += "uniform vec4 " + property.first + ";\n";
    for (const auto& property : shader.Textures) text += "uniform sampler2D " + property.first + ";\n";
    return text;
}

std::string Varyings(const Shader& shader, const std::string& direction) {
    std::string text;
    std::istringstream declarations(shader.Varyings);
    for (std::string line; std::getline(declarations >> std::ws, line, ';');) {
        const std::size_t afterQualifier = line.starts_with("flat ") ? 5 : 0;
        text += line.insert(afterQualifier, direction + " ") + ";\n";
    }
    return text;
}

std::string FirstLineOfLog(GLuint name, void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    std::array<char, 512> log{};
    getLog(name, log.size(), nullptr, log.data());
    const std::string text = log.data();
    return text.substr(0, text.find('\n'));
}

/// Gives the compiler's complaint, if it has one.
std::optional<std::string> AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint name = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
    auto complaint = compiled ? std::nullopt : std::optional(FirstLineOfLog(name, glGetShaderInfoLog));
    glAttachShader(program, name);
    glDeleteShader(name);
    return complaint;
}

std::optional<std::string> Build(GLuint program, const std::string& vertex, const std::string& fragment) {
    if (auto complaint = AttachStage(program, GL_VERTEX_SHADER, vertex)) return "vertex code: " + *complaint;
    if (auto complaint = AttachStage(program, GL_FRAGMENT_SHADER, fragment)) return "fragment code: " + *complaint;
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? std::nullopt : std::optional(FirstLineOfLog(program, glGetProgramInfoLog));
}

}  // namespace

Program::Program(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource)
    : m_name(glCreateProgram()) {
    if (const auto complaint = Build(m_name, vertexSource, fragmentSource)) {
        Log::Error("{0}: the shader does not compile: {1}", shader.Source().ToString(), *complaint);
        return;
    }
    m_valid = true;
    Use();
    glUniform1i(Location("Ripples"), RipplesUnit);
}

Program::~Program() { glDeleteProgram(m_name); }

GLint Program::Location(const std::string& uniform) {
    const auto [entry, isNew] = m_locations.try_emplace(uniform);
    if (isNew) entry->second = glGetUniformLocation(m_name, uniform.c_str());
    return entry->second;
}

Program& ProgramCache::For(const Shader& shader, const std::string& defines) {
    Known& known = m_byShader[{&shader, defines}];
    if (known.shader) return *known.program;

    const std::string shared = Declarations(shader, defines);
    const std::string vertex =
        shared + std::string(VertexPrelude) + Varyings(shader, "out") + "#line 1\n" + shader.VertexCode;
    const std::string fragment = shared + Varyings(shader, "in") + "out vec4 Result;\n#line 1\n" + shader.FragmentCode;
    known = {&shader, &m_bySource.try_emplace(vertex + fragment, shader, vertex, fragment).first->second};
    return *known.program;
}

}  // namespace Engine
