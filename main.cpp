// The `nonogram` executable: everything lives in the engine and game libraries.
#include "engine/frame/AppFrame.h"

int main(int argc, char** argv) { return processExitStatus(engineMain(argc, argv)); }
