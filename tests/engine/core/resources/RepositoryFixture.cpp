/*
 * Gives each test a Resources folder named after its suite and test, publishes the fixture's
 * repository and texture double through the globals, and withdraws both afterwards.
 */
#include "tests/engine/core/resources/RepositoryFixture.h"

#include <algorithm>

namespace contentfix {

ZEM::ZS_TEXTURE* FakeTextureMaker::textureFromMemory(const void* data, std::size_t size) {
    std::string bytes(static_cast<const char*>(data), size);
    if (bytes.rfind("IMG", 0) != 0) return defaultTexture();
    live.push_back(std::make_unique<FakeTexture>(FakeTexture{bytes}));
    ++made;
    return asTexture(live.back().get());
}

void FakeTextureMaker::releaseTexture(ZEM::ZS_TEXTURE* texture) {
    auto it = std::find_if(live.begin(), live.end(), [&](const auto& t) { return asTexture(t.get()) == texture; });
    if (it == live.end()) return;
    live.erase(it);
    ++released;
}

void RepositoryTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    resources = freshResources(std::string(info->test_suite_name()) + "-" + info->name());
    gRepository = &repository;
    ZITextureMaker::install(&textures);
}

void RepositoryTest::TearDown() {
    // Has to come before the globals are cleared: with gRepository null, collectResources()
    // returns 0 and the textures would not come back to the double.
    collectResources();
    gRepository = nullptr;
    ZITextureMaker::install(nullptr);
}

}  // namespace contentfix
