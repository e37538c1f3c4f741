// The game's own level files, those of every pack folder (regular and tutorial): each follows the
// content rules (whole blocks, exactly one cell per place, a filled cell, sprites that exist,
// cells as large as the grid allows), fits the gameplay files drawn around it, has one picture
// that its clues determine line by line, and plays to a won state through the real selection and
// timers. ShippedFieldsTest puts each on the screen beside the controls.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;
namespace fs = std::filesystem;

namespace {

// The file a texture reference names: "group entry" is the file group/entry below Resources.
fs::path referencedFile(const std::string& reference) {
    std::string path = reference;
    const std::size_t space = path.find(' ');
    if (space != std::string::npos) path[space] = '/';
    return ztest::sourceDir() / "Resources" / path;
}

using Line = std::vector<std::optional<bool>>;

// Every arrangement of `clues` on a line of `length` that agrees with `known`, folded into what
// they all agree on (empty when none fits).
std::optional<Line> settleLine(const std::vector<int>& clues, int length, const Line& known) {
    std::optional<Line> agreed;
    std::vector<bool> line(static_cast<std::size_t>(length), false);
    auto fits = [&](int from, int to, bool value) {
        for (int i = from; i < to; ++i)
            if (known[i] && *known[i] != value) return false;
        return true;
    };
    auto place = [&](auto&& self, std::size_t clue, int at) -> void {
        if (clue == clues.size()) {
            if (!fits(at, length, false)) return;
            if (!agreed) {
                agreed = Line(line.begin(), line.end());
                for (int i = at; i < length; ++i) (*agreed)[i] = false;
            } else {
                for (int i = 0; i < length; ++i)
                    if ((*agreed)[i] && *(*agreed)[i] != (i < at && line[i])) (*agreed)[i].reset();
            }
            return;
        }
        int rest = 0;
        for (std::size_t k = clue + 1; k < clues.size(); ++k) rest += clues[k] + 1;
        for (int start = at; start + clues[clue] + rest <= length; ++start) {
            if (!fits(at, start, false) || !fits(start, start + clues[clue], true)) continue;
            const int end = start + clues[clue];
            if (end < length && !fits(end, end + 1, false)) continue;
            for (int i = at; i < std::min(length, end + 1); ++i) line[i] = i >= start && i < end;
            self(self, clue + 1, std::min(length, end + 1));
        }
    };
    place(place, 0, 0);
    return agreed;
}

class ShippedLevels : public PuzzleTest {};

TEST_F(ShippedLevels, FollowTheContentRulesWithCellsAsLargeAsTheirGridAllows) {
    const std::vector<std::string> levels = shippedLevels();
    ASSERT_GE(levels.size(), 30u);
    bool sawLargest = false;
    int smallest = 25, largest = 0;
    std::map<int, int> cellOfGrid;  // columns of a square grid -> its cell size
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(loadFile(level));
        const int columns = layout.grid.x, rows = layout.grid.y;
        EXPECT_NE(layout.block.x, 0);
        EXPECT_NE(layout.block.y, 0);
        EXPECT_EQ(columns % layout.block.x, 0);
        EXPECT_EQ(rows % layout.block.y, 0);
        EXPECT_EQ(set(GEElementSet::ALL).size(), static_cast<std::size_t>(columns * rows));
        EXPECT_FALSE(set(GEElementSet::FILLED).empty());
        for (const gcElement* e : set(GEElementSet::ALL))
            EXPECT_TRUE(e->type == GEElement::SQUARE || e->type == GEElement::CROSS) << place(e);
        for (const ZEM::G_SPRITE* sprite : {&layout.blockSprite, &layout.selectionYesSprite, &layout.selectionNoSprite})
            EXPECT_TRUE(fs::is_regular_file(referencedFile(sprite->textureName()))) << sprite->textureName();
        // The selection marks cover a cell.
        EXPECT_FLOAT_EQ(layout.selectionYesSprite.width(), static_cast<float>(layout.elSize.x));
        EXPECT_FLOAT_EQ(layout.selectionNoSprite.height(), static_cast<float>(layout.elSize.y));
        // Square cells of 24 to 64 pixels, one size for every level of one grid.
        EXPECT_EQ(layout.elSize.x, layout.elSize.y);
        EXPECT_GE(layout.elSize.x, 24);
        EXPECT_LE(layout.elSize.x, 64);
        EXPECT_EQ(columns, rows);
        const auto [known, added] = cellOfGrid.emplace(columns, layout.elSize.x);
        EXPECT_EQ(known->second, layout.elSize.x) << columns << " x " << rows;
        sawLargest = sawLargest || (columns == 25 && rows == 25);
        smallest = std::min({smallest, columns, rows});
        largest = std::max({largest, columns, rows});
    }
    EXPECT_TRUE(sawLargest);  // the benchmarks' level
    EXPECT_EQ(smallest, 5);
    EXPECT_EQ(largest, 25);
    // The smallest grids have the largest cells (at least 64 pixels on 5 x 5, 48 on 10 x 10), the
    // 25 x 25 the smallest, and a larger grid never larger cells than a smaller one.
    EXPECT_GE(cellOfGrid[5], 64);
    EXPECT_GE(cellOfGrid[10], 48);
    EXPECT_EQ(cellOfGrid[25], 24);
    for (auto it = cellOfGrid.begin(); std::next(it) != cellOfGrid.end(); ++it)
        EXPECT_GE(it->second, std::next(it)->second) << it->first << " and " << std::next(it)->first;
}

