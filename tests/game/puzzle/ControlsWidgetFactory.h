#pragma once
// A stand-in for the GUI's widget factory for the controls' tests, until the engine has its
// own: it builds the two widget kinds the control files use, BUTTON5 (ID, TEXTURE) and
// CHECKBOX_IOS (ID, TX_PANEL, TX_BTN), with their TRANSFORM and POSITION children, the element
// name compared without regard to case. Installed as ZC_GUI_CONTAINER's factory while a test
// holds it.
#include <pugixml.hpp>

#include <strings.h>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"

namespace ptest {

inline ZEM::ZC_GUI_OBJECT* buildControlWidget(pugi::xml_node element) {
    ZEM::ZC_GUI_OBJECT* widget = nullptr;
    const int id = element.attribute("ID").as_int();
    if (strcasecmp(element.name(), "BUTTON5") == 0 && element.attribute("ID") && element.attribute("TEXTURE"))
        widget = new ZEM::ZC_GUI_BUTTON5(id, element.attribute("TEXTURE").value());
    else if (strcasecmp(element.name(), "CHECKBOX_IOS") == 0 && element.attribute("ID") && element.attribute("TX_PANEL") &&
             element.attribute("TX_BTN"))
        widget = new ZEM::ZC_GUI_CHECKBOX_IOS(id, element.attribute("TX_PANEL").value(), element.attribute("TX_BTN").value());
    if (!widget) return nullptr;
    if (pugi::xml_node t = element.child("TRANSFORM")) widget->transform->parse(t.child_value());
    if (pugi::xml_node p = element.child("POSITION")) {
        ZEM::ZS_POINT at;
        at.parse(p.child_value());
        widget->setPosition(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    }
    return widget;
}

class ControlsWidgetFactory {
public:
    ControlsWidgetFactory() : m_saved(ZEM::ZC_GUI_CONTAINER::widgetFactory) {
        ZEM::ZC_GUI_CONTAINER::widgetFactory = &buildControlWidget;
    }
    ~ControlsWidgetFactory() { ZEM::ZC_GUI_CONTAINER::widgetFactory = m_saved; }

private:
    ZEM::ZC_GUI_CONTAINER::WidgetFactory m_saved;
};

}  // namespace ptest
