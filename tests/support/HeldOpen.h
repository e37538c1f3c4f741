#pragma once
// The opening of one file held in the kernel until the test lets it go: a thread of this process
// that opens the file (by any of its names: the hold is on the file itself) waits in open() for
// as long as the hold lasts, with nothing of its own locked. A test makes certain this way that
// something happens while a reader is at a known place, however late or early the machine runs
// either side. Uses fanotify's permission events, which need CAP_SYS_ADMIN (root).
//
// Everything is done on one thread, the one that watches (a game test's frame script): holding()
// takes the first opening and holds it; release() lets it go and stops watching. The process
// must not open the file itself on the watching thread meanwhile.
#include <filesystem>
#include <string>

namespace ztest {

class HeldOpen {
public:
    explicit HeldOpen(const std::filesystem::path& file);
    // Lets a held opening go.
    ~HeldOpen();
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    // Whether the watch is in place; when not, error() says why.
    bool watching() const { return m_group >= 0; }
    const std::string& error() const { return m_error; }
    // Whether an opening of the file is held now (looks for one without waiting).
    bool holding();
    // The held opening goes on; later ones are no longer watched.
    void release();

private:
    int m_group = -1;
    int m_held = -1;  // the held opening's descriptor, which the answer names
    std::string m_error;
};

}  // namespace ztest
