/*
 * Builds a widget tree from XML by recursion. createGuiObject picks a builder by element name; the
 * builder checks what it requires, constructs the widget and hands it to applyGuiCommonKeys, which
 * calls createGuiObject again for the children under CONTEXT. Thread-local counters follow that
 * recursion to limit its depth and to keep the report to one per description. Several builders set
 * more keys after the common ones, so the order of steps inside a builder matters.
 * localizeGuiLabels is a separate walk over a finished tree.
 */
#include "engine/gui/factory/GuiFactory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/core/resources/ZCRepository.h"

#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/GuiValueReaders.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/widgets/ZC_GUI_PANEL.h"
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"
#include "engine/gui/widgets/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/widgets/ZC_GUI_SLIDER13.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"

using namespace ZEM;

namespace {

// Only `name` is raised to capitals, so `wanted` must already be written in them: "Image" matches
// "IMAGE". The last test needs both strings to end together, which keeps "PANEL" from matching
// "PANEL9".
bool sameName(const char* name, const char* wanted) {
    for (; *name != '\0' && *wanted != '\0'; ++name, ++wanted)
        if (std::toupper(static_cast<unsigned char>(*name)) != *wanted) return false;
    return *name == '\0' && *wanted == '\0';
}

// True when every named attribute is present (an empty value counts).
template <class... Names>
bool has(pugi::xml_node element, Names... names) {
    return (static_cast<bool>(element.attribute(names)) && ...);
}

// pugixml gives an empty string, not null, for an absent attribute, so the result can go straight
// to a reader or a std::string. The characters belong to the document and live no longer than it
// does.
const char* text(pugi::xml_node element, const char* name) { return element.attribute(name).value(); }
int id(pugi::xml_node element) { return readGuiInt(text(element, "ID")); }

// A closure holding the script text of the last child of SCRIPTS whose EVENT is `event` and
// whose text is not empty, with `widget` as its user word; `closure` keeps its old value
// without one.
void readScript(pugi::xml_node element, const char* event, ZC_GUI_OBJECT* widget, ZCCallback*& closure) {
    // Without a SCRIPTS child pugixml returns a null node, whose child range is empty, so the loop
    // does not run. EVENT is compared exactly, unlike the element names.
    for (pugi::xml_node script : element.child("SCRIPTS").children()) {
        if (std::string(script.attribute("EVENT").value()) != event) continue;
        const std::string body = script.child_value();
        if (body.empty()) continue;
        // Frees the closure of an earlier match, so that the last one wins without a leak; on a
        // null pointer the delete does nothing.
        delete closure;
        closure = new ZCCallback();
        closure->userWord = reinterpret_cast<ZCCallback::Word>(widget);
        closure->text = body;
    }
}

// The level of the widget being built on this thread (the loading thread builds windows while
// the main thread may build others), and whether the description being built was already
// reported as too deep.
thread_local int tDepth = 0;
// The number of GuiBuildScope objects open on this thread. Only the outermost one, which finds 0
// here, allows a new report.
thread_local int tScopes = 0;
thread_local bool tReported = false;

void reportTooDeep(pugi::xml_node element) {
    if (tReported) return;
    tReported = true;
    const std::string reference = xmlReferenceOf(element);
    std::fprintf(stderr, "%s: widgets nested deeper than %d levels; the deeper ones are left out\n",
                 reference.empty() ? "a GUI description" : describeResource(reference).c_str(), kMaxGuiDepth);
}

// Returns the widget under its own type, so a builder can go on with settings the base class does
// not have. The children under CONTEXT are already built and attached by then.
template <class W>
W* finish(W* widget, pugi::xml_node element) {
    applyGuiCommonKeys(widget, element);
    return widget;
}

}  // namespace

GuiBuildScope::GuiBuildScope() {
    // Nested scopes find a count above 0 and leave tReported alone; otherwise each child element
    // would clear it, and one deep description could be reported many times.
    if (tScopes++ == 0) tReported = false;
}

GuiBuildScope::~GuiBuildScope() { --tScopes; }

