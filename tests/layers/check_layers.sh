#!/bin/sh
# The layers stay apart: every include of the program's own headers names its
# layer from src/ ("core/...", "gui/...", "cli/..."); the core includes neither
# a window nor a command-line header, nor Qt; the command line includes no
# window header nor Qt; the windows no command-line header.
#   check_layers.sh SRC
src=$1
bad=0
say() {
  printf '%s\n' "$1"
  bad=1
}
# Quoted includes that do not name a layer.
for line in $(grep -rnE '^\s*#\s*include\s+"' "$src" | grep -vE '#\s*include\s+"(core|gui|cli)/' | cut -d: -f1,2); do
  say "$line: an include that does not name its layer"
done
for line in $(grep -rnE '#\s*include\s+("(gui|cli)/|<Q)' "$src/core" | cut -d: -f1,2); do
  say "$line: the core names a window or command-line header, or Qt"
done
for line in $(grep -rnE '#\s*include\s+("gui/|<Q)' "$src/cli" | cut -d: -f1,2); do
  say "$line: the command line names a window header, or Qt"
done
for line in $(grep -rnE '#\s*include\s+"cli/' "$src/gui" | cut -d: -f1,2); do
  say "$line: a window names a command-line header"
done
exit $bad
