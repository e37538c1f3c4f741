/*
 * Lays items out in page grids and turns between the pages by moving one shared transform. Loading
 * reads the settings, makes the items, counts the pages and links the items' GUI trees under the
 * pages' root; new items get their places from layout at prepare. Page i is laid out i turn
 * offsets away from page 0, and the slide effect moves the transform the same distance back, which
 * brings that page into view. Input goes to the slide effect first, then to the items of
 * currentPage, which onPageChanged updates when a page move has finished.
 */
#include "engine/gui/pages/ZCPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/gLoadingStop.h"
#include "engine/core/geometry/ZS_RECT.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"

namespace {
const char* const kCols = "cols";
const char* const kRows = "rows";
const char* const kIntervalX = "interval_x";
const char* const kIntervalY = "interval_y";
const char* const kTurnType = "turn_type";
const char* const kTurnSpeed = "turn_speed";
const char* const kTurnTime = "turn_time";
const char* const kTurnOffset = "turn_offset";
const char* const kPos = "pos";
const char* const kSlideRect = "slide_rect";

// The word page layouts pass with MSG_PLACED.
void* const kPlacedArgument = reinterpret_cast<void*>(std::intptr_t{4});

// The arithmetic has to be done in long long before it gets here, since an int product would
// already have overflowed. With 32-bit ints, 100000 x 100000 is 10000000000 and comes out as
// 2147483647.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// cols x rows of a file held within int (a page count of such a file is 0 or 1 anyway).
int itemsPerPageOf(int cols, int rows) { return clampToInt(static_cast<long long>(cols) * rows); }

int buttonOf(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }
void* buttonArgument(int button) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(button)); }
bool isPointerButton(int button) { return button == 1 || button == 2; }

}  // namespace

ZCPages::ZCPages() {
    slideEffect.delegate = this;
    slideEffect.target = &transform;
}

ZCPages::~ZCPages() {
    // gui is destroyed after this body, when the trees listed by its root are already deleted with
    // their items, so the list is emptied first.
    gui.root->children.clear();  // the item trees belong to their items
    for (ZCPagesItem* item : items) delete item;
}

int ZCPages::handleMessage(int message, float, float, float, void* argument) {
    switch (message) {
        case ZEM::MSG_TICK:
            return update();
        case ZEM::MSG_DRAW:
            draw();
            return 0;
        case ZEM::MSG_POINTER_PRESSED:
            return onPress(buttonOf(argument));
        case ZEM::MSG_POINTER_RELEASED:
            return onRelease(buttonOf(argument));
        case ZEM::MSG_POINTER_MOVED:
            onMove();
            return 0;
        case ZEM::MSG_PREPARE:
            onPrepare();
            return 0;
        case ZEM::MSG_RELEASE:
            onClose();
            return 0;
        default:
            return 0;
    }
}

void ZCPages::draw() { gui.draw(); }

int ZCPages::update() {
    // An item's tick must not add or remove items, since that would invalidate the iteration over
    // the deque. The slide effect comes last, and a move that ends in its tick calls onPageChanged
    // from here.
    for (ZCPagesItem* item : items) item->handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    slideEffect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    return 1;
}

// With 20 items at 8 per page, page 2 starts at 16 and ends at min(20, 24) = 20, while page 3
// would start at 24 and gives the empty range 0, 0, so the callers' loops do nothing. The product
// is taken in 64 bits because both factors may be large.
void ZCPages::currentPageRange(std::size_t& first, std::size_t& end) const {
    first = end = 0;
    if (itemsPerPage <= 0 || currentPage < 0) return;
    const long long start = static_cast<long long>(itemsPerPage) * currentPage;
    if (start >= static_cast<long long>(items.size())) return;
    first = static_cast<std::size_t>(start);
    end = std::min(items.size(), first + static_cast<std::size_t>(itemsPerPage));
}

