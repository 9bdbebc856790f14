#!/usr/bin/env bash
# A private CUPS scheduler with one queue that turns every job into a PDF file
# (cups-pdf), made the default printer, for the print test. It needs root,
# cupsd and cups-pdf; where they are missing it says so, prints nothing to eval,
# and the print test skips with a message.
#   eval "$(scripts/print-queue.sh start)"
#     exports CUPS_SERVER and KORVATH_PRINT_OUTPUT (the folder the PDF files land in)
#   scripts/print-queue.sh stop
#     stops the scheduler by the process id in $dir/cupsd.pid and removes the
#     one file it keeps outside its folder, /etc/cups/cups-pdf-korvath-test.conf
set -uo pipefail
dir=${KORVATH_PRINT_DIR:-${TMPDIR:-/tmp}/korvath-print-$(id -u)}
queue=korvath-test

stop() {
  # The scheduler started here, by its process id: a later process that got
  # the same id is left alone.
  local pid
  pid=$(cat "$dir/cupsd.pid" 2>/dev/null)
  if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "-c $dir/cupsd.conf"; then
    kill "$pid" 2>/dev/null
    # Until it has ended (a process that has ended but is not yet reaped shows
    # as state Z).
    local waited=0
    until case $(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1) in ''|Z) true ;; *) false ;; esac; do
      if [ $((waited += 1)) -eq 50 ]; then kill -KILL "$pid" 2>/dev/null; fi
      sleep 0.1
    done
  fi
  rm -f "$dir/cupsd.pid" "/etc/cups/cups-pdf-$queue.conf"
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
  # In the foreground, as a child whose id is known; its output goes to a file
  # so that the caller's $(...) does not wait for it.
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 50); do [ -S "$dir/cups.sock" ] && break; sleep 0.1; done
  if [ ! -S "$dir/cups.sock" ]; then
    echo "print-queue: cupsd did not start: $(cat "$dir/log/cupsd" "$dir/log/error_log" 2>/dev/null)" >&2
    stop; return 0
  fi
  export CUPS_SERVER="$dir/cups.sock"
  # cups-pdf reads the configuration named after the device URI's path.
  # It is the one file written outside this folder; stop removes it.
  printf 'Out %s\nAnonDirName %s\nSpool %s\nLabel 1\nLog %s\n' "$dir/out" "$dir/out" "$dir/cups-pdf" \
    "$dir/log" > "/etc/cups/cups-pdf-$queue.conf"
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
