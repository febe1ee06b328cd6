// Kill tests: with n > 0 the process ends by SIGKILL right after its n-th commit
// (an outermost transaction's, or a statement run by Execute outside any
// transaction), as a kill at that point would end it. Off (0) by default; only
// tests set it. The count is the process's, over every connection.
#pragma once

namespace ado {
void setStopAfterCommit(int n);
}
