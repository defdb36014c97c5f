#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace kv::fuzz {

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace kv::fuzz
