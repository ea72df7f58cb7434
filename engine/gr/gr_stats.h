#pragma once
// The graphics dump: sprite lines and draw counters to the error log, pages as TGA files.
void grDBGOut();