ZC_GUI_OBJECT* createGuiObject(pugi::xml_node element) {
    // Comments and plain text between elements are nodes too, and a null node also ends here.
    if (element.type() != pugi::node_element) return nullptr;
    // Opened before the depth test, because reportTooDeep relies on tReported belonging to the
    // current description.
    const GuiBuildScope scope;
    // tDepth counts the enclosing widgets still being built. A top-level widget finds 0, level 64
    // finds 63 and is built, and level 65 finds 64 and is left out.
    if (tDepth >= kMaxGuiDepth) {
        reportTooDeep(element);
        return nullptr;
    }
    // The destructor lowers the level on every way out, an exception from a builder included, so
    // later builds on this thread start from the right depth.
    struct Level {
        Level() { ++tDepth; }
        ~Level() { --tDepth; }
    } level;
    using Builder = ZC_GUI_OBJECT* (*)(pugi::xml_node);
    // The names must stay in capitals, as sameName requires. Their order does not affect the
    // result, since only whole names match.
    static const std::pair<const char*, Builder> kBuilders[] = {
        {"WLABEL", buildGuiWLabel},           {"IMAGE", buildGuiImage},
        {"BUTTON5", buildGuiButton5},         {"PANEL", buildGuiPanel},
        {"PANEL9", buildGuiPanel9},           {"CHECKBOX", buildGuiCheckbox5},
        {"CHECKBOX_IOS", buildGuiCheckboxIos}, {"LINEBOX", buildGuiLinebox},
        {"LISTBOX", buildGuiListbox},         {"PROGRESS_BAR", buildGuiProgressBar},
        {"SLIDER13", buildGuiSlider13},       {"SIMPLESLIDER", buildGuiSimpleSlider},
        {"PAGE_NUMBER", buildGuiPageNumber},
    };
    for (const auto& [name, build] : kBuilders)
        if (sameName(element.name(), name)) return build(element);
    return nullptr;
}

ZC_GUI_OBJECT* buildGuiWLabel(pugi::xml_node e) {
    if (!has(e, "ID", "FONT", "FONT_TEXTURE")) return nullptr;
    auto* label = new ZC_GUI_WLABEL(id(e), text(e, "FONT"), text(e, "FONT_TEXTURE"), utf8ToWide(text(e, "TEXT")));
    if (has(e, "LINE_HEIGHT")) label->lineHeightOverride = readGuiUInt(text(e, "LINE_HEIGHT"));
    // A negative width is raised to 0: -50 gives 0.
    if (has(e, "MAX_WIDTH")) label->maxWidth = std::max(0.0f, readGuiFloat(text(e, "MAX_WIDTH")));
    if (has(e, "HOT_SPOT")) label->font.setAlignment(readGuiInt(text(e, "HOT_SPOT")));
    if (has(e, "FONT_COLOR")) label->font.setColor(readGuiHexColor(text(e, "FONT_COLOR")));
    return finish(label, e);
}

ZC_GUI_OBJECT* buildGuiImage(pugi::xml_node e) {
    if (!has(e, "ID")) return nullptr;
    return finish(new ZC_GUI_IMAGE(e), e);
}

ZC_GUI_OBJECT* buildGuiButton5(pugi::xml_node e) {
    if (!has(e, "ID", "TEXTURE")) return nullptr;
    auto* button = finish(new ZC_GUI_BUTTON5(id(e), text(e, "TEXTURE")), e);
    // The common keys have already passed ENABLE to setEnabled; the button's own state is set as
    // well, after them.
    if (has(e, "ENABLE") && !readGuiBool(text(e, "ENABLE"))) button->setState(ZC_GUI_BUTTON5::DISABLED);
    return button;
}

ZC_GUI_OBJECT* buildGuiPanel(pugi::xml_node e) {
    if (!has(e, "ID", "TEXTURE")) return nullptr;
    auto* panel = new ZC_GUI_PANEL(id(e), text(e, "TEXTURE"));
    if (has(e, "MOVABLE")) panel->input.movable = readGuiBool(text(e, "MOVABLE"));
    finish(panel, e);
    readScript(e, "GRAB", panel, panel->input.dragClosure);
    return panel;
}

