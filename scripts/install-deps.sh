#!/usr/bin/env bash
# Installs the Debian packages Tessora builds and runs with, and the French locale its tests format
# numbers under; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libssl-dev libplist-dev libicu-dev
  libgtest-dev libgmock-dev googletest libnss-wrapper
  fonts-inter fonts-material-design-icons-iconfont
  locales
)
# A locale whose decimal separator is a comma: the byte formatter must not take it from the process.
locale_name=fr_FR.UTF-8

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# `locale -a` names it fr_FR.utf8.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  echo "Generating the locale $locale_name" >&2
  # Listed in locale.gen, so that a later locale-gen, which rebuilds every listed locale, keeps it.
  if ! grep -qx "$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
    if grep -qx "# *$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
      "${sudo_cmd[@]}" sed -i "s/^# *$locale_name UTF-8\$/$locale_name UTF-8/" /etc/locale.gen
    else
      echo "$locale_name UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
