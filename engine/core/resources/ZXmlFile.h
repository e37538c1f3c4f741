#pragma once
// Saving the files the program writes for the user (players.xml, the user copy of game.xml), so
// that a crash, a full disk or a power cut never leaves a broken file where a good one was.
#include <string>

#include <pugixml.hpp>

// Writes `document` to `path` in pugixml's default format, indented with one tab per level, as
// UTF-8, through plat::replaceFile: the old file is replaced in one step and kept as path + ".bak".
// A failure leaves the old file as it was, is reported on stderr and answers false, with the
// system's error number in `errorCode` when given.
bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode = nullptr);
