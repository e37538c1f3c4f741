#pragma once
// The application key a real purchase back-end would present to the platform's store. It is a
// build setting (ZEMVO_INAPP_APP_KEY, empty by default: the test back-end needs none), never
// shown or logged; the game hands it to ZCInAppStore::load.
const char* inAppApplicationKey();