ZC_GUI_OBJECT* buildGuiPanel9(pugi::xml_node e) {
    if (!has(e, "ID")) return nullptr;
    // The order fixes the index of each part: three times the first number less one, plus the
    // second less one, so TX_2_3 is 1 * 3 + 2 = 5. An absent attribute leaves an empty name in its
    // place and does not stop the build.
    static const char* const kParts[ZC_GUI_PANEL9::PART_COUNT] = {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2",
                                                                  "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    std::array<std::string, ZC_GUI_PANEL9::PART_COUNT> names;
    for (int i = 0; i < ZC_GUI_PANEL9::PART_COUNT; ++i) names[i] = text(e, kParts[i]);
    auto* panel = new ZC_GUI_PANEL9(id(e), names);
    if (has(e, "MOVABLE")) panel->input.movable = readGuiBool(text(e, "MOVABLE"));
    return finish(panel, e);
}

ZC_GUI_OBJECT* buildGuiCheckbox5(pugi::xml_node e) {
    if (!has(e, "ID", "TEXTURE")) return nullptr;
    return finish(new ZC_GUI_CHECKBOX5(id(e), text(e, "TEXTURE")), e);
}

ZC_GUI_OBJECT* buildGuiCheckboxIos(pugi::xml_node e) {
    if (!has(e, "ID", "TX_PANEL", "TX_BTN")) return nullptr;
    return finish(new ZC_GUI_CHECKBOX_IOS(id(e), text(e, "TX_PANEL"), text(e, "TX_BTN")), e);
}

ZC_GUI_OBJECT* buildGuiLinebox(pugi::xml_node e) {
    if (!has(e, "ID", "TEXTURE", "FONT", "FONT_TEXTURE")) return nullptr;
    auto* box = finish(new ZC_GUI_LINEBOX(id(e), text(e, "TEXTURE"), text(e, "FONT_TEXTURE"), text(e, "FONT")), e);
    if (has(e, "MAXLEN")) {
        // 0 stands for no limit. A negative number wraps in the unsigned type, -1 becoming
        // 4294967295.
        const std::uint32_t limit = static_cast<std::uint32_t>(readGuiInt(text(e, "MAXLEN")));
        box->characterLimit = limit != 0 ? limit : ZC_GUI_LINEBOX::UNLIMITED_CHARACTERS;
    }
    if (has(e, "MAXLENPIX")) {
        const std::int32_t limit = readGuiInt(text(e, "MAXLENPIX"));
        box->pixelLimit = limit != 0 ? limit : ZC_GUI_LINEBOX::UNLIMITED_PIXELS;
    }
    // One character per byte, as the description gives it: only ASCII comes out as written.
    for (const char* c = text(e, "TEXT"); *c != '\0'; ++c)
        box->editText.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    // The timer is set along with the period, so the first blink also lasts the new time.
    if (has(e, "CARRY_BLINK_TIME")) box->blinkTime = box->blinkTimer = readGuiFloat(text(e, "CARRY_BLINK_TIME"));
    if (has(e, "FONT_COLOR")) box->textColor = readGuiArgb(text(e, "FONT_COLOR"), box->textColor);
    if (has(e, "ALIGNMENT")) {
        const std::string alignment = text(e, "ALIGNMENT");
        // Compared exactly; every other word, "right" in small letters included, gives left
        // alignment.
        box->alignment = alignment == "RIGHT"    ? ZC_GUI_LINEBOX::ALIGN_RIGHT
                         : alignment == "CENTER" ? ZC_GUI_LINEBOX::ALIGN_CENTRE
                                                 : ZC_GUI_LINEBOX::ALIGN_LEFT;
    }
    float insets[4];
    // The array is not initialised, so the insets are applied only when the reader reports
    // success.
    if (readGuiFloats(e.child("INPUT_AREA").child_value(), insets, 4))
        box->setInsets(insets[0], insets[1], insets[2], insets[3]);
    return box;
}

ZC_GUI_OBJECT* buildGuiListbox(pugi::xml_node e) {
    if (!has(e, "ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE")) return nullptr;
    const float distance = has(e, "SLIDER_BTN_DIST") ? readGuiFloat(text(e, "SLIDER_BTN_DIST")) : 1.5f;
    auto* list = finish(new ZC_GUI_LISTBOX(id(e), text(e, "LIST_TEXTURE"), text(e, "PANEL_TEXTURE"),
                                           text(e, "SLIDER12_TEXTURE"), text(e, "FONT_TEXTURE"), text(e, "FONT"),
                                           distance),
                        e);
    // Every child element is a row whatever its name; the type test keeps comments and stray text
    // from adding rows.
    for (pugi::xml_node item : e.child("ITEMS").children())
        if (item.type() == pugi::node_element) list->addRow(item.child_value());
    if (has(e, "VISIBLE_COUNT")) list->setShownRows(readGuiUInt(text(e, "VISIBLE_COUNT")));
    if (has(e, "LEFT_MARGIN")) list->leftMargin = readGuiInt(text(e, "LEFT_MARGIN"));
    if (has(e, "UPPER_MARGIN")) list->upperMargin = readGuiInt(text(e, "UPPER_MARGIN"));
    // Done before FONT_SELECTED_COLOR, so that key has the last word on the selected colour
    // whatever setColors changes.
    if (has(e, "FONT_COLOR")) list->setColors(readGuiArgb(text(e, "FONT_COLOR"), list->textColor));
    if (has(e, "FONT_SELECTED_COLOR"))
        list->selectedTextColor = readGuiArgb(text(e, "FONT_SELECTED_COLOR"), list->selectedTextColor);
    // SLIDER_DISTANCE is read by older descriptions and has no effect.
    if (has(e, "ROW_TEXTURE", "DRAW_COUNT")) list->setRowTexture(text(e, "ROW_TEXTURE"), readGuiInt(text(e, "DRAW_COUNT")));
    // Set after the rows of ITEMS, which are therefore added under the limit the list had before.
    if (has(e, "MAX_ROW")) list->rowLimit = readGuiUInt(text(e, "MAX_ROW"));
    return list;
}

ZC_GUI_OBJECT* buildGuiProgressBar(pugi::xml_node e) {
    auto* bar = new ZC_GUI_PROGRESS_BAR();
    // The bar reads its own required keys, so it must exist before they can be checked. Nothing
    // else holds it yet, and a failed load has to delete it here.
    if (!bar->load(e)) {
        delete bar;
        return nullptr;
    }
    return finish(bar, e);
}

ZC_GUI_OBJECT* buildGuiSlider13(pugi::xml_node e) {
    if (!has(e, "ID", "TEXTURE", "START", "END")) return nullptr;
    // An end without both numbers has no place: the slider is left out as if it had none.
    float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
    // Tested before the slider is allocated, so a refusal has nothing to free.
    if (!readGuiPair(text(e, "START"), sx, sy) || !readGuiPair(text(e, "END"), ex, ey)) return nullptr;
    // The fallback serves only an absent attribute; one that is present but empty still goes to
    // the reader.
    auto number = [&](const char* name, float fallback) { return has(e, name) ? readGuiFloat(text(e, name)) : fallback; };
    auto* slider = new ZC_GUI_SLIDER13(id(e), text(e, "TEXTURE"), number("BTN_DISTANCE", 1.5f), number("MIN", 0.0f),
                                       number("MAX", 100.0f), number("STEP", 5.0f), number("VALUE", 0.0f), sx, sy, ex,
                                       ey, number("RADIUS", 20.0f));
    finish(slider, e);
    // Attached last, so no value set while the slider is being built can run this script.
    readScript(e, "VALUE_CHANGED", slider, slider->changeClosure);
    return slider;
}

ZC_GUI_OBJECT* buildGuiSimpleSlider(pugi::xml_node e) {
    if (!has(e, "ID", "PROGRESS", "RUNNER")) return nullptr;
    return finish(new ZC_GUI_SIMPLE_SLIDER(id(e), text(e, "PROGRESS"), text(e, "RUNNER")), e);
}

ZC_GUI_OBJECT* buildGuiPageNumber(pugi::xml_node e) {
    if (!has(e, "ID")) return nullptr;
    return finish(new ZCGUI_PageNumber(e), e);
}

void applyGuiCommonKeys(ZC_GUI_OBJECT* widget, pugi::xml_node e) {
    if (widget == nullptr) return;
    if (has(e, "ENABLE")) widget->setEnabled(readGuiBool(text(e, "ENABLE")));
    // Runs before CONTEXT is read, so this call does not reach the children built below; their own
    // VISIBLE keys are applied to them.
    if (has(e, "VISIBLE")) widget->setVisible(readGuiBool(text(e, "VISIBLE")));
    if (pugi::xml_node transform = e.child("TRANSFORM")) widget->transform->parse(transform.child_value());
    if (pugi::xml_node size = e.child("SIZE")) {
        // Zeroed so that a SIZE without readable numbers cannot pass uninitialised values on.
        int width = 0, height = 0;
        readGuiIntPair(size.child_value(), width, height);
        widget->setSize(width, height);
    }
    if (pugi::xml_node position = e.child("POSITION")) {
        int x = 0, y = 0;
        readGuiIntPair(position.child_value(), x, y);
        // Depth is passed as 0, so a z value given in TRANSFORM is not kept once POSITION is
        // present.
        widget->setPosition(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    // Each child comes back with its own subtree complete before it is attached. One that cannot
    // be built is skipped and its siblings still follow.
    for (pugi::xml_node child : e.child("CONTEXT").children())
        if (ZC_GUI_OBJECT* built = createGuiObject(child)) widget->addChild(built);
}

void localizeGuiLabels(ZC_GUI_OBJECT* widget, const ZCStringTable* table) {
    if (widget == nullptr || table == nullptr) return;
    // The kind code is what makes the cast below valid: a class that stores this code must be a
    // ZC_GUI_WLABEL.
    if (widget->kind == GUI_KIND_WLABEL) {
        auto* label = static_cast<ZC_GUI_WLABEL*>(widget);
        // The current text is itself the key, in UTF-8. A second run would look up the translated
        // text, so the tree should be walked once, before labels are filled with values.
        label->setText(table->lookup(wideToUtf8(label->text).c_str()));
    }
    for (ZC_GUI_OBJECT* child : widget->children) localizeGuiLabels(child, table);
}
