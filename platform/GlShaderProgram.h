#pragma once
// Compiles and links a GL program from vertex and fragment sources given in parts (a version
// line, optional defines, the body), which glShaderSource joins. The GL context must be current.
#include <initializer_list>

namespace plat {

// The program's name, or 0 when a stage does not compile or the program does not link (the
// log goes to stderr, prefixed by `who`).
unsigned linkGlProgram(std::initializer_list<const char*> vertexParts,
                       std::initializer_list<const char*> fragmentParts, const char* who);

}  // namespace plat
