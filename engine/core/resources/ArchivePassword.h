#pragma once
// The password of the encrypted zip archives below Resources. It is a build setting
// (ZEMVO_ARCHIVE_PASSWORD, empty by default: our own content is not encrypted) and never shown
// or logged; the game hands it to the repository at start-up.
const char* archivePassword();
