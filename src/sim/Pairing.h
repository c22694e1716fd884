#pragma once
#include "sim/SideSetup.h"

namespace sim {

// One row of a simulation: who flies the bottom ship and who the top one.
struct Pairing {
    SideSetup Bottom;
    SideSetup Top;
};

}  // namespace sim