int ZCPages::onPress(int button) {
    if (!isPointerButton(button)) return 0;
    slideEffect.handleMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, buttonArgument(button));
    std::size_t first, end;
    currentPageRange(first, end);
    for (std::size_t i = first; i < end; ++i)
        if (items[i]->handleMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, buttonArgument(button)) == ZEM::RESULT_STOP)
            return ZEM::RESULT_STOP;
    return 0;
}

int ZCPages::onMove() {
    slideEffect.handleMessage(ZEM::MSG_POINTER_MOVED, 0, 0, 0, nullptr);
    std::size_t first, end;
    currentPageRange(first, end);
    for (std::size_t i = first; i < end; ++i)
        if (items[i]->handleMessage(ZEM::MSG_POINTER_MOVED, 0, 0, 0, nullptr) == ZEM::RESULT_STOP)
            return ZEM::RESULT_STOP;
    return 0;
}

int ZCPages::onRelease(int button) {
    if (!isPointerButton(button)) return 0;
    // The slide effect answers RESULT_STOP only when the pages were dragged far enough; a smaller
    // shift still counts as a tap and goes on to the items.
    if (slideEffect.handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, buttonArgument(button)) == ZEM::RESULT_STOP)
        return 0;  // the release ended a drag: no item was tapped
    std::size_t first, end;
    currentPageRange(first, end);
    for (std::size_t i = first; i < end; ++i) {
        ZCPagesItem* item = items[i];
        if (item->handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, buttonArgument(button)) != ZEM::RESULT_STOP)
            continue;
        // The same pointer goes to onItemClicked afterwards, so the delegate must not delete the
        // item. Taking it out with removeItem is possible, as the loop ends here and does not
        // touch the list again.
        if (delegate) delegate->onItemClicked(item);
        onItemClicked(item);
        return 1;
    }
    return 0;
}

void ZCPages::reloadItems() {
    for (ZCPagesItem* item : items) item->handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr);
}

void ZCPages::onPrepare() {
    for (ZCPagesItem* item : items) item->handleMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    // Loading calls layout only before its new items are in the list, so this call gives them
    // their first places.
    layout();
}

void ZCPages::onClose() {
    for (ZCPagesItem* item : items) item->handleMessage(ZEM::MSG_RELEASE, 0, 0, 0, nullptr);
}

// Counts from the slide effect's page, which changes when a move ends: two calls during a move
// from page 0 both ask for page 1.
void ZCPages::nextPage() { slideEffect.goToPage(slideEffect.currentPage + 1); }

void ZCPages::previousPage() { slideEffect.goToPage(slideEffect.currentPage - 1); }

void ZCPages::setPosition(float x, float y) {
    // The transform has to move first, since computePagePositions takes page 0 from where it
    // stands.
    transform.position = {x, y, 0.0f};
    slideEffect.target = &transform;
    slideEffect.computePagePositions();
}

void ZCPages::onDragStarted() {
    if (delegate) delegate->onDragStarted();
}

// Also called with an unchanged page, for instance after a drag that slides back to where it began
// or a tap inside the slide rectangle, so a call does not always mean a page turn.
void ZCPages::onPageChanged(int page, int) {
    currentPage = page;
    if (delegate) delegate->onPageChanged(page);
    if (pager && page >= 0) {
        pager->dots.currentPage = page;
        pager->refresh();
    }
}

void ZCPages::setPageNumber(ZCGUI_PageNumber* newPager) {
    pager = newPager;
    if (!pager) return;
    updatePager();
    // The callback keeps the raw address of the pages, so the pager must not fire it after they
    // are destroyed.
    pager->pageChanged.userWord = reinterpret_cast<ZCCallback::Word>(this);
    pager->pageChanged.function = &ZCPages::pagerCallback;
}

int ZCPages::pagerCallback(std::uintptr_t pages) {
    reinterpret_cast<ZCPages*>(pages)->onPagerChanged();
    return 0;
}

void ZCPages::onPagerChanged() {
    if (pager && followPager) slideEffect.goToPage(pager->dots.currentPage);
}

