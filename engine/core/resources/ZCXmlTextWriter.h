#pragma once
// Collects the text pugixml writes of a document into one string, and knows whether that text is
// whole. The string stream that did this before kept the first bytes and dropped the rest once it
// could not grow, with a flag nothing read; a save then wrote the cut text over the player's file.
// Here memory running out while the text grows (std::bad_alloc) marks the text failed, its bytes
// are freed, and everything written after is dropped: a caller writes the text only when whole().
#include <cstddef>
#include <string>

#include <pugixml.hpp>

class ZCXmlTextWriter : public pugi::xml_writer {
public:
    ZCXmlTextWriter() = default;
    ZCXmlTextWriter(const ZCXmlTextWriter&) = delete;
    ZCXmlTextWriter& operator=(const ZCXmlTextWriter&) = delete;
    ~ZCXmlTextWriter() override = default;

    // pugixml's output, a piece at a time.
    void write(const void* data, std::size_t size) final;

    // Whether every piece written so far is in text().
    bool whole() const { return !m_failed; }
    // Marks the text failed (a part of the document could not be made) and frees it.
    void fail();
    const std::string& text() const { return m_text; }

protected:
    // Appends one piece to `text`; may throw std::bad_alloc, which fails the text.
    virtual void append(std::string& text, const char* data, std::size_t size);

private:
    std::string m_text;
    bool m_failed = false;
};
