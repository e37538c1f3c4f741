#pragma once
// Pack folders written for real below a fresh Resources folder of the test's own, which is
// made the current directory and mounted through a repository installed as gRepository.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"

namespace packfix {

namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text);

struct PackSpec {
    std::string folder;
    std::vector<std::string> levelFiles;  // written in this order, so listing order must sort
    int pageItems = -1;                    // items in pages.xml; -1: one per level file
    std::string itemProperties = {};       // "param" elements of the pack item file
};

class PackFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes D/<level files>, D/main/pack.xml and D/main/pages.xml.
    void writePack(const PackSpec& spec);

    fs::path resources;
    ZCRepository repository;
};

}  // namespace packfix
