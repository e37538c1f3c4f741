// levelgen: writes the game's level files from hand-drawn pictures.
//
//   levelgen PICTURES_DIR RESOURCES_DIR [CLUE_FONT]
//
// Every PICTURES_DIR/<pack>/<level>.txt becomes RESOURCES_DIR/<pack>/<level>.xml, the level
// file the puzzle reads from a pack folder. A picture file holds comment lines ("# " and text), the
// settings "bonuses N" and "room_below N", and the picture itself: one line per row, "#" for a
// filled cell and "." for an empty one.
//
// Every level is cut into blocks of 5 x 5 cells shifted by -2 pixels (2-pixel lines between the
// blocks). Its cells are as large as its grid allows: the largest of 64, 56, 48, 40, 36, 32, 28
// and 24 pixels at which the field and its clue strips fit the play area, the screen inside its
// 24-pixel margin left of the on-field controls' column (which begins at x 868); a grid too
// large for that at 24 pixels is refused. The field and its strips stand centred in the play
// area. "room_below N" keeps the lowest N pixels of the play area free (a lesson's step panel
// stands there, below the field it teaches), so the field is centred in what is above them. A level uses the block background of its cell size (block_<cell>.png) and the two
// selection marks of cell_marks.png, which tools/imagegen draws. The strips are the gameplay
// "ambient" file's: 208 pixels wide left of the field, 108 pixels high above it; the "numbers"
// file puts a row's last clue 18 pixels left of the field and each earlier one 22 further, a
// column's last clue 14 pixels above it and each earlier one 16 higher, centred there in the clue
// font ("numbers", whose digits the tool reads from CLUE_FONT, by default
// RESOURCES_DIR/data/share/font/numbers.xml, so that it measures every number's ink as the game
// draws it). The tool refuses a picture the game
// could not play well: rows of different lengths, a grid that is not made of whole blocks, no
// filled cell at all, a grid too large for the screen, a line whose clues do not fit its strip
// or would touch each other, or neighbouring columns whose numbers would stand closer than 4
// pixels (two-digit clues side by side on small cells read as one number).
//
// The output depends only on the pictures, so every run writes the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kBlock = 5;
const int kShift = -2;
// The cell sizes, largest first (tools/imagegen draws a block background for each).
const int kCellSizes[] = {64, 56, 48, 40, 36, 32, 28, 24};
// The play area: the screen inside its margin, left of the on-field controls' column.
const int kScreenHeight = 768, kMargin = 24, kControlsLeft = 868;
// The clue strips of the gameplay "ambient" file, and the clue places of its "numbers" file
// (centres of the last clue and steps between clues, along and across a strip), with the clue
// font's digits: ink width, advance and height.
const int kLeftStrip = 208, kTopStrip = 108;
const int kRowFirst = 18, kRowStep = 22, kColumnFirst = 14, kColumnStep = 16;
// The least space between a number and its neighbours in its line or the strip's edge.
const int kClueGap = 2;
// The least space between the numbers of neighbouring columns at one height.
const int kColumnNumbersGap = 4;

bool fail(const fs::path& file, const std::string& what) {
    std::fprintf(stderr, "levelgen: %s: %s\n", file.string().c_str(), what.c_str());
    return false;
}

// A digit of the clue font: its ink's left edge and width from the pen, the pen's advance, and
// its ink's top and bottom below the line's top.
struct Digit {
    int left = 0, width = 0, advance = 0, top = 0, bottom = 0;
};
struct ClueFont {
    Digit digits[10];
    int lineHeight = 0;
};

// How far a number's ink reaches from the point it is centred on (the middle of its advances
// and of the line's height, as the game centres a clue).
struct Reach {
    int left = 0, right = 0, up = 0, down = 0;
};

Reach reach(const ClueFont& font, int n) {
    const std::string text = std::to_string(n);
    int pen = 0, inkLeft = 1 << 20, inkRight = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
    for (char c : text) {
        const Digit& d = font.digits[c - '0'];
        inkLeft = std::min(inkLeft, pen + d.left);
        inkRight = std::max(inkRight, pen + d.left + d.width);
        top = std::min(top, d.top);
        bottom = std::max(bottom, d.bottom);
        pen += d.advance;
    }
    // Half pixels round outwards: a reach is never measured short.
    const int middle2 = pen, centre2 = font.lineHeight;  // twice the centre, across and down
    return {(middle2 - 2 * inkLeft + 1) / 2, (2 * inkRight - middle2 + 1) / 2, (centre2 - 2 * top + 1) / 2,
            (2 * bottom - centre2 + 1) / 2};
}

