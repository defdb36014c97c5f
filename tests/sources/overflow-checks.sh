#!/bin/sh
# Overflow checks go through Qt's qAddOverflow/qMulOverflow/qSubOverflow,
# which every compiler the project builds with has; GCC's and Clang's
# builtins are unknown to MSVC.
#   overflow-checks.sh <source root>
found=$(grep -rnE '__builtin_(add|sub|mul)_overflow' "$1/src" "$1/tools" "$1/bench" "$1/fuzz" 2>/dev/null)
if [ -n "$found" ]; then
  echo "compiler-specific overflow checks (use qAddOverflow/qMulOverflow/qSubOverflow):"
  echo "$found"
  exit 1
fi
