// The `nonogram` executable: everything lives in the engine and game libraries.
int main() { return 0; }
