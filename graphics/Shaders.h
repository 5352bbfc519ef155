// Building the named shader programs from the text files under "Graphics/GLSL/".
#pragma once

#include <GL/glew.h>

#include <string>

// Builds a program from two files and stores it in the program table under
// its name (before linking, so a program that fails to link stays stored).
void LoadShaderProgram(std::string name, std::string vertexFile, std::string fragmentFile);
// The whole text of "Graphics/GLSL/<file>", or "" with a message when missing.
std::string ReadShaderSource(const std::string& file);
bool CheckShaderCompiled(GLuint shader);
bool CheckProgramLinked(GLuint program);
