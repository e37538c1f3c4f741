#include "engine/core/resources/ArchivePassword.h"

// Passed in by the build for this file only.
#ifndef ZEMVO_ARCHIVE_PASSWORD
#define ZEMVO_ARCHIVE_PASSWORD ""
#endif

const char* archivePassword() { return ZEMVO_ARCHIVE_PASSWORD; }
