// Shader sources are data files; each program is compiled and linked once at
// start-up and kept in the program table by name.
#include "graphics/Shaders.h"

#include "graphics/Graphics.h"
#include "graphics/RendererState.h"

#include "core/BoundedFile.h"

#include <cstdio>
#include <vector>

namespace {

const char* const ShaderDirectory = "Graphics/GLSL/";

// Compiles one stage; returns 0 (and prints the log) when it fails.
GLuint CompileShader(GLenum stage, const std::string& file)
{
    const std::string source = ReadShaderSource(file);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    if (!CheckShaderCompiled(shader)) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string FetchInfoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // One byte more than the driver asks for, all zero: an empty or
    // unterminated log still reads as a proper string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    getLog(object, static_cast<GLsizei>(log.size() - 1), nullptr, log.data());
    log.back() = '\0';
    return std::string(log.data());
}

std::string ReadShaderSource(const std::string& file)
{
    std::string source;
    const DataFileRead result = ReadDataFile(ShaderDirectory + file, source);
    if (result == DataFileRead::Ok)
        return source;
    ReportDataFileRead(ShaderDirectory + file, result);
    std::printf("Could not open file %s\n", file.c_str());
    return std::string();
}

bool CheckShaderCompiled(GLuint shader)
{
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    const std::string log = FetchInfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    std::printf("Loading Shader Error. %s\n", log.c_str());
    return false;
}

bool CheckProgramLinked(GLuint program)
{
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    const std::string log = FetchInfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    std::printf("Linking Shader Error. %s\n", log.c_str());
    return false;
}

void LoadShaderProgram(std::string name, std::string vertexFile, std::string fragmentFile)
{
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, vertexFile);
    if (vertexShader == 0)
        return;
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, fragmentFile);
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        return;
    }

    const GLuint program = glCreateProgram();
    glAttachShader(program, fragmentShader);
    glAttachShader(program, vertexShader);
    glLinkProgram(program);
    // Linked or not, the shaders are no longer needed; a program that did not
    // link goes too, and its name then selects no program.
    glDeleteShader(fragmentShader);
    glDeleteShader(vertexShader);
    if (!CheckProgramLinked(program)) {
        glDeleteProgram(program);
        Renderer().programs.erase(name);
        return;
    }
    Renderer().programs[name] = program;
}
