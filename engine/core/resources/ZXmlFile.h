#pragma once
// Saving the files the program writes for the user (players.xml, the user copy of game.xml), so
// that a crash, a full disk, a power cut or memory running out never leaves a broken file where a
// good one was.
#include <cstddef>
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZSWrittenText.h"

class ZCXmlTextWriter;

// The largest players.xml or user game.xml that is read: a players.xml of several hundred
// thousand players is well below it. A larger file is none the game wrote, and reading it would
// cost its size in memory.
constexpr std::size_t kSavedFileLimit = std::size_t{256} << 20;

// Reads `path` into `document` when it is a regular file (a FIFO, a folder or a device is never
// waited on nor read, plat::readRegularFile) of at most `maxBytes` (a larger one is not read)
// that parses and has a root element. When not, `errorCode`, when given, says why: the system's
// error number of the open or the read (EACCES, EINVAL for what is no regular file, EFBIG for a
// file too large, ENOENT), or 0 for bytes that are no XML document.
// Memory running out while the file is read or parsed throws std::bad_alloc: a file too large
// for the memory the process has is not a damaged one.
bool loadXmlFile(pugi::xml_document& document, const std::string& path, std::size_t maxBytes = kSavedFileLimit,
                 int* errorCode = nullptr);

// Fills a new document with what a save writes.
using ZXmlBuilder = std::function<void(pugi::xml_document& document)>;

// Writes the document `build` makes to `path` in pugixml's default format, indented with one tab
// per level, as UTF-8, through plat::replaceFile: the old file is replaced in one step and kept
// as path + ".bak". The text is known whole before anything is written: when memory runs out
// while the document or its text is made (std::bad_alloc, or a node or value pugixml could not
// allocate), nothing is written, ENOMEM is the error. A failure leaves the old file and its
// backup as they were, is reported on stderr and answers false, with the system's error number in
// `errorCode` and, when a folder stands in the way of the file (EISDIR), its path in `inTheWay`,
// when given.
// A text that the file at `path` already holds byte for byte is not written again (true): a save
// with nothing new neither wears the disk nor turns the previous file's backup into a copy of
// this one, and cannot fail. A file of another size is not read to find that out. A file cut,
// changed, replaced or removed since is written again, with the usual backup. `written`, when
// given, records the text this save meant to write (unknown when it could not be made).
bool saveXmlFile(const ZXmlBuilder& build, const std::string& path, int* errorCode = nullptr,
                 ZSWrittenText* written = nullptr, std::string* inTheWay = nullptr);
// The same with the text collected by `writer` (a test's, to fail part way).
bool saveXmlFile(const ZXmlBuilder& build, ZCXmlTextWriter& writer, const std::string& path, int* errorCode = nullptr,
                 ZSWrittenText* written = nullptr, std::string* inTheWay = nullptr);
