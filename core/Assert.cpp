// FailInvariant: the end of a run whose engine bookkeeping went wrong.
#include "core/Assert.h"

#include <cstdio>
#include <cstdlib>

void FailInvariant(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
