// levelgen: writes the game's level files from hand-drawn pictures.
//
//   levelgen PICTURES_DIR RESOURCES_DIR
//
// Every PICTURES_DIR/<pack>/<level>.txt becomes RESOURCES_DIR/<pack>/<level>.xml, the level
// file the puzzle reads from a pack folder. A picture file holds comment lines ("# " and text), the
// settings "cell N" (cell size in pixels) and "bonuses N", and the picture itself: one line per
// row, "#" for a filled cell and "." for an empty one.
//
// Every level is cut into blocks of 5 x 5 cells shifted by -2 pixels (2-pixel lines between the
// blocks), uses the block background of its cell size and the two selection marks that
// tools/imagegen draws, and is placed so that the field and its clue strips stand centred on
// the 1024 x 768 screen. The strips are planned at 22 pixels a number plus 16 pixels of margin.
// The tool refuses a picture the game could not play well: rows of different lengths, a grid
// that is not made of whole blocks, or no filled cell at all.
//
// The output depends only on the pictures, so every run writes the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kBlock = 5;
const int kShift = -2;
const int kScreenWidth = 1024, kScreenHeight = 768;
const int kClueStep = 22, kStripMargin = 16;

struct Picture {
    int cell = 0;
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
        if (key == "cell") words >> p.cell;
        else if (key == "bonuses") words >> p.bonuses;
        else return fail(file, "unknown line \"" + line + "\"");
    }
    if (p.cell <= 0) return fail(file, "no cell size");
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

// The number of clues of the line with the most clues, over the rows (byRows) or the columns.
int mostClues(const Picture& p, bool byRows) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    const int lines = byRows ? rows : columns, length = byRows ? columns : rows;
    int most = 1;
    for (int l = 0; l < lines; ++l) {
        int clues = 0;
        bool previous = false;
        for (int i = 0; i < length; ++i) {
            const bool filled = (byRows ? p.rows[l][i] : p.rows[i][l]) == '#';
            if (filled && !previous) ++clues;
            previous = filled;
        }
        most = std::max(most, clues);
    }
    return most;
}

std::string levelXml(const fs::path& source, const Picture& p) {
    const int columns = static_cast<int>(p.rows[0].size()), rows = static_cast<int>(p.rows.size());
    // The field as the puzzle computes it from these settings.
    const int width = p.cell * columns - (columns / kBlock + 1) * kShift;
    const int height = p.cell * rows - (rows / kBlock + 1) * kShift;
    const int left = mostClues(p, true) * kClueStep + kStripMargin;
    const int top = mostClues(p, false) * kClueStep + kStripMargin;
    const int x = (kScreenWidth - left - width) / 2 + left + width / 2;
    const int y = (kScreenHeight - top - height) / 2 + top + height / 2;
    const std::string cell = std::to_string(p.cell);

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<!-- Made by tools/levelgen from " << source.generic_string() << "; edit the picture, not this file. -->\n"
        << "<level>\n"
        << "  <settings elSize=\"" << cell << ' ' << cell << "\" grid=\"" << columns << ' ' << rows << "\" block=\""
        << kBlock << ' ' << kBlock << "\" shiftBlock=\"" << kShift << ' ' << kShift << "\" position=\"" << x << ' '
        << y << "\" bonuses=\"" << p.bonuses << "\">\n"
        << "    <block TEXTURE=\"data/share/image/field block_" << cell << ".png\"><HOT_SPOT>HS_UL</HOT_SPOT></block>\n"
        << "    <selection_yes TEXTURE=\"data/share/image/field selection_yes.png\"><SIZE>" << cell << ' ' << cell
        << "</SIZE></selection_yes>\n"
        << "    <selection_no TEXTURE=\"data/share/image/field selection_no.png\"><SIZE>" << cell << ' ' << cell
        << "</SIZE></selection_no>\n"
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
        const fs::path relative = fs::relative(file, pictures);
        const fs::path target = (resources / relative).replace_extension(".xml");
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary);
        out << levelXml(fs::path("tools/levelgen/pictures") / relative, p);
        if (!out) ok = fail(target, "cannot write");
    }
    return ok ? 0 : 1;
}
