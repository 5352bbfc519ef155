// Building the named shader programs from the text files under "Graphics/GLSL/".
#pragma once

#include <GL/glew.h>

#include <string>

// Builds a program from two files and stores it in the program table under
// its name. A stage that fails to compile or a program that fails to link
// prints its log, is deleted with its shaders and leaves no entry.
void LoadShaderProgram(std::string name, std::string vertexFile, std::string fragmentFile);
// The whole text of "Graphics/GLSL/<file>", or "" with a message when missing.
std::string ReadShaderSource(const std::string& file);
bool CheckShaderCompiled(GLuint shader);
// A shader's or program's info log as a string ("" when the driver has none).
// The program queries have the same shape as the shader ones.
std::string FetchInfoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog);
bool CheckProgramLinked(GLuint program);
