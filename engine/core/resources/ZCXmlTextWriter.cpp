#include "engine/core/resources/ZCXmlTextWriter.h"

#include <new>

void ZCXmlTextWriter::write(const void* data, std::size_t size) {
    if (m_failed) return;
    try {
        append(m_text, static_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        // Thrown through no pugixml frame: the rest of the document is written into nothing.
        fail();
    }
}

void ZCXmlTextWriter::fail() {
    m_failed = true;
    std::string().swap(m_text);
}

void ZCXmlTextWriter::append(std::string& text, const char* data, std::size_t size) { text.append(data, size); }
