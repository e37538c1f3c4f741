#pragma once
// A line (or lines) of wide text drawn with a bitmap font, anchored at the widget's position by
// the font's alignment. Built from a GUI description its text is a string-table key until the
// holder localises it; the game rewrites labels at run time with setText. The text is always
// drawn as it stands, never read as a format. It takes no input.
#include <cstdint>
#include <string>

#include "engine/graphics/fonts/ZCFont.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_WLABEL : public ZC_GUI_OBJECT {
public:
    ZC_GUI_WLABEL(int id, const std::string& fontDescriptionName, const std::string& fontTextureName,
                  const std::wstring& text);
    ~ZC_GUI_WLABEL() override;

    // The text, when visible.
    void draw() override;
    // The first load reads the font description and takes the page texture; without a
    // description the label stays unloaded (said on stderr, once per file and run) and the next
    // load tries again. Later loads take the texture again after an unload.
    void loadResources() override;
    void unloadResources() override;
    // The text colour keeps its red, green and blue and takes the alpha.
    void onAlphaChanged(float alpha) override;

    // The text from UTF-8, with room made in the font for its length.
    void setText(const std::string& utf8);

    std::wstring text;
    // Drawn on a transform of its own (drawing moves it to the anchor), a child of the widget's.
    ZCFont font;
    std::string fontDescriptionName;
    std::string fontTextureName;
    std::uint32_t lineHeightOverride = 0;  // 0: the description's line height
    // The widest the text may be drawn, in pixels (0: no limit): a wider text is drawn smaller
    // about its anchor, so a figure of any size stays inside its panel.
    float maxWidth = 0.0f;
    bool loaded = false;
};

}  // namespace ZEM
