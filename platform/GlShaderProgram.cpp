/*
 * Both stages are compiled before either result is looked at, so faults in the vertex and the
 * fragment source are reported in one run; linking is tried only when both gave a shader.
 */
#include "platform/GlShaderProgram.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <vector>

namespace plat {

namespace {

GLuint compileStage(GLenum kind, std::initializer_list<const char*> parts, const char* who) {
    const std::vector<const char*> sources(parts);
    GLuint shader = glCreateShader(kind);
    // With no length array, GL reads each part up to its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "%s shader: %s\n", who, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned linkGlProgram(std::initializer_list<const char*> vertexParts,
                       std::initializer_list<const char*> fragmentParts, const char* who) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertexParts, who);
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentParts, who);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::fprintf(stderr, "%s: the shader program does not link\n", who);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked for deletion and goes with the program;
    // otherwise it is freed here, including the stage that compiled when the other did not.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace plat
