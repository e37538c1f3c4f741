#pragma once
// The widget factory: one widget from one element of a GUI description. The element's name,
// compared without regard to case, picks the widget type (WLABEL, IMAGE, BUTTON5, PANEL, PANEL9,
// CHECKBOX, CHECKBOX_IOS, LINEBOX, LISTBOX, PROGRESS_BAR, SLIDER13, SIMPLESLIDER, PAGE_NUMBER);
// its attributes and child elements, whose names must match exactly, give the settings. An
// unknown name, or a required attribute that is missing, builds nothing, and the holder goes on
// with the next element. After the type's own settings every widget takes the common keys, in
// this order:
//   ENABLE="b"               enabled or not (absent: enabled)
//   VISIBLE="b"              shown or not, with the widgets built below it so far
//   <TRANSFORM>12 numbers</> position, pivot, rotation, scale
//   <SIZE>w h</SIZE>         the widget's size, for the widgets that have one
//   <POSITION>x y</>         the position, over TRANSFORM's
//   <CONTEXT>widgets</>      child widgets, one level deeper: drawn above this one and asked
//                            for input before it
// Widgets are built at most kMaxGuiDepth levels deep (a top-level widget is level 1): a deeper
// one is left out with what it holds, and the description is named once on stderr, so a hostile
// file cannot exhaust the stack of the thread that builds it.
// Resource names are only kept here; the widgets take their textures and fonts when they load.
#include <pugixml.hpp>

#include "engine/gui/base/ZC_GUI_OBJECT.h"

class ZCStringTable;

inline constexpr int kMaxGuiDepth = 64;

// While one lives on a thread, the widgets built there belong to one description, which is
// reported as too deep at most once. createGuiObject opens one of its own; a holder building
// several top-level widgets of one description opens one around them.
struct GuiBuildScope {
    GuiBuildScope();
    ~GuiBuildScope();
    GuiBuildScope(const GuiBuildScope&) = delete;
    GuiBuildScope& operator=(const GuiBuildScope&) = delete;
};

// The widget the element describes, or null.
ZEM::ZC_GUI_OBJECT* createGuiObject(pugi::xml_node element);

// One builder per type: the required attributes checked, the widget made with its settings,
// its own optional keys and the common keys applied. Null when a required attribute is missing.
ZEM::ZC_GUI_OBJECT* buildGuiWLabel(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiImage(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiButton5(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiPanel(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiPanel9(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiCheckbox5(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiCheckboxIos(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiLinebox(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiListbox(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiProgressBar(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiSlider13(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiSimpleSlider(pugi::xml_node element);
ZEM::ZC_GUI_OBJECT* buildGuiPageNumber(pugi::xml_node element);

// The common keys of `element` on `widget`, in the order above.
void applyGuiCommonKeys(ZEM::ZC_GUI_OBJECT* widget, pugi::xml_node element);

// Replaces the text of every label in the tree below and including `widget` by the string
// table's text for it (a text that is no key stays as it is). Nothing when either is null.
void localizeGuiLabels(ZEM::ZC_GUI_OBJECT* widget, const ZCStringTable* table);
