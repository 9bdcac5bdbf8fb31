// Counts heap allocations in a benchmark program, so steady frames can show they make none.
#pragma once

namespace bench {

// Allocations made through any form of operator new since the program started.
long allocations();

}  // namespace bench
