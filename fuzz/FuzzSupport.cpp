/*
 * Holds the code-page pick and the stop on failure that the fuzz targets share: a byte's low two
 * bits index four codecs.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace kv::fuzz {

const GameTextCodec &codecFor(std::uint8_t byte)
{
    static const GameTextCodec codecs[] = {GameTextCodec(1252), GameTextCodec(1250), GameTextCodec(1251),
                                           GameTextCodec(932)};
    return codecs[byte & 3];
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace kv::fuzz
