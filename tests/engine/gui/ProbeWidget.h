#pragma once
// A widget that writes every slot call into a shared log ("press 3", "alpha 5", ...) and
// answers each input slot as told: with no record (the default) or with its record carrying a
// chosen code. The walk tests build trees of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace guitest {

class ProbeWidget : public ZEM::ZC_GUI_OBJECT {
public:
    static constexpr int SILENT = -1;

    ProbeWidget(int id, std::vector<std::string>* log) : ZC_GUI_OBJECT(id), log(log) {}

    ZEM::ZS_GUI_EVENT* update() override { return answer("update", updateCode); }
    void draw() override { note("draw"); }
    ZEM::ZS_GUI_EVENT* onRelease() override { return answer("release", releaseCode); }
    ZEM::ZS_GUI_EVENT* onPress() override { return answer("press", pressCode); }
    ZEM::ZS_GUI_EVENT* onMove() override { return answer("move", moveCode); }
    std::uintptr_t textureKey() override {
        ++keyReads;
        return key;
    }
    void loadResources() override { note("load"); }
    void unloadResources() override { note("unload"); }
    void onAlphaChanged(float) override { note("alpha"); }

    // Adds a probe child with `id` and returns it.
    ProbeWidget* add(int id) {
        auto* child = new ProbeWidget(id, log);
        addChild(child);
        return child;
    }

    std::vector<std::string>* log;
    int updateCode = SILENT, releaseCode = SILENT, pressCode = SILENT, moveCode = SILENT;
    std::uintptr_t key = 0;
    int keyReads = 0;  // calls of textureKey

private:
    void note(const char* what) { log->push_back(std::string(what) + " " + std::to_string(event.id)); }
    ZEM::ZS_GUI_EVENT* answer(const char* what, int code) {
        note(what);
        if (code == SILENT) return nullptr;
        event.code = code;
        return &event;
    }
};

}  // namespace guitest
