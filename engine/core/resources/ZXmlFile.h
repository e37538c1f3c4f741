#pragma once
// Saving the files the program writes for the user (players.xml, the user copy of game.xml), so
// that a crash, a full disk or a power cut never leaves a broken file where a good one was.
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZSWrittenText.h"

// Reads `path` into `document` when it is a regular file (a FIFO, a folder or a device is never
// waited on nor read, plat::readRegularFile) that parses and has a root element.
bool loadXmlFile(pugi::xml_document& document, const std::string& path);

// Writes `document` to `path` in pugixml's default format, indented with one tab per level, as
// UTF-8, through plat::replaceFile: the old file is replaced in one step and kept as path + ".bak".
// A failure leaves the old file as it was, is reported on stderr and answers false, with the
// system's error number in `errorCode` when given.
// With `written` (the caller's record of its last write to `path`), a text that is the one
// written last, to a file that still holds those bytes, is not written again (true): a save with
// nothing new neither wears the disk nor turns the previous file's backup into a copy of this
// one. A file cut, changed, replaced or removed since is written again, with the usual backup.
bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode = nullptr,
                 ZSWrittenText* written = nullptr);
