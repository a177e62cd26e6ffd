#include "platform/render/gl/gl_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "platform/render/draw_list.h"

namespace tf {
namespace {

constexpr std::string_view kVertexCode = R"(
uniform mat4 worldToClip;
attribute vec3 vertexPosition;
attribute vec2 vertexUv;
attribute vec4 vertexColor;
attribute vec2 vertexPaint;
varying vec2 uv;
varying vec4 tint;
varying vec2 paint;

void main() {
    gl_Position = worldToClip * vec4(vertexPosition, 1.0);
    uv = vertexUv;
    tint = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    paint = vertexPaint;
})";

// ES 2 indexes samplers by constants only, hence a branch for each unit. All vertices of a triangle choose the same
// unit, so neighbouring pixels take the same branch and the choice of the texture's smaller copy stays sound.
std::string SampleCode() {
    std::string code = "vec4 Sample(vec2 at) {\n    vec2 flipped = vec2(at.x, 1.0 - at.y);\n";
    for (size_t unit = 0; unit + 1 < DrawList::kTexturesPerBatch; ++unit) {
        code += fmt::format("    if (paint.x < {}.5) return Pick(picture{}, flipped);\n", unit, unit);
    }
    return code + fmt::format("    return Pick(picture{}, flipped);\n}}\n", DrawList::kTexturesPerBatch - 1);
}

// The bias keeps the full-size picture in use down to half its size, where a smaller copy would look blurred. An
// additive vertex gives alpha 0, which the blending turns into adding its light.
std::string FragmentPrelude() {
    std::string code = "precision highp float;\n";
    for (size_t unit = 0; unit < DrawList::kTexturesPerBatch; ++unit) {
        code += fmt::format("uniform sampler2D picture{};\n", unit);
    }
    return code + R"(uniform vec4 uvExtent;
varying vec2 uv;
varying vec4 tint;
varying vec2 paint;

vec4 Pick(sampler2D picture, vec2 at) { return texture2D(picture, at, -0.7); }
)" + SampleCode() +
           R"(vec2 Place() { return (uv - uvExtent.xy) / max(uvExtent.zw, 1e-6); }
vec4 Shade(vec4 color);
void main() {
    vec4 color = Shade(Sample(uv) * tint);
    gl_FragColor = vec4(color.rgb, color.a * (1.0 - paint.y));
}
#line 1
)";
}

using Message = std::array<char, 1024>;

// Returns the compiler's complaint, if it has one.
std::string Attach(GLuint program, GLenum stage, const std::string& code) {
    const GLuint shader = glCreateShader(stage);
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    Message message{};
    if (!compiled) glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lasts as long as the program.
    return message.data();
}

}  // namespace

GlProgram::GlProgram(std::string_view code) : name_(glCreateProgram()) {
    std::string complaints = Attach(name_, GL_VERTEX_SHADER, std::string(kVertexCode));
    static const std::string prelude = FragmentPrelude();
    complaints += Attach(name_, GL_FRAGMENT_SHADER, prelude + std::string(code));
    glBindAttribLocation(name_, kPosition, "vertexPosition");
    glBindAttribLocation(name_, kUv, "vertexUv");
    glBindAttribLocation(name_, kColor, "vertexColor");
    glBindAttribLocation(name_, kPaint, "vertexPaint");
    glLinkProgram(name_);

    GLint linked = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (!linked) {
        Message message{};
        glGetProgramInfoLog(name_, message.size(), nullptr, message.data());
        glDeleteProgram(name_);
        throw std::runtime_error(complaints + message.data());
    }
    worldToClip_ = glGetUniformLocation(name_, "worldToClip");
    glUseProgram(name_);
    for (size_t unit = 0; unit < DrawList::kTexturesPerBatch; ++unit) {
        glUniform1i(glGetUniformLocation(name_, fmt::format("picture{}", unit).c_str()), static_cast<GLint>(unit));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(name_);
}

void GlProgram::Use(const Mat4& worldToClip) const {
    glUseProgram(name_);
    glUniformMatrix4fv(worldToClip_, 1, GL_FALSE, &worldToClip[0][0]);
}

void GlProgram::SetProperties(const Material& material, const Rect& uvExtent) const {
    // Every uniform is set, or one that this material leaves out would keep the value of the last material drawn.
    GLint count = 0;
    glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        Message name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name_, i, name.size(), nullptr, &size, &type, name.data());
        const GLint location = glGetUniformLocation(name_, name.data());
        if (type == GL_FLOAT) {
            glUniform1f(location, material.GetFloat(name.data()));
        } else if (type == GL_FLOAT_VEC4) {
            const Color color = material.GetColor(name.data());
            glUniform4f(location, color.r, color.g, color.b, color.a);
        }
    }
    glUniform4f(glGetUniformLocation(name_, "uvExtent"), uvExtent.x, uvExtent.y, uvExtent.width, uvExtent.height);
}

}  // namespace tf
