#!/bin/sh
# Writes rowcol_condfmt.xls (conditional formats for the row and column edit tests) from
# rowcol_condfmt.fods with a headless LibreOffice.
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
HOME="$WORK" soffice --headless --norestore -env:UserInstallation="file://$WORK/profile" \
    --convert-to xls --outdir "$WORK" "$HERE/rowcol_condfmt.fods" >/dev/null 2>&1
cp "$WORK/rowcol_condfmt.xls" "$HERE/rowcol_condfmt.xls"
rm -rf "$WORK"
