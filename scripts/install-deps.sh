#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are not installed yet, then what the
# comparison tests use when it can be had: LibreOffice Calc without its GUI, and the German and
# Portuguese locales some tests run in. Quick when everything is there already.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
updated=0
apt_update() {
  ((updated)) || { "${sudo_cmd[@]}" apt-get update -qq && updated=1; }
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  installed "$pkg" || missing+=("$pkg")
done < "$here/packages.txt"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# LibreOffice Calc (headless): the engine's tests compare formula texts, values and saved files
# with it, and skip with a message where it is missing.
if ! command -v soffice >/dev/null 2>&1; then
  echo "Installing: libreoffice-calc-nogui"
  if ! { apt_update && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
           --no-install-recommends libreoffice-calc-nogui; }; then
    echo "LibreOffice Calc could not be installed: the tests that compare with it will skip" >&2
  fi
fi

# de_DE.UTF-8: the runtime reads a real installed locale in one test, which skips without it.
# pt_PT.UTF-8: a real-window test starts the desktop's dialogs on a Portuguese desktop.
for loc in de_DE pt_PT; do
  if ! locale -a 2>/dev/null | grep -qix "$loc.utf-\?8"; then
    echo "Generating the locale $loc.UTF-8"
    if ! "${sudo_cmd[@]}" localedef -i "$loc" -c -f UTF-8 "$loc.UTF-8"; then
      echo "The locale $loc.UTF-8 could not be generated: the tests that use it see the C locale" >&2
    fi
  fi
done

# Chromium (headless): a test opens the grid's HTML export in a real browser engine and reads the
# table back from its DOM; it skips with a message where the browser is missing.
if ! command -v chromium >/dev/null 2>&1; then
  echo "Installing: chromium"
  if ! { apt_update && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
           --no-install-recommends chromium; }; then
    echo "Chromium could not be installed: the browser test of the HTML export will skip" >&2
  fi
fi
