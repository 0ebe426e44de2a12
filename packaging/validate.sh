#!/bin/sh
# Checks the desktop entry, the AppStream metadata and the manual page with the tools the
# desktop and Debian use; skipped (77) when none of them is installed.
# validate.sh DESKTOP METAINFO MANPAGE
set -u
desktop=$1 metainfo=$2 manpage=$3
ran=0 failed=0
if command -v desktop-file-validate >/dev/null; then
    ran=1
    desktop-file-validate "$desktop" || failed=1
fi
if command -v appstreamcli >/dev/null; then
    ran=1
    appstreamcli validate --no-net --explain "$metainfo" || failed=1
fi
if command -v man >/dev/null; then
    ran=1
    # man prints its warnings and exits 0: any output is a fault.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$warnings"
        failed=1
    fi
fi
[ "$ran" = 1 ] || exit 77
exit "$failed"
