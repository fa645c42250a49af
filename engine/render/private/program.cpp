#include "engine/render/private/program.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/log.h"
#include "engine/base/world_local.h"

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

// The compiler numbers lines from each "#line", and its complaints name the number, so each piece starts at a number
// of its own: the code at 1, so that its lines are counted as in its file, and what surrounds it far beyond.
constexpr int PreludeLine = 100'000, VaryingsLine = 200'000, CodeLine = 1;

std::string LinesFrom(int number) { return Format("#line {0}\n", number); }

std::string Declarations(const Shader& shader, const std::string& extraDefines) {
    std::string text = "#version 300 es\n" + LinesFrom(PreludeLine);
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

/// The complaint of a log: its first error, else its first line.
std::string ComplaintInLog(GLuint name, void (*getLength)(GLuint, GLenum, GLint*),
                           void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getLength(name, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    getLog(name, length, nullptr, log.data());
    log.resize(log.find('\0'));
    std::istringstream lines(log);
    std::string first;
    for (std::string line; std::getline(lines, line);) {
        if (first.empty()) first = line;
        if (line.find("error") != line.npos) return line;
    }
    return first;
}

/// "0:7(12): error: ..." names the source string, the line and the column, which are dropped but for the line.
ShaderComplaint Locate(const Shader& shader, Shader::Piece code, const std::string& line) {
    int source = 0, number = 0, length = 0;
    if (std::sscanf(line.c_str(), "%d:%d%n", &source, &number, &length) != 2) return {shader.Source(), line};
    const std::size_t rest = line.find(": ", length);
    std::string text = rest == line.npos ? line : line.substr(rest + 2);
    if (number >= VaryingsLine) return {shader.LineOf(Shader::Piece::Varyings, number - VaryingsLine + 1), text};
    if (number >= PreludeLine) return {shader.Source(), std::move(text)};
    return {shader.LineOf(code, number - CodeLine + 1), std::move(text)};
}

std::optional<ShaderComplaint> AttachStage(const Shader& shader, GLuint program, GLenum stage,
                                           const std::string& source) {
    const Shader::Piece code = stage == GL_VERTEX_SHADER ? Shader::Piece::Vertex : Shader::Piece::Fragment;
    const GLuint name = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
    std::optional<ShaderComplaint> complaint;
    if (!compiled) {
        complaint = Locate(shader, code, ComplaintInLog(name, glGetShaderiv, glGetShaderInfoLog));
        complaint->text = (code == Shader::Piece::Vertex ? "vertex code: " : "fragment code: ") + complaint->text;
    }
    glAttachShader(program, name);
    glDeleteShader(name);
    return complaint;
}

/// A stage without code has no `main`, which only linking finds.
SourceLocation WhereLinkingFails(const Shader& shader) {
    if (shader.VertexCode.empty()) return shader.LineOf(Shader::Piece::Vertex, 1);
    if (shader.FragmentCode.empty()) return shader.LineOf(Shader::Piece::Fragment, 1);
    return shader.Source();
}

std::optional<ShaderComplaint> Build(const Shader& shader, GLuint program, const std::string& vertex,
                                     const std::string& fragment) {
    if (auto complaint = AttachStage(shader, program, GL_VERTEX_SHADER, vertex)) return complaint;
    if (auto complaint = AttachStage(shader, program, GL_FRAGMENT_SHADER, fragment)) return complaint;
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return std::nullopt;
    return ShaderComplaint{WhereLinkingFails(shader), ComplaintInLog(program, glGetProgramiv, glGetProgramInfoLog)};
}

struct Sources {
    std::string vertex, fragment;
};

Sources SourcesOf(const Shader& shader, const std::string& defines) {
    const std::string shared = Declarations(shader, defines);
    return {shared + std::string(VertexPrelude) + LinesFrom(VaryingsLine) + Varyings(shader, "out") +
                LinesFrom(CodeLine) + shader.VertexCode,
            shared + "out vec4 Result;\n" + LinesFrom(VaryingsLine) + Varyings(shader, "in") + LinesFrom(CodeLine) +
                shader.FragmentCode};
}

/// A context in which a program with no window compiles shaders: Mesa's, without a surface, drawing in software. It is
/// made once and kept, as the window's driver is, since Mesa keeps allocations in statics that would seem leaked once
/// it is unloaded.
class CompileContext {
public:
    static CompileContext& Get() {
        static CompileContext context;
        return context;
    }

    bool MakeCurrent() const {
        return m_context != EGL_NO_CONTEXT && eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }
    void Release() const { eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
    CompileContext() {
        const auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) return;
        m_display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) return;
        // With no surface, any kind of surface will do.
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(m_display, wanted, &config, 1, &found) || found < 1)
            return;
        const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, version);
    }

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
};

bool HasCurrentContext() { return glGetString(GL_VERSION) != nullptr; }

/// The names that the shader's code tests with "#ifdef", "#ifndef" or "defined(...)", one blank apart, but those that
/// content defines.
std::string DefinesAskedAfter(const Shader& shader, const std::set<std::string>& authored) {
    static const std::regex asked(R"(#\s*ifn?def\s+(\w+)|defined\s*\(\s*(\w+)\s*\))");
    std::set<std::string> names;
    for (const std::string* code : {&shader.VertexCode, &shader.FragmentCode}) {
        for (std::sregex_iterator match(code->begin(), code->end(), asked), end; match != end; ++match)
            names.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
    }
    std::string defines;
    for (const std::string& name : names) {
        if (!authored.contains(name)) defines += " " + name;
    }
    return defines;
}

WorldLocal<bool> toldOfNoCompiler;

}  // namespace

std::optional<ShaderComplaint> CompileForCheck(const Shader& shader, const std::set<std::string>& authored) {
    const bool own = !HasCurrentContext();
    if (own && !CompileContext::Get().MakeCurrent()) {
        if (!std::exchange(*toldOfNoCompiler, true))
            Log::Warning("Shaders are not compiled: there is no OpenGL ES 3 to do it");
        return std::nullopt;
    }
    // The engine adds defines of its own as it draws (the sea's quality, a grade's blend), so each shader is compiled
    // with none of them and with all it asks after: between the two, every line of it that the game compiles is.
    std::optional<ShaderComplaint> complaint;
    const std::string asked = DefinesAskedAfter(shader, authored);
    for (const std::string& defines : {std::string(), asked}) {
        const Sources sources = SourcesOf(shader, defines);
        const GLuint program = glCreateProgram();
        complaint = Build(shader, program, sources.vertex, sources.fragment);
        glDeleteProgram(program);
        if (complaint || asked.empty()) break;
    }
    if (own) CompileContext::Get().Release();
    return complaint;
}

Program::Program(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource)
    : m_name(glCreateProgram()) {
    if (const auto complaint = Build(shader, m_name, vertexSource, fragmentSource)) {
        Log::Error("{0}: the shader does not compile: {1}", complaint->where.ToString(), complaint->text);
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

    const Sources sources = SourcesOf(shader, defines);
    known = {&shader,
             &m_bySource.try_emplace(sources.vertex + sources.fragment, shader, sources.vertex, sources.fragment)
                  .first->second};
    return *known.program;
}

}  // namespace Engine
