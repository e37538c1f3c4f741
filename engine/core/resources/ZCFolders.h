#pragma once
// Where the game's content lives: the folder Resources below the directory the program was
// started from. The first use of the folders makes that folder the process's current directory,
// so every relative content path afterwards is relative to Resources.
// Also the folder helpers the repository builds its listings with.
#include <string>
#include <vector>

class ZCFolders {
public:
    // The process-wide folders, built on the first call.
    static ZCFolders& instance();

    // Reads the current directory, creates Resources below it when missing and makes it the
    // current directory. instance() calls it once; calling it again starts over from the
    // current directory of that moment (tests use this to work in a folder of their own).
    void build();

    // All three end in "/" and use "/" as separator.
    const std::string& baseFolder() const { return m_base; }
    const std::string& resourceFolder() const { return m_resources; }
    const std::string& currentFolder() const { return m_current; }

private:
    std::string m_base;
    std::string m_resources;
    std::string m_current;
};

// The process-wide folders once instance() has built them, else null.
extern ZCFolders* gFolders;

// Creates `path` and every missing parent; true when the folder exists afterwards.
bool createFolderPath(const std::string& path);

// Names in `folder`: mode 0 files, mode 1 sub-folders (never "." or ".."), any other mode
// nothing. `extension` "*" takes every name, otherwise names ending in "." + extension.
// Appended to `out` sorted by bytes, so look-up order is the same on every machine.
void listFolder(std::vector<std::string>& out, const std::string& folder, int mode, const std::string& extension);

// Every file directly in `folder`, sorted.
std::vector<std::string> listFiles(const std::string& folder);