bool readClueFont(const fs::path& file, ClueFont& font) {
    pugi::xml_document doc;
    if (!doc.load_file(file.string().c_str())) return fail(file, "cannot read the clue font");
    const pugi::xml_node root = doc.child("font");
    font.lineHeight = root.child("common").attribute("lineHeight").as_int();
    bool found[10] = {};
    for (pugi::xml_node c : root.child("chars").children("char")) {
        const int id = c.attribute("id").as_int();
        if (id < '0' || id > '9') continue;
        Digit& d = font.digits[id - '0'];
        d.left = c.attribute("xoffset").as_int();
        d.width = c.attribute("width").as_int();
        d.advance = c.attribute("xadvance").as_int();
        d.top = c.attribute("yoffset").as_int();
        d.bottom = d.top + c.attribute("height").as_int();
        found[id - '0'] = true;
    }
    for (bool f : found)
        if (!f) return fail(file, "the clue font lacks a digit");
    return font.lineHeight > 0 || fail(file, "the clue font has no line height");
}

struct Picture {
    int bonuses = 0;
    int roomBelow = 0;  // pixels at the play area's bottom kept clear of the field
    std::vector<std::string> rows;
};

bool readPicture(const fs::path& file, Picture& p) {
    std::ifstream in(file);
    if (!in) return fail(file, "cannot read");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("# ", 0) == 0) continue;
        if (line.find_first_not_of("#.") == std::string::npos) {
            p.rows.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "bonuses") words >> p.bonuses;
        else if (key == "room_below" && (words >> p.roomBelow) && p.roomBelow >= 0) continue;
        else return fail(file, "unknown line \"" + line + "\"");
    }
    if (p.rows.empty()) return fail(file, "no picture");
    for (const std::string& row : p.rows)
        if (row.size() != p.rows[0].size()) return fail(file, "rows of different lengths");
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    if (columns % kBlock != 0 || rows % kBlock != 0) return fail(file, "the grid is not made of whole blocks");
    bool filled = false;
    for (const std::string& row : p.rows) filled = filled || row.find('#') != std::string::npos;
    if (!filled) return fail(file, "no filled cell");
    return true;
}

// The clue lengths of every row (byRows) or column, in line order.
std::vector<std::vector<int>> clueLines(const Picture& p, bool byRows) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    const int lines = byRows ? rows : columns, length = byRows ? columns : rows;
    std::vector<std::vector<int>> out(static_cast<size_t>(lines));
    for (int l = 0; l < lines; ++l) {
        int run = 0;
        for (int i = 0; i <= length; ++i) {
            const bool filled = i < length && (byRows ? p.rows[l][i] : p.rows[i][l]) == '#';
            if (filled) ++run;
            else if (run > 0) out[l].push_back(run), run = 0;
        }
        if (out[l].empty()) out[l].push_back(0);
    }
    return out;
}

// Whether every line's clues stand inside their strip without touching: a row's numbers side by
// side leftwards from the field, a column's stacked upwards.
bool cluesFit(const Picture& p, const ClueFont& font) {
    for (const std::vector<int>& row : clueLines(p, true)) {
        const int n = static_cast<int>(row.size());
        for (int k = 0; k < n; ++k) {  // k clues before the last
            const int centre = kRowFirst + k * kRowStep;
            const Reach r = reach(font, row[n - 1 - k]);
            if (centre + r.left > kLeftStrip - kClueGap) return false;
            if (k > 0 && centre - r.right < kRowFirst + (k - 1) * kRowStep + reach(font, row[n - k]).left + kClueGap)
                return false;
        }
    }
    for (const std::vector<int>& column : clueLines(p, false)) {
        const int n = static_cast<int>(column.size());
        for (int k = 0; k < n; ++k) {
            const int centre = kColumnFirst + k * kColumnStep;
            const Reach r = reach(font, column[n - 1 - k]);
            if (centre + r.up > kTopStrip - kClueGap) return false;
            if (k > 0 && centre - r.down < kColumnFirst + (k - 1) * kColumnStep + reach(font, column[n - k]).up + kClueGap)
                return false;
        }
    }
    return true;
}

// Whether, at `cell` pixels, the numbers of every two neighbouring columns that stand at one
// height (the k-th from the field of each) keep kColumnNumbersGap pixels of clear space between
// their ink; the columns' centres are a cell apart, and 2 pixels more across a gap between
// blocks.
bool columnNumbersApart(const Picture& p, const ClueFont& font, int cell) {
    const std::vector<std::vector<int>> columns = clueLines(p, false);
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        const std::vector<int>& a = columns[i];
        const std::vector<int>& b = columns[i + 1];
        const int apart = cell + ((i + 1) % kBlock == 0 ? -kShift : 0);
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
            if (apart - reach(font, a[a.size() - 1 - k]).right - reach(font, b[b.size() - 1 - k]).left <
                kColumnNumbersGap)
                return false;
    }
    return true;
}

