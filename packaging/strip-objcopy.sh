#!/bin/sh
# objcopy for CPack's debug symbols package: the strip step also drops the
# compiler's notes (.comment, .note), as distributions strip their programs.
for arg in "$@"; do
  if [ "$arg" = "--strip-unneeded" ]; then
    exec objcopy --remove-section=.comment --remove-section=.note "$@"
  fi
done
exec objcopy "$@"
