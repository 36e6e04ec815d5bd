#!/bin/sh
# Compiler launcher of the precompiled headers: removes the header's previous
# compiled form before the compile. While it exists, ccache's preprocessing
# pass reads it instead of the headers, so a changed header could be answered
# with a precompiled header cached by another checkout from the same old one.
output=
previous=
for argument in "$@"; do
  if [ "$previous" = "-o" ]; then
    output=$argument
  fi
  previous=$argument
done
if [ -n "$output" ]; then
  rm -f -- "$output"
fi
exec "$@"
