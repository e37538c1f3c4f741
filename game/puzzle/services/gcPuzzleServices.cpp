/*
 * The one shared record: its pointers start null, its functions empty.
 */
#include "game/puzzle/services/gcPuzzleServices.h"

gcPuzzleServices gPuzzleServices;
