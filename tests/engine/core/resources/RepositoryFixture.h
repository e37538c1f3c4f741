#pragma once
// A repository over a fresh Resources folder of the test's own, installed as gRepository, with
// a test double for the renderer's textures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/resources/ZITextureMaker.h"
#include "tests/engine/core/ContentFixtures.h"

namespace contentfix {

// The double's textures hold the image bytes; the pointers handed out are these records (the
// real texture record belongs to the renderer). Bytes not starting with "IMG" give the default.
struct FakeTexture {
    std::string bytes;
};

class FakeTextureMaker : public ZITextureMaker {
public:
    ZEM::ZS_TEXTURE* defaultTexture() override { return asTexture(&mDefault); }
    ZEM::ZS_TEXTURE* textureFromMemory(const void* data, std::size_t size) override;
    void releaseTexture(ZEM::ZS_TEXTURE* texture) override;
    static ZEM::ZS_TEXTURE* asTexture(FakeTexture* t) { return reinterpret_cast<ZEM::ZS_TEXTURE*>(t); }
    static const FakeTexture* fromTexture(const ZEM::ZS_TEXTURE* t) { return reinterpret_cast<const FakeTexture*>(t); }
    int made = 0;
    int released = 0;
    std::vector<std::unique_ptr<FakeTexture>> live;

private:
    FakeTexture mDefault;
};

class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The test's own Resources folder, made by SetUp.
    fs::path resources;
    ZCRepository repository;
    FakeTextureMaker textures;
};

}  // namespace contentfix
