#pragma once
// What the level asks of the markers: the hint arrow's request for the hints for refused orders.

namespace Icon {

// Installs the markers' hooks; called once at start-up.
void InstallIconHooks();

}  // namespace Icon
