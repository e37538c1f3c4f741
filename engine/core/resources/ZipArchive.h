#pragma once
// Zip archives as content groups: recognising one by its first bytes, listing its members and
// reading one member whole, decrypting traditional PKZIP encryption with the archive password.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The zip signature "PK" 3 read as a little-endian number.
constexpr int ZIP_SIGNATURE = 215888;

// ZIP_SIGNATURE when the file begins with "PK" 3, -1 when it cannot be opened, 0 otherwise.
int sniffFileType(const std::string& path);

// Appends the name of every member, in the archive's order. Nothing for a file that is not a
// readable archive.
void listZipEntries(const std::string& path, std::vector<std::string>& names);

// Where a member's record lies in the archive's central directory, so that it can be read again
// without walking the directory from its start.
struct ZipMemberPosition {
    uint64_t directoryOffset = 0;
    uint64_t index = 0;
};

struct ZipMemberListing {
    std::string name;
    ZipMemberPosition position;
};

// Appends every member with its position, in the archive's order: one walk of the directory.
// Nothing for a file that is not a readable archive.
void listZipMembers(const std::string& path, std::vector<ZipMemberListing>& members);

// One member read whole. `data` holds `size` bytes followed by one 0 byte.
struct ZipMemberData {
    std::unique_ptr<unsigned char[]> data;
    uint32_t size = 0;
};

// Reads the member named exactly `member` (case-sensitive, full path inside the archive).
// An encrypted member is decrypted with `password`; the bytes are only handed out when the
// check byte, the inflate, the size and the CRC-32 all agree.
//   1     read
//   -1    the archive cannot be opened or has no member
//   -108  no such member, or it cannot be opened (encrypted without a password, a wrong
//         password caught by the check byte, an unsupported encryption or method)
//   -109  the read, the inflate, the size or the CRC-32 failed
int readZipMember(const std::string& path, const std::string& member, const std::string& password, ZipMemberData& out);
// The same, going straight to `position` (from listZipMembers). When the record there is not
// the member of that name (the archive changed since it was listed), the directory is walked
// as readZipMember does.
int readZipMemberAt(const std::string& path, const ZipMemberPosition& position, const std::string& member,
                    const std::string& password, ZipMemberData& out);
