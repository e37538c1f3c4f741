#pragma once
// The second base of a window that shows a paged view: it makes the items from the pages file's
// elements and hears about clicks and page changes.
#include <pugixml.hpp>

class ZCPagesItem;

class ZIPagesDelegate {
public:
    // The item for one child element of the pages file; null skips the element.
    virtual ZCPagesItem* createItem(const pugi::xml_node& element, int index) = 0;
    virtual void onItemClicked(ZCPagesItem* item) {}
    virtual void onDragStarted() {}
    virtual void onPageChanged(int page) {}

protected:
    ~ZIPagesDelegate() = default;
};
