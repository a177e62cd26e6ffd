#include "platform/render/gl/gl_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include <GLES2/gl2.h>

namespace tf {
namespace {

constexpr std::string_view kVertexCode = R"(
uniform mat4 worldToClip;
attribute vec3 vertexPosition;
attribute vec2 vertexUv;
attribute vec4 vertexColor;
varying vec2 uv;
varying vec4 tint;

void main() {
    gl_Position = worldToClip * vec4(vertexPosition, 1.0);
    uv = vertexUv;
    tint = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
})";

// The bias keeps the full-size picture in use down to half its size, where a smaller copy would look blurred.
constexpr std::string_view kFragmentPrelude = R"(
precision highp float;
uniform sampler2D picture;
uniform vec4 uvExtent;
varying vec2 uv;
varying vec4 tint;

vec4 Sample(vec2 at) { return texture2D(picture, vec2(at.x, 1.0 - at.y), -0.7); }
vec2 Place() { return (uv - uvExtent.xy) / max(uvExtent.zw, 1e-6); }
vec4 Shade(vec4 color);
void main() { gl_FragColor = Shade(Sample(uv) * tint); }
#line 1
)";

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
    complaints += Attach(name_, GL_FRAGMENT_SHADER, std::string(kFragmentPrelude).append(code));
    glBindAttribLocation(name_, kPosition, "vertexPosition");
    glBindAttribLocation(name_, kUv, "vertexUv");
    glBindAttribLocation(name_, kColor, "vertexColor");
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