// Line logic only ever sets a cell that every arrangement of its row's or column's clues agrees
// on, so a grid it settles completely is the only picture the clues allow: the level has one
// solution, and it can be found one line at a time, without guessing.
TEST_F(ShippedLevels, TheCluesDetermineThePictureLineByLine) {
    for (const std::string& level : shippedLevels()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(loadFile(level));
        const int columns = layout.grid.x, rows = layout.grid.y;
        auto clues = [](const gcNumberLine& line) {
            std::vector<int> out;
            for (const auto& clue : line)
                if (clue->length > 0) out.push_back(static_cast<int>(clue->length));
            return out;
        };
        std::vector<Line> grid(static_cast<std::size_t>(rows), Line(static_cast<std::size_t>(columns)));
        for (bool changed = true; changed;) {
            changed = false;
            for (int r = 0; r < rows; ++r) {
                const auto settled = settleLine(clues(process->numbers.rowClues()[r]), columns, grid[r]);
                ASSERT_TRUE(settled);
                for (int c = 0; c < columns; ++c)
                    if (!grid[r][c] && (*settled)[c]) grid[r][c] = (*settled)[c], changed = true;
            }
            for (int c = 0; c < columns; ++c) {
                Line column;
                for (int r = 0; r < rows; ++r) column.push_back(grid[r][c]);
                const auto settled = settleLine(clues(process->numbers.columnClues()[c]), rows, column);
                ASSERT_TRUE(settled);
                for (int r = 0; r < rows; ++r)
                    if (!grid[r][c] && (*settled)[r]) grid[r][c] = (*settled)[r], changed = true;
            }
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                ASSERT_TRUE(grid[r][c]) << "undetermined at " << c << "," << r;
                EXPECT_EQ(*grid[r][c], cell(c, r)->type == GEElement::SQUARE) << c << "," << r;
            }
    }
}

TEST_F(ShippedLevels, MarkingEveryRunOfEveryRowWinsWithEveryClueCrossed) {
    for (const std::string& level : shippedLevels()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(loadFile(level));
        setOpenDelay(2 * kStep);
        for (const gcNumberLine& row : process->numbers.rowClues())
            for (const auto& clue : row) {
                if (clue->length == 0) continue;
                ASSERT_TRUE(process->pressCell(GEElement::SQUARE, clue->firstColumn, clue->firstRow, false));
                process->extendSelection(GEElement::SQUARE, clue->lastColumn, clue->lastRow, false);
                ASSERT_TRUE(process->applySelection(GEElement::SQUARE, false));
            }
        log->lines.clear();
        frames(100);
        for (const std::string& line : log->lines) EXPECT_EQ(line.find("wrong"), std::string::npos) << line;
        EXPECT_FLOAT_EQ(process->progress(), 1.0f);
        for (const gcNumberLines* lines : {&process->numbers.rowClues(), &process->numbers.columnClues()})
            for (const gcNumberLine& line : *lines)
                for (const auto& clue : line) {
                    if (clue->length > 0) {
                        EXPECT_TRUE(clue->crossed) << clue->firstColumn << "," << clue->firstRow;
                    }
                }
    }
}

}  // namespace

namespace {

// The clue font's digits, from its description: advance, ink offset and ink width.
struct Digit {
    int advance, offset, width;
};
std::map<unsigned, Digit> clueDigits() {
    pugi::xml_document font;
    EXPECT_TRUE(font.load_file((ztest::sourceDir() / "Resources/data/share/font/numbers.xml").c_str()));
    std::map<unsigned, Digit> out;
    for (pugi::xml_node c : font.child("font").child("chars").children("char"))
        if (c.attribute("id").as_uint() >= '0' && c.attribute("id").as_uint() <= '9')
            out[c.attribute("id").as_uint()] = {c.attribute("xadvance").as_int(), c.attribute("xoffset").as_int(),
                                                c.attribute("width").as_int()};
    return out;
}

// How wide a number's ink is, from its first digit's ink to its last one's.
int inkWidth(unsigned length, const std::map<unsigned, Digit>& digits) {
    const std::string text = std::to_string(length);
    int pen = 0, left = 1 << 20, right = -(1 << 20);
    for (char c : text) {
        const Digit& d = digits.at(static_cast<unsigned>(c));
        left = std::min(left, pen + d.offset);
        right = std::max(right, pen + d.offset + d.width);
        pen += d.advance;
    }
    return right - left;
}

}  // namespace

