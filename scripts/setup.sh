#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Skips when all are present.
set -euo pipefail
PKGS="build-essential cmake pkg-config ninja-build ccache clang libclang-rt-14-dev juce-modules-source \
libcurl4-openssl-dev libssl-dev liblua5.3-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev \
libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libxrender-dev \
libfreetype-dev libfontconfig1-dev libwebkit2gtk-4.0-dev libgtk-3-dev libgl1-mesa-dev libpng-dev libjpeg-dev \
xvfb xauth python3"
# The web panel page tests open the written pages in a headless browser.
PKGS="$PKGS chromium"
# The real-window GUI tests draw text in a known typeface.
PKGS="$PKGS fonts-dejavu-core"
# The exporter tests read the written spreadsheets and drawings back and convert them
# with LibreOffice; Chinese labels need a CJK font there.
PKGS="$PKGS python3-openpyxl python3-ezdxf libreoffice-calc-nogui libreoffice-draw-nogui fonts-wqy-microhei"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends $missing
fi
