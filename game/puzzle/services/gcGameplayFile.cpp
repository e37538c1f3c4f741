/*
 * Resolves a key through the gameplay map and holds the XML document from construction to
 * destruction.
 */
#include "game/puzzle/services/gcGameplayFile.h"

#include "engine/core/events/ZCProperty.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "game/puzzle/services/gcPuzzleServices.h"

gcGameplayFile::gcGameplayFile(const std::string& key) {
    const ZCProperty* entry = gPuzzleServices.gameplayFiles ? gPuzzleServices.gameplayFiles->find(key) : nullptr;
    if (entry) m_document = acquireXml(entry->text);
    // A null map, an unknown key and a failed acquire all end below; only the last has a resource
    // name to report.
    if (m_document) return;
    const std::string setting = "gameplay." + key;
    fatalLoadError(entry ? entry->text : std::string(), setting.c_str());
}

gcGameplayFile::~gcGameplayFile() { releaseXml(m_document); }

pugi::xml_node gcGameplayFile::root() const { return m_document->document_element(); }