// The gameplay files are the edition's, made for every level: the cells' art drawn for the largest
// cell (the puzzle only ever scales it down), the numbers on their lines' centres, every level's
// clues inside their strips without touching, within a line or across neighbouring columns.
TEST_F(ShippedLevels, EveryLevelFitsTheGameplayFilesDrawnAroundIt) {
    const std::map<unsigned, Digit> digits = clueDigits();
    ASSERT_EQ(digits.size(), 10u);
    pugi::xml_document ambient;
    ASSERT_TRUE(ambient.load_file((ztest::sourceDir() / "Resources/data/share/main/gameplay/ambient.xml").c_str()));
    const float leftStrip = ambient.first_child().child("left_ear").attribute("size").as_float();
    const float topStrip = ambient.first_child().child("up_ear").attribute("size").as_float();
    // The width of one frame of the effects file's "square" and "cross" pictures.
    pugi::xml_document effects;
    ASSERT_TRUE(effects.load_file((ztest::sourceDir() / "Resources/data/share/main/gameplay/effects.xml").c_str()));
    std::map<std::string, int> cellArt;
    for (pugi::xml_node a : effects.first_child().child("animations").children()) {
        const std::string name = a.attribute("name").value();
        if (name != "square" && name != "cross") continue;
        int w = 0, h = 0, n = 0;
        ASSERT_TRUE(stbi_info(referencedFile(a.attribute("TEXTURE").value()).c_str(), &w, &h, &n)) << name;
        cellArt[name] = w / std::max(1, a.child("ANIMATION").attribute("grid").as_int(1));
    }
    ASSERT_EQ(cellArt.size(), 2u);
    for (const std::string& file : shippedLevels()) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(loadFile(file));
        const gcNumbers_View& rows = process->rowClues;
        const gcNumbers_View& columns = process->columnClues;
        // The numbers stand on the lines' centres (their places are whole pixels).
        for (int r = 0; r < layout.grid.y; ++r)
            EXPECT_NEAR(rows.numberPlace(true, r, 0).y, cell(0, r)->transform.position.y, 1.0) << "row " << r;
        for (int c = 0; c < layout.grid.x; ++c)
            EXPECT_NEAR(columns.numberPlace(false, c, 0).x, cell(c, 0)->transform.position.x, 1.0) << "column " << c;
        // The cells' art is at least a cell large.
        for (const auto& [name, size] : cellArt) EXPECT_GE(size, layout.elSize.x) << name;
        // Row clues side by side leftwards within the strip, column clues stacked upwards.
        const gcNumberLines& rowLines = process->numbers.rowClues();
        for (std::size_t r = 0; r < rowLines.size(); ++r) {
            float previousLeft = layout.topLeft.x;
            for (std::size_t k = 0; k < rowLines[r].size(); ++k) {
                const unsigned length = rowLines[r][rowLines[r].size() - 1 - k]->length;
                const float half = inkWidth(length, digits) / 2.0f;
                const float x = static_cast<float>(rows.numberPlace(true, static_cast<int>(r), k).x);
                EXPECT_LE(x + half, previousLeft) << "row " << r << " clue " << k;
                EXPECT_GE(x - half, layout.topLeft.x - leftStrip) << "row " << r;
                previousLeft = x - half;
            }
        }
        const gcNumberLines& columnLines = process->numbers.columnClues();
        for (std::size_t c = 0; c < columnLines.size(); ++c) {
            const std::size_t n = columnLines[c].size();
            const float top = static_cast<float>(columns.numberPlace(false, static_cast<int>(c), n - 1).y) - 8.0f;
            EXPECT_GE(top, layout.topLeft.y - topStrip) << "column " << c;
            // Numbers side by side in neighbouring columns keep 2 pixels between their ink.
            if (c + 1 == columnLines.size()) continue;
            const std::size_t m = columnLines[c + 1].size();
            for (std::size_t k = 0; k < std::min(n, m); ++k) {
                const float here = inkWidth(columnLines[c][n - 1 - k]->length, digits) / 2.0f;
                const float next = inkWidth(columnLines[c + 1][m - 1 - k]->length, digits) / 2.0f;
                EXPECT_LE(here + next + 2.0f, static_cast<float>(layout.elSize.x)) << "columns " << c << " and " << c + 1;
            }
        }
    }
}