void ZCPages::updatePager() {
    if (!pager) return;
    pager->dots.pageCount = static_cast<std::uint32_t>(std::max(pageCount, 0));
    pager->refresh();
    pager->setVisible(pageCount > 1);
}

bool ZCPages::removeItem(ZCPagesItem* item) {
    auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return false;
    // Only the lists let go of the item. Its transform's parent and the links of its GUI root
    // still point into the pages, so an item that outlives them needs new ones.
    items.erase(at);
    updateVisibleItems();
    return true;
}

void ZCPages::updatePageCount() {
    const long long count = static_cast<long long>(items.size());
    // Adding itemsPerPage - 1 rounds the division up: 17 items at 8 per page give (17 + 7) / 8 =
    // 3, and no items give 7 / 8 = 0.
    pageCount = itemsPerPage <= 0 ? 0 : static_cast<int>((count + itemsPerPage - 1) / itemsPerPage);
    slideEffect.pageCount = std::max(pageCount, 0);
    slideEffect.computePagePositions();
    updatePager();
}

void ZCPages::updateVisibleItems() {
    ZEM::ZC_GUI_OBJECT* root = gui.root;
    root->children.clear();
    std::size_t first = 0, end = items.size();
    if (onePage) currentPageRange(first, end);
    for (std::size_t i = first; i < end; ++i) {
        ZEM::ZC_GUI_CONTAINER* itemGui = items[i]->gui;
        if (!itemGui) continue;
        // Only the tree links move: the item root's transform keeps the item's transform as
        // parent, so the item stays where its layout put it.
        itemGui->root->parent = root;
        itemGui->root->owner = root->owner;
        root->children.push_back(itemGui->root);
    }
    gui.rebuildLayers();
}

void ZCPages::layout() {
    if (items.empty()) return;
    ZCPagesItem* firstItem = items.front();
    const int w = firstItem->handleMessage(ZEM::MSG_GET_WIDTH, 0, 0, 0, nullptr);
    const int h = firstItem->handleMessage(ZEM::MSG_GET_HEIGHT, 0, 0, 0, nullptr);
    // In 64 bits, held within int: a file may give any numbers.
    gridWidth = clampToInt(static_cast<long long>(cols) * w + (static_cast<long long>(cols) - 1) * intervalX);
    gridHeight = clampToInt(static_cast<long long>(rows) * h + (static_cast<long long>(rows) - 1) * intervalY);
    // The origin is the centre of the first cell. With 4 columns of width 120 and an interval of
    // 20, gridWidth is 4 x 120 + 3 x 20 = 540, originX is -270 + 60 = -210, and the columns lie at
    // -210, -70, 70 and 210, evenly around the pages' position.
    float originX = -0.5f * static_cast<float>(gridWidth) + 0.5f * static_cast<float>(w);
    float originY = -0.5f * static_cast<float>(gridHeight) + 0.5f * static_cast<float>(h);
    int c = 0, r = 0;
    for (ZCPagesItem* item : items) {
        // The wrap is settled before an item is placed. With 4 columns and 2 rows, item 4 opens
        // row 1, and item 8 finds c at 4, raises r to 2 and so starts page 1 at row 0, with the
        // origin moved by one turn offset.
        if (c == cols) {
            ++r;
            c = 0;
        }
        if (r == rows) {
            r = 0;
            c = 0;
            if (turnType == ZEM::SLIDE_VERTICAL)
                originY += turnOffset.y;
            else
                originX += turnOffset.x;
        }
        const float x = static_cast<float>(c) * (static_cast<float>(intervalX) + static_cast<float>(w)) + originX;
        const float y = static_cast<float>(r) * (static_cast<float>(intervalY) + static_cast<float>(h)) + originY;
        item->handleMessage(ZEM::MSG_SET_POSITION, x, y, 0, nullptr);
        item->handleMessage(ZEM::MSG_PLACED, 0, 0, 0, kPlacedArgument);
        ++c;
    }
}

