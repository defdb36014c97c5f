// Run by the build: writes the script that tells the catalogue's index the
// record fields a search can name, from the viewer's own table of them, so
// that the page's searches know the same fields as the find field.

#include "data/ItemFields.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 2;
    }
    std::fputs("\"use strict\";\n"
               "// The record fields a search names, by their names in lower case: the\n"
               "// name as exports write it and its kind (text, signed or unsigned).\n"
               "var KV_QUERY_FIELDS = {\n",
               out);
    bool first = true;
    for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
        const char *kind = field.kind == kv::ItemFieldInfo::Kind::Text       ? "text"
                           : field.kind == kv::ItemFieldInfo::Kind::Unsigned ? "unsigned"
                                                                             : "signed";
        std::fprintf(out, "%s    \"", first ? "" : ",\n");
        for (const char *c = field.name; *c; ++c)
            std::fputc(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c, out);
        std::fprintf(out, "\": [\"%s\", \"%s\"]", field.name, kind);
        first = false;
    }
    std::fputs("\n};\n", out);
    return std::fclose(out) == 0 ? 0 : 2;
}
