#pragma once
// Saving the files the program writes for the user (players.xml, the user copy of game.xml), so
// that a crash, a full disk or a power cut never leaves a broken file where a good one was.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZSWrittenText.h"

// The largest players.xml or user game.xml that is read: a players.xml of several hundred
// thousand players is well below it. A larger file is none the game wrote, and reading it would
// cost its size in memory.
constexpr std::size_t kSavedFileLimit = std::size_t{256} << 20;

// Reads `path` into `document` when it is a regular file (a FIFO, a folder or a device is never
// waited on nor read, plat::readRegularFile) of at most `maxBytes` (a larger one is not read)
// that parses and has a root element.
bool loadXmlFile(pugi::xml_document& document, const std::string& path, std::size_t maxBytes = kSavedFileLimit);

// Writes `document` to `path` in pugixml's default format, indented with one tab per level, as
// UTF-8, through plat::replaceFile: the old file is replaced in one step and kept as path + ".bak".
// A failure leaves the old file as it was, is reported on stderr and answers false, with the
// system's error number in `errorCode` and, when a folder stands in the way of the file
// (EISDIR), its path in `inTheWay`, when given.
// A text that the file at `path` already holds byte for byte is not written again (true): a save
// with nothing new neither wears the disk nor turns the previous file's backup into a copy of
// this one, and cannot fail. A file of another size is not read to find that out. A file cut,
// changed, replaced or removed since is written again, with the usual backup. `written`, when
// given, records the text this save meant to write.
bool saveXmlFile(const pugi::xml_document& document, const std::string& path, int* errorCode = nullptr,
                 ZSWrittenText* written = nullptr, std::string* inTheWay = nullptr);
