#pragma once
// A disk of a test's own that it can fill: a small tmpfs mounted on a folder for the object's
// life. Once filled, every write there fails as on a full disk (ENOSPC), reading works as before,
// and making room lets writes work again. Mounting needs the right to mount (root, as the suite
// runs in CI); without it the test is skipped, saying why.
#include <filesystem>
#include <string>

namespace ztest {

class SmallDisk {
public:
    // Mounts a fresh, empty tmpfs of a few megabytes on `dir` (made when missing).
    explicit SmallDisk(const std::filesystem::path& dir);
    // Unmounts it, with what it holds.
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Why it could not be mounted.
    const std::string& why() const { return m_why; }

    // Takes every byte left on the disk mounted on `dir` with a file of its own there (so that a
    // child process of the test, which did not mount it, can fill it too). False when it could
    // not.
    static bool fill(const std::filesystem::path& dir);
    // Gives back the room fill took.
    static void makeRoom(const std::filesystem::path& dir);

private:
    std::filesystem::path m_dir;
    bool m_mounted = false;
    std::string m_why;
};

}  // namespace ztest
