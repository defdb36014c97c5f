// Nothing of its own: the target compiles the tests' shared precompiled header.
