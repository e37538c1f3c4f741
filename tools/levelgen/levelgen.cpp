// levelgen: writes the game's level files from hand-drawn pictures.
//
//   levelgen PICTURES_DIR RESOURCES_DIR
//
// Every PICTURES_DIR/<pack>/<level>.txt becomes RESOURCES_DIR/<pack>/<level>.xml, the level
// file the puzzle reads from a pack folder. A picture file holds comment lines ("# " and text), the
// setting "bonuses N", and the picture itself: one line per row, "#" for a filled cell and "."
// for an empty one.
//
// Every level is cut into blocks of 5 x 5 cells shifted by -2 pixels (2-pixel lines between the
// blocks). Its cells are as large as its grid allows: the largest of 40, 36, 32, 28 and 24
// pixels at which the field and its clue strips fit the play area, the screen inside its
// 24-pixel margin left of the on-field controls' column (which begins at x 868); a grid too
// large for that at 24 pixels may use half the margin, and a larger one is refused. The field
// and its strips stand centred in the play area. A level uses the block background of its cell
// size (block_<cell>.png) and the two selection marks of cell_marks.png, which tools/imagegen
// draws. The strips are the gameplay "ambient" file's: 208 pixels wide left of the field, 120
// pixels high above it; the "numbers" file puts a row's last clue 18 pixels left of the field and
// each earlier one 22 further, a column's last clue 16 pixels above it and each earlier one 18
// higher, in the clue font's digits (at most 11 pixels of ink, 11 apart, 15 high). The tool
// refuses a picture the game could not play well: rows of different lengths, a grid that is not
// made of whole blocks, no filled cell at all, a grid too large for the screen, or a line whose
// clues do not fit its strip or would touch each other.
//
// The output depends only on the pictures, so every run writes the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kBlock = 5;
const int kShift = -2;
// The cell sizes, largest first (tools/imagegen draws a block background for each).
const int kCellSizes[] = {40, 36, 32, 28, 24};
// The play area: the screen inside its margin, left of the on-field controls' column.
const int kScreenHeight = 768, kMargin = 24, kControlsLeft = 868;
// The clue strips of the gameplay "ambient" file, and the clue places of its "numbers" file
// (centres of the last clue and steps between clues, along and across a strip), with the clue
// font's digits: ink width, advance and height.
const int kLeftStrip = 208, kTopStrip = 120;
const int kRowFirst = 18, kRowStep = 22, kColumnFirst = 16, kColumnStep = 18;
const int kDigitWidth = 11, kDigitAdvance = 11, kDigitHeight = 15, kClueGap = 2;

struct Picture {
    int bonuses = 0;
    std::vector<std::string> rows;
};

bool fail(const fs::path& file, const std::string& what) {
    std::fprintf(stderr, "levelgen: %s: %s\n", file.string().c_str(), what.c_str());
    return false;
}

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
bool cluesFit(const Picture& p) {
    // Half a number's ink width, rounded up.
    const auto half = [](int n) { return (kDigitWidth + (n >= 10 ? kDigitAdvance : 0) + 1) / 2; };
    for (const std::vector<int>& row : clueLines(p, true)) {
        const int n = static_cast<int>(row.size());
        for (int k = 0; k < n; ++k) {  // k clues before the last
            const int centre = kRowFirst + k * kRowStep, h = half(row[n - 1 - k]);
            if (centre + h > kLeftStrip - kClueGap) return false;
            if (k > 0 && centre - h < kRowFirst + (k - 1) * kRowStep + half(row[n - k]) + kClueGap) return false;
        }
    }
    for (const std::vector<int>& column : clueLines(p, false))
        if (kColumnFirst + (static_cast<int>(column.size()) - 1) * kColumnStep + kDigitHeight / 2 > kTopStrip - kClueGap)
            return false;
    return true;
}

// The field's length along one axis as the puzzle computes it from the settings.
int fieldLength(int cell, int lines) { return cell * lines - (lines / kBlock + 1) * kShift; }

// The field and its strips at `cell` pixels fit the play area with `margin` pixels at its edges.
bool fits(const Picture& p, int cell, int margin) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    return kLeftStrip + fieldLength(cell, columns) <= kControlsLeft - margin &&
           kTopStrip + fieldLength(cell, rows) <= kScreenHeight - 2 * margin;
}

// The largest cell size at which the field fits; the smallest with half the margin; else 0.
int cellSize(const Picture& p) {
    for (int cell : kCellSizes)
        if (fits(p, cell, kMargin)) return cell;
    const int smallest = kCellSizes[std::size(kCellSizes) - 1];
    return fits(p, smallest, kMargin / 2) ? smallest : 0;
}

std::string levelXml(const fs::path& source, const Picture& p, int cellPixels) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    const int width = fieldLength(cellPixels, columns), height = fieldLength(cellPixels, rows);
    // The field and its strips centred in the play area: between the left margin and the
    // controls' column, and between the top and the bottom of the screen.
    const int x = kMargin + (kControlsLeft - kMargin - kLeftStrip - width) / 2 + kLeftStrip + width / 2;
    const int y = (kScreenHeight - kTopStrip - height) / 2 + kTopStrip + height / 2;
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelgen PICTURES_DIR RESOURCES_DIR\n");
        return 2;
    }
    const fs::path pictures = argv[1], resources = argv[2];
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(pictures, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "levelgen: no pictures below %s\n", pictures.string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& file : files) {
        Picture p;
        if (!readPicture(file, p)) {
            ok = false;
            continue;
        }
        if (!cluesFit(p)) {
            ok = fail(file, "a line's clues do not fit its strip");
            continue;
        }
        const int cell = cellSize(p);
        if (cell == 0) {
            ok = fail(file, "the field and its clue strips do not fit the screen");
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
