/*
 * Holds the one copy of the medals' callback table, empty until set.
 */
#include "game/ui/menu/book_medals.h"

namespace Menu {

namespace {

cBookMedals gMedals;

}  // namespace

void SetBookMedals(const cBookMedals& medals) { gMedals = medals; }
const cBookMedals& GetBookMedals() { return gMedals; }

}  // namespace Menu
