#pragma once
// How the sound bank gets the stream of a resource reference and gives it back.
//
// Stand-in until the resource repository is in the engine: it reads the file below
// "Resources" in the current folder itself (a reference is "group-path entry-name", or just a
// file name of the main folder) and counts references per file. Once the repository exists,
// these two functions become its lookup (find the entry, make its sound stream, count it) and
// nothing else changes.
#include <string>

class ZCSoundStream;

// The stream of the Ogg file `reference` names, with one more reference held; null when the
// file is missing or does not decode.
ZCSoundStream* acquireSoundStream(const std::string& reference, int bufferCount, bool streamed);
// Gives back one reference to a stream acquireSoundStream answered.
void releaseSoundStream(ZCSoundStream* stream);
