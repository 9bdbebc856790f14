#!/usr/bin/env bash
# A private CUPS scheduler with one queue that turns every job into a PDF file
# (cups-pdf), made the default printer, for the print test. It needs root,
# cupsd and cups-pdf; where they are missing it says so, prints nothing to eval,
# and the print test skips with a message.
#   eval "$(scripts/print-queue.sh start)"
#     exports CUPS_SERVER and KORVATH_PRINT_OUTPUT (the folder the PDF files land in)
#   scripts/print-queue.sh stop
set -uo pipefail
dir=${KORVATH_PRINT_DIR:-${TMPDIR:-/tmp}/korvath-print-$(id -u)}
queue=korvath-test

stop() {
  # Only the scheduler that uses this folder's configuration.
  pkill -f "cupsd -c $dir/cupsd.conf" 2>/dev/null
  sleep 0.2
}

start() {
  if [ "$(id -u)" -ne 0 ]; then echo "print-queue: needs root; the print test will be skipped" >&2; return 0; fi
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null || [ ! -f "$ppd" ]; then
    echo "print-queue: cupsd, lpadmin or cups-pdf missing; the print test will be skipped" >&2; return 0
  fi
  stop
  rm -rf "$dir"
  mkdir -p "$dir"/{spool,spool/tmp,cache,state,log,ppd,out}
  chmod 1777 "$dir/out" "$dir/spool/tmp"
  cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
MaxJobs 50
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup root
CONF
  cupsd -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" || { echo "print-queue: cupsd did not start" >&2; return 0; }
  for _ in $(seq 50); do [ -S "$dir/cups.sock" ] && break; sleep 0.1; done
  export CUPS_SERVER="$dir/cups.sock"
  # cups-pdf reads the configuration named after the device URI's path.
  printf 'Out %s\nAnonDirName %s\nLabel 1\nLog %s\n' "$dir/out" "$dir/out" "$dir/log" \
    > "/etc/cups/cups-pdf-$queue.conf"
  # pdftocairo turns the job into PostScript with glyph names that map back to
  # Unicode, so the text of the printed PDF can be read back (pdftotext); the
  # other renderers lose it for the embedded TrueType fonts Qt writes.
  if ! lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo \
         2>"$dir/log/lpadmin" ||
     ! lpadmin -d "$queue" 2>>"$dir/log/lpadmin"; then
    echo "print-queue: could not create the queue: $(cat "$dir/log/lpadmin")" >&2; stop; return 0
  fi
  echo "export CUPS_SERVER='$dir/cups.sock' KORVATH_PRINT_OUTPUT='$dir/out'"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: scripts/print-queue.sh start|stop" >&2; exit 2 ;;
esac