// The field's length along one axis as the puzzle computes it from the settings.
int fieldLength(int cell, int lines) { return cell * lines - (lines / kBlock + 1) * kShift; }

// The field and its strips at `cell` pixels fit the play area with `margin` pixels at its edges.
bool fits(const Picture& p, int cell, int margin) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    return kLeftStrip + fieldLength(cell, columns) <= kControlsLeft - margin &&
           kTopStrip + fieldLength(cell, rows) <= kScreenHeight - 2 * margin - p.roomBelow;
}

// The largest cell size at which the field fits the play area with its margins; 0 when none
// does.
int cellSize(const Picture& p) {
    for (int cell : kCellSizes)
        if (fits(p, cell, kMargin)) return cell;
    return 0;
}

std::string levelXml(const fs::path& source, const Picture& p, int cellPixels) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    const int width = fieldLength(cellPixels, columns), height = fieldLength(cellPixels, rows);
    // The field and its strips centred in the play area: between the left margin and the
    // controls' column, and between the top and the bottom of the screen.
    const int x = kMargin + (kControlsLeft - kMargin - kLeftStrip - width) / 2 + kLeftStrip + width / 2;
    const int y = (kScreenHeight - p.roomBelow - kTopStrip - height) / 2 + kTopStrip + height / 2;
    const std::string cell = std::to_string(cellPixels);

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<!-- Made by tools/levelgen from " << source.generic_string() << "; edit the picture, not this file. -->\n"
        << "<level>\n"
        << "  <settings elSize=\"" << cell << ' ' << cell << "\" grid=\"" << columns << ' ' << rows << "\" block=\""
        << kBlock << ' ' << kBlock << "\" shiftBlock=\"" << kShift << ' ' << kShift << "\" position=\"" << x << ' '
        << y << "\" bonuses=\"" << p.bonuses << "\">\n"
        << "    <block TEXTURE=\"data/share/image/field block_" << cell << ".png\"><HOT_SPOT>HS_UL</HOT_SPOT></block>\n"
        << "    <selection_yes TEXTURE=\"data/share/image/field cell_marks.png\"><SIZE>" << cell << ' ' << cell
        << "</SIZE><TEXEL>0 0.5 0.25 1</TEXEL></selection_yes>\n"
        << "    <selection_no TEXTURE=\"data/share/image/field cell_marks.png\"><SIZE>" << cell << ' ' << cell
        << "</SIZE><TEXEL>0.25 0.5 0.5 1</TEXEL></selection_no>\n"
        << "  </settings>\n"
        << "  <gElements>\n";
    for (const std::string& row : p.rows) {
        out << "    ";
        for (char c : row) out << "<c type=\"" << (c == '#' ? 100 : 101) << "\"/>";
        out << '\n';
    }
    out << "  </gElements>\n"
        << "</level>\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: levelgen PICTURES_DIR RESOURCES_DIR [CLUE_FONT]\n");
        return 2;
    }
    const fs::path pictures = argv[1], resources = argv[2];
    const fs::path clueFont = argc == 4 ? fs::path(argv[3]) : resources / "data" / "share" / "font" / "numbers.xml";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(pictures, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "levelgen: no pictures below %s\n", pictures.string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    ClueFont font;
    if (!readClueFont(clueFont, font)) return 1;
    bool ok = true;
    for (const fs::path& file : files) {
        Picture p;
        if (!readPicture(file, p)) {
            ok = false;
            continue;
        }
        if (!cluesFit(p, font)) {
            ok = fail(file, "a line's clues do not fit its strip");
            continue;
        }
        const int cell = cellSize(p);
        if (cell == 0) {
            ok = fail(file, "the field and its clue strips do not fit the screen inside its margins");
            continue;
        }
        if (!columnNumbersApart(p, font, cell)) {
            ok = fail(file, "the numbers of neighbouring columns would stand closer than 4 pixels");
            continue;
        }
        const fs::path relative = fs::relative(file, pictures);
        const fs::path target = (resources / relative).replace_extension(".xml");
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary);
        out << levelXml(fs::path("tools/levelgen/pictures") / relative, p, cell);
        if (!out) ok = fail(target, "cannot write");
    }
    return ok ? 0 : 1;
}
