#pragma once
// For the content loaders whose missing or broken file is fatal: the load of each named file
// ends the process through fatalLoadError (exit code -1, seen as 255).
#include <gtest/gtest.h>

#include <initializer_list>

namespace gdtest {

// `Loader` is default-constructed in the dying child and asked to load(name).
template <class Loader>
void expectFatalLoads(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        EXPECT_EXIT(
            {
                Loader loader;
                loader.load(name);
            },
            ::testing::ExitedWithCode(255), "")
            << name;
    }
}

}  // namespace gdtest