void ZCPages::loadFromNode(const pugi::xml_node& element, ZCStringTable* strings, ItemMaker defaultItem) {
    if (pugi::xml_attribute a = element.attribute(kCols)) {
        cols = parseInt(a.value());
        itemsPerPage = itemsPerPageOf(cols, rows);
        updatePageCount();
        layout();
    }
    if (pugi::xml_attribute a = element.attribute(kRows)) {
        rows = parseInt(a.value());
        itemsPerPage = itemsPerPageOf(cols, rows);
        updatePageCount();
        layout();
    }
    if (pugi::xml_attribute a = element.attribute(kIntervalX)) intervalX = parseInt(a.value());
    if (pugi::xml_attribute a = element.attribute(kIntervalY)) intervalY = parseInt(a.value());
    if (pugi::xml_attribute a = element.attribute(kTurnType)) {
        turnType = ZEM::parseTurnType(a.value());
        slideEffect.turnType = turnType;
    }
    if (pugi::xml_attribute a = element.attribute(kTurnSpeed)) tryParseFloat(a.value(), turnSpeed);
    if (pugi::xml_attribute a = element.attribute(kTurnTime)) {
        tryParseFloat(a.value(), turnTime);
        // A given turn_time cancels turn_speed, whatever their order in the element.
        turnSpeed = 0.0f;
    }
    if (pugi::xml_attribute a = element.attribute(kTurnOffset)) {
        turnOffset.parse(a.value());
    } else if (gAppState) {
        turnOffset = {static_cast<float>(gAppState->windowWidth), static_cast<float>(gAppState->windowHeight)};
    }
    if (pugi::xml_attribute a = element.attribute(kPos)) {
        ZEM::ZS_VECTOR2 position;
        position.parse(a.value());
        setPosition(position.x, position.y);
    }
    ZEM::ZS_RECT rect;
    if (pugi::xml_attribute a = element.attribute(kSlideRect)) rect.parse(a.value());
    // The turn type, offset and rectangle must be in the slide effect before its thresholds and
    // page positions are derived from them. The positions found by setPosition above still used
    // the old offset, so they are computed again.
    slideEffect.pageOffset = turnOffset;
    slideEffect.rect = rect;
    slideEffect.updateThresholds();
    slideEffect.computePagePositions();

    int index = 0;
    bool added = false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // A close request while the content loads ends the reading here; the items made stay.
        if (gLoadingStop.load(std::memory_order_relaxed)) break;
        // index counts the items made by this call, not the children: if the delegate skips the
        // first child, the second one gets index 0. A skipped child therefore takes nothing from
        // the limit.
        if (index == MAX_ITEMS) {
            reportCut(element);
            break;
        }
        ZCPagesItem* item = nullptr;
        if (delegate) {
            item = delegate->createItem(child, index);
            if (!item) continue;
        } else {
            item = createItem(child, index);
            if (!item) item = defaultItem ? defaultItem(child, index, strings) : new ZCPagesItem(child, index, strings);
        }
        ++index;
        item->handleMessage(ZEM::MSG_SET_PARENT, 0, 0, 0, &transform);
        items.push_back(item);
        added = true;
    }
    // Counted and gathered once for all the items, not after each one: a file of many items
    // would otherwise take time growing with the square of their number.
    if (!added) return;
    updatePageCount();
    updateVisibleItems();
}

void ZCPages::reportCut(const pugi::xml_node& element) {
    char what[96];
    std::snprintf(what, sizeof what, "more than %d items; the items after the %dth are left out", MAX_ITEMS, MAX_ITEMS);
    const std::string reference = xmlReferenceOf(element);
    if (!reference.empty()) {
        reportMissingContent(reference, what);
        return;
    }
    std::fprintf(stderr, "a pages list: %s\n", what);
    std::fflush(stderr);
}

void ZCPages::loadFromFile(const std::string& fileName, ItemMaker defaultItem) {
    pugi::xml_document* document = acquireXml(fileName);
    if (!document) fatalLoadError(fileName);
    loadFromNode(document->document_element(), nullptr, defaultItem);
    // Items have to copy what they need while loading, because the document they were read from is
    // given back here.
    releaseXml(document);
}
